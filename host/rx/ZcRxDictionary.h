// ZcRxDictionary.h: a dictionary of run-time objects by name, and the host's system registry built on it
// (zcrxSysRegistry), which answers the services "DynamicLinker" and "ZCAD_REGISTERED_COMMANDS".
#pragma once

#include <map>
#include <string>

#include "host/rx/ZcRxObject.h"

class ZcRxDictionary : public ZcRxObject {
  ZCRX_DECLARE_MEMBERS(ZcRxDictionary)

 public:
  // The entry under key, or nullptr. Keys are matched exactly.
  ZcRxObject* at(const wchar_t* key) const;
  // Stores obj under key and answers the entry it replaced (nullptr if none). The dictionary owns nothing.
  ZcRxObject* atPut(const wchar_t* key, ZcRxObject* obj);
  // Removes the entry and answers it (nullptr if none).
  ZcRxObject* remove(const wchar_t* key);
  bool has(const wchar_t* key) const { return at(key) != nullptr; }
  int numEntries() const { return static_cast<int>(m_entries.size()); }

 private:
  std::map<std::wstring, ZcRxObject*> m_entries;
};

// Names of the system registry's service entries.
#define ZCRX_DYNAMIC_LINKER L"DynamicLinker"
#define ZCRX_COMMAND_STACK L"ZCAD_REGISTERED_COMMANDS"

// The system registry. Created on first use with the dynamic linker and the command stack in it.
ZcRxDictionary* zcrxSysRegistry();
