// ZcEdCommandStack.cpp: groups of commands, lookups by either name without regard to case, and running
// a command with its resource handle current and nothing thrown past the stack.
#include "host/rx/ZcEdCommandStack.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "host/win/CString.h"
#include "host/win/WinResources.h"

// Keeps commands in named groups and runs them by name. addCommand checks the names, finds or
// creates the group and stores the command there; lookups turn the requested name into a
// lower-case key and compare it with both stored names. executeCommand uses the lookup over all
// groups, so a name found in several runs from the group created last. The stack owns its groups
// and they own their commands, so pointers handed out last only until the command is removed.
// setLoadingOwner must be called before a module adds commands, or removeCommandsOf cannot match
// them to it.
ZCRX_DEFINE_MEMBERS(ZcEdCommandStack, ZcRxObject, L"")

struct ZcEdCommandStack::Group {
  std::wstring name;
  // Held by pointer so that a command's address stays the same when the vector grows; addCommand
  // and the lookups hand that address out.
  std::vector<std::unique_ptr<ZcEdCommand>> commands;
};

namespace {

// Shared by the whole process rather than kept per stack; addCommand copies it into each new
// command, and null marks a command without an owning module.
void* g_loadingOwner = nullptr;

// Strips the whole run of leading marks before lowering the case, so "_.Zoom" becomes "zoom".
// Null, "" and "_" all give an empty key.
std::wstring lookupKey(const wchar_t* name) {
  std::wstring_view view(name ? name : L"");
  while (!view.empty() && (view.front() == L'_' || view.front() == L'.')) view.remove_prefix(1);
  return zcwinToLower(view);
}

bool hasName(const ZcEdCommand& cmd, const std::wstring& key) {
  return zcwinToLower(cmd.globalName()) == key || zcwinToLower(cmd.localName()) == key;
}

// Restores the resource handle when the command returns or throws.
class ResourceScope {
 public:
  // The current handle is saved even when the command has none, but then neither the constructor
  // nor the destructor changes it.
  explicit ResourceScope(HINSTANCE handle) : m_saved(AfxGetResourceHandle()), m_active(handle != nullptr) {
    if (m_active) AfxSetResourceHandle(handle);
  }
  ~ResourceScope() {
    if (m_active) AfxSetResourceHandle(m_saved);
  }
  ResourceScope(const ResourceScope&) = delete;
  ResourceScope& operator=(const ResourceScope&) = delete;

 private:
  HINSTANCE m_saved;
  bool m_active;
};

}  // namespace

ZcEdCommandStack::ZcEdCommandStack() = default;

ZcEdCommandStack::~ZcEdCommandStack() {
  for (Group* g : m_groups) delete g;
}

void ZcEdCommandStack::setLoadingOwner(void* owner) { g_loadingOwner = owner; }

ZcEdCommandStack::Group* ZcEdCommandStack::findGroup(const wchar_t* name) const {
  const std::wstring key = zcwinToLower(name ? name : L"");
  for (Group* g : m_groups) {
    if (zcwinToLower(g->name) == key) return g;
  }
  return nullptr;
}

