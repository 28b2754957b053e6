// ConfigTable.cpp: lookups, updates and the written lines of a shared settings table.
#include "toolkit/ConfigTable.h"

#include "toolkit/Config.h"
#include "toolkit/Printer.h"

// Reading and writing treat an absent key differently: the lookup uses find, so asking for it
// prints it without adding it, while ConfigTableSet uses operator[], which inserts the key or
// overwrites its value.
CString ConfigTableValue(const ConfigTable& table, const CString& key) {
  const auto found = table.find(key);
  if (found != table.end()) return found->second;
  PrintText(key);
  PrintStatus(Config::kKeyMissing);
  return CString();
}

void ConfigTableSet(ConfigTable& table, const CString& key, const CString& value) { table[key] = value; }

void ConfigTableLines(const ConfigTable& table, const CString& separator, CStringArray& lines) {
  for (const auto& [key, value] : table) lines.Add(key + separator + value);
}
