// ZcEdCommandStack.h: the host's command stack — commands in named groups, found by global or local name
// without regard to case, newest group first, and run by name.
#pragma once

#include <string>
#include <vector>

#include "host/rx/ZcRxObject.h"
#include "host/rx/ZcadErrorStatus.h"
#include "host/win/WinTypes.h"

using ZcRxFunctionPtr = void (*)();

// Command flag bits.
enum ZcEdCommandFlags : int {
  ZCRX_CMD_MODAL = 0,
  ZCRX_CMD_TRANSPARENT = 1,  // may run while another command waits for input
  ZCRX_CMD_USEPICKSET = 2,   // uses the pick-first selection
  ZCRX_CMD_REDRAW = 4,       // the pick-first selection is redrawn after the command
};

class ZcEdUIContext;

class ZcEdCommand {
 public:
  const wchar_t* groupName() const { return m_group.c_str(); }
  const wchar_t* globalName() const { return m_global.c_str(); }
  const wchar_t* localName() const { return m_local.c_str(); }
  int commandFlags() const { return m_flags; }
  ZcRxFunctionPtr functionAddr() const { return m_function; }
  int functionCode() const { return m_functionCode; }
  HINSTANCE resourceHandle() const { return m_resource; }
  ZcEdUIContext* UIContext() const { return m_uiContext; }
  // The loaded module that added the command (its application id), or nullptr for the host's own.
  void* owner() const { return m_owner; }

 private:
  friend class ZcEdCommandStack;
  std::wstring m_group, m_global, m_local;
  int m_flags = 0;
  ZcRxFunctionPtr m_function = nullptr;
  ZcEdUIContext* m_uiContext = nullptr;
  int m_functionCode = -1;
  HINSTANCE m_resource = nullptr;
  void* m_owner = nullptr;
};

class ZcEdCommandStack : public ZcRxObject {
  ZCRX_DECLARE_MEMBERS(ZcEdCommandStack)

 public:
  ZcEdCommandStack();
  ~ZcEdCommandStack() override;

  // Adds a command to group (created on first use). Answers eInvalidInput for an empty name or no function,
  // eDuplicateCommandName when either name is already a command of the same group; the command is then
  // not added. Across groups names may repeat: the newest group wins a lookup.
  Zcad::ErrorStatus addCommand(const wchar_t* group, const wchar_t* globalName, const wchar_t* localName,
                               int flags, ZcRxFunctionPtr function, ZcEdUIContext* uiContext = nullptr,
                               int functionCode = -1, HINSTANCE resource = nullptr,
                               ZcEdCommand** commandOut = nullptr);
  // Removes one command (by either name) of a group, or the whole group; eKeyNotFound when absent.
  Zcad::ErrorStatus removeCmd(const wchar_t* group, const wchar_t* name);
  Zcad::ErrorStatus removeGroup(const wchar_t* group);
  // Removes every command a module added (used when the module is unloaded).
  void removeCommandsOf(void* owner);

  // Finds a command by global or local name, ignoring case (Polish letters included) and leading "_" / "."
  // (the host's language-neutral and built-in prefixes); nullptr when there is none.
  const ZcEdCommand* lookupCmd(const wchar_t* name) const;
  // Same, in one group only.
  const ZcEdCommand* lookupCmd(const wchar_t* name, const wchar_t* group) const;

  // Runs the command's function; eCommandNotFound if there is none. While it runs, the command's resource
  // handle (if any) is the current one. An exception leaving the function is caught here and answered as
  // eGeneralError, with its text in *errorText when given.
  Zcad::ErrorStatus executeCommand(const wchar_t* name, std::wstring* errorText = nullptr) const;

  // Iteration: groups in the order they were created, commands of a group in the order they were added.
  std::vector<std::wstring> groupNames() const;
  std::vector<const ZcEdCommand*> commands(const wchar_t* group = nullptr) const;
  int numCommands() const;

  // The module whose entry point is running; commands added meanwhile are recorded as its own.
  static void setLoadingOwner(void* owner);

 private:
  struct Group;
  std::vector<Group*> m_groups;
  Group* findGroup(const wchar_t* name) const;
};

// The command stack of the system registry.
ZcEdCommandStack* zcedRegisteredCommands();
