// ZcRxDictionary.cpp: the name dictionary and the system registry with the host's two services in it.
// The services live for the whole process; the registry never deletes what it holds.
#include "host/rx/ZcRxDictionary.h"

#include "host/rx/ZcEdCommandStack.h"
#include "host/rx/ZcRxDynamicLinker.h"

ZCRX_DEFINE_MEMBERS(ZcRxDictionary, ZcRxObject, L"")

ZcRxObject* ZcRxDictionary::at(const wchar_t* key) const {
  if (!key) return nullptr;
  const auto it = m_entries.find(key);
  return it == m_entries.end() ? nullptr : it->second;
}

ZcRxObject* ZcRxDictionary::atPut(const wchar_t* key, ZcRxObject* obj) {
  if (!key) return nullptr;
  ZcRxObject*& slot = m_entries[key];
  ZcRxObject* previous = slot;
  slot = obj;
  if (!obj) m_entries.erase(key);
  return previous;
}

ZcRxObject* ZcRxDictionary::remove(const wchar_t* key) { return atPut(key, nullptr); }

namespace {

// Intentionally never destroyed: modules may still call in while the process exits.
struct Services {
  ZcRxDictionary* registry = new ZcRxDictionary;
  ZcRxDynamicLinker* linker = new ZcRxDynamicLinker;
  ZcEdCommandStack* commands = new ZcEdCommandStack;
  Services() {
    registry->atPut(ZCRX_DYNAMIC_LINKER, linker);
    registry->atPut(ZCRX_COMMAND_STACK, commands);
  }
};

Services& services() {
  static Services* s = new Services;
  return *s;
}

}  // namespace

ZcRxDictionary* zcrxSysRegistry() { return services().registry; }
ZcRxDynamicLinker* zcrxDynamicLinker() { return services().linker; }
ZcEdCommandStack* zcedRegisteredCommands() { return services().commands; }
