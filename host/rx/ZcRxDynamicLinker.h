// ZcRxDynamicLinker.h: loads and unloads .zrx modules with dlopen, checks their interface version, registers
// their embedded resources and sends them the load (1) and unload (2) messages through zcrxEntryPoint.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/rx/ZcRxObject.h"
#include "host/win/WinTypes.h"

// The interface version the host implements; a module's zcrxGetApiVersion must answer it.
constexpr int ZCRX_API_VERSION = 0x07E00014;

// Messages to zcrxEntryPoint.
enum ZcRxAppMessage : int { kInitAppMsg = 1, kUnloadAppMsg = 2 };
// Answers of zcrxEntryPoint.
enum ZcRxAppRetCode : int { kRetOK = 0, kRetError = 3 };

// What a module exports: extern "C" int zcrxEntryPoint(int msg, void* appId); extern "C" int
// zcrxGetApiVersion(); optionally extern "C" int zcrxDllMain(HINSTANCE module, DWORD reason) called with
// reason 1 after the file is opened and 0 before it is closed (the module's own start-up and clean-up).
using ZcRxEntryPointFn = int (*)(int msg, void* appId);
using ZcRxApiVersionFn = int (*)();
using ZcRxDllMainFn = int (*)(HINSTANCE module, DWORD reason);
constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;

class ZcRxDynamicLinker : public ZcRxObject {
  ZCRX_DECLARE_MEMBERS(ZcRxDynamicLinker)

 public:
  ZcRxDynamicLinker();
  ~ZcRxDynamicLinker() override;

  // Loads a module (Windows-style paths are mapped). A module already loaded answers true and is not
  // loaded again. False when the file cannot be opened, lacks the entry points, has another interface
  // version, or its entry point refuses the load message; printit prints why (and the success line).
  // asCmd is accepted for the host interface and changes nothing.
  bool loadModule(const wchar_t* fileName, bool printit, bool asCmd = false);
  // Sends the unload message and closes the module. False when it is not loaded (a second unload does
  // nothing) or still locked. Commands the module left in the command stack are removed.
  bool unloadModule(const wchar_t* fileName, bool printit, bool asCmd = false);
  // Unloads every module, locked or not, newest first (host shutdown).
  void unloadAll();

  // A module is locked from its load until it unlocks itself; a locked module is not unloaded.
  bool unlockApplication(void* appId) const;
  bool lockApplication(void* appId) const;
  bool isApplicationLocked(const wchar_t* fileName) const;
  bool registerAppMDIAware(void* appId) const;
  bool registerAppNotMDIAware(void* appId) const;
  bool isAppMDIAware(const wchar_t* fileName) const;

  // Full paths of the loaded modules, in load order.
  std::vector<std::wstring> loadedModules() const;
  // The application id of a loaded module by path or file name, or nullptr.
  void* appIdOf(const wchar_t* fileName) const;
  HINSTANCE moduleHandle(void* appId) const;
  std::wstring modulePath(void* appId) const;

  // Where the linker's messages go (the editor sets the command line); by default nowhere.
  void setPrinter(std::function<void(const std::wstring&)> printer);

 private:
  struct Module;
  Module* find(const wchar_t* fileName) const;
  Module* fromAppId(void* appId) const;
  void print(const std::wstring& text) const;
  void close(Module* module, bool printit);

  std::vector<Module*> m_modules;
  std::function<void(const std::wstring&)> m_printer;
};

// The dynamic linker of the system registry.
ZcRxDynamicLinker* zcrxDynamicLinker();

// True when a module of that path (or file name, ignoring case) is loaded.
bool zcrxAppIsLoaded(const wchar_t* fileName);
// The resource handle (HINSTANCE) of a loaded module by its application id; nullptr when unknown.
HINSTANCE zcrxGetModuleHandle(void* appId);
// The full path of a loaded module by its application id; empty when unknown.
std::wstring zcrxGetModulePath(void* appId);