Zcad::ErrorStatus ZcEdCommandStack::addCommand(const wchar_t* group, const wchar_t* globalName,
                                               const wchar_t* localName, int flags, ZcRxFunctionPtr function,
                                               ZcEdUIContext* uiContext, int functionCode, HINSTANCE resource,
                                               ZcEdCommand** commandOut) {
  // Cleared before the checks, so the caller gets null on each failing return.
  if (commandOut) *commandOut = nullptr;
  if (!group || !*group || !globalName || !*globalName || !function) return Zcad::eInvalidInput;
  const wchar_t* local = localName && *localName ? localName : globalName;
  Group* g = findGroup(group);
  if (g) {
    // Both new names are tested against both names of each command in the group: with LINE/LINIA
    // present, a new command whose global name is LINIA is refused.
    const std::wstring k1 = lookupKey(globalName), k2 = lookupKey(local);
    for (const auto& c : g->commands) {
      if (hasName(*c, k1) || hasName(*c, k2)) return Zcad::eDuplicateCommandName;
    }
  } else {
    // Appending keeps m_groups in creation order, which the backward walk in lookupCmd relies on.
    // The group keeps the spelling of its first use.
    g = m_groups.emplace_back(new Group{group, {}});
  }
  auto cmd = std::make_unique<ZcEdCommand>();
  cmd->m_group = g->name;
  cmd->m_global = globalName;
  cmd->m_local = local;
  cmd->m_flags = flags;
  cmd->m_function = function;
  cmd->m_uiContext = uiContext;
  cmd->m_functionCode = functionCode;
  cmd->m_resource = resource;
  cmd->m_owner = g_loadingOwner;
  if (commandOut) *commandOut = cmd.get();
  g->commands.push_back(std::move(cmd));
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcEdCommandStack::removeCmd(const wchar_t* group, const wchar_t* name) {
  Group* g = findGroup(group);
  if (!g) return Zcad::eKeyNotFound;
  const std::wstring key = lookupKey(name);
  const auto it = std::find_if(g->commands.begin(), g->commands.end(), [&](const auto& c) { return hasName(*c, key); });
  if (it == g->commands.end()) return Zcad::eKeyNotFound;
  // The group stays in the list even when this was its last command, so it keeps its place in the
  // lookup order.
  g->commands.erase(it);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcEdCommandStack::removeGroup(const wchar_t* group) {
  Group* g = findGroup(group);
  if (!g) return Zcad::eKeyNotFound;
  std::erase(m_groups, g);
  delete g;
  return Zcad::eOk;
}

void ZcEdCommandStack::removeCommandsOf(void* owner) {
  if (!owner) return;
  for (Group* g : m_groups) {
    std::erase_if(g->commands, [&](const auto& c) { return c->m_owner == owner; });
  }
  // Runs after the commands are gone and drops every empty group, including one that removeCmd
  // emptied earlier. The predicate deletes the group itself, which works because erase_if calls it
  // exactly once per element.
  std::erase_if(m_groups, [](Group* g) {
    if (!g->commands.empty()) return false;
    delete g;
    return true;
  });
}

const ZcEdCommand* ZcEdCommandStack::lookupCmd(const wchar_t* name) const {
  const std::wstring key = lookupKey(name);
  if (key.empty()) return nullptr;
  for (auto g = m_groups.rbegin(); g != m_groups.rend(); ++g) {
    for (const auto& c : (*g)->commands) {
      if (hasName(*c, key)) return c.get();
    }
  }
  return nullptr;
}

const ZcEdCommand* ZcEdCommandStack::lookupCmd(const wchar_t* name, const wchar_t* group) const {
  const Group* g = findGroup(group);
  if (!g) return nullptr;
  const std::wstring key = lookupKey(name);
  for (const auto& c : g->commands) {
    if (hasName(*c, key)) return c.get();
  }
  return nullptr;
}

Zcad::ErrorStatus ZcEdCommandStack::executeCommand(const wchar_t* name, std::wstring* errorText) const {
  const ZcEdCommand* cmd = lookupCmd(name);
  if (!cmd) return Zcad::eCommandNotFound;
  // Copy what is needed: the command may remove its own group while it runs.
  const ZcRxFunctionPtr function = cmd->functionAddr();
  // Declared outside the try block, so the command's handle is still current in the catch handlers
  // and the old one returns when this function exits.
  ResourceScope scope(cmd->resourceHandle());
  try {
    function();
  } catch (const std::exception& e) {
    // errorText is written only when an exception is caught; on success or an unknown command it
    // keeps its former content.
    if (errorText) *errorText = zcwinFromUtf8(e.what());
    return Zcad::eGeneralError;
  } catch (...) {
    if (errorText) *errorText = L"unknown exception";
    return Zcad::eGeneralError;
  }
  return Zcad::eOk;
}

std::vector<std::wstring> ZcEdCommandStack::groupNames() const {
  std::vector<std::wstring> names;
  for (const Group* g : m_groups) names.push_back(g->name);
  return names;
}

std::vector<const ZcEdCommand*> ZcEdCommandStack::commands(const wchar_t* group) const {
  std::vector<const ZcEdCommand*> out;
  for (const Group* g : m_groups) {
    // A null group lists the commands of all groups, while an unknown name gives an empty list.
    if (group && zcwinToLower(g->name) != zcwinToLower(group)) continue;
    for (const auto& c : g->commands) out.push_back(c.get());
  }
  return out;
}

int ZcEdCommandStack::numCommands() const {
  int n = 0;
  for (const Group* g : m_groups) n += static_cast<int>(g->commands.size());
  return n;
}
