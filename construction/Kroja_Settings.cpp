// Kroja_Settings.cpp: the shared table of the construction settings and its merge at every construction.
#include "construction/Kroja_Settings.h"

#include <map>

#include "toolkit/Printer.h"

namespace {

// Keys in ordinal, case-sensitive order, as CString::Compare orders them.
struct OrdinalLess {
  bool operator()(const CString& a, const CString& b) const { return a.Compare(b) < 0; }
};

using SettingsTable = std::map<CString, CString, OrdinalLess>;

SettingsTable& Table() {
  static SettingsTable table;
  return table;
}

}  // namespace

Kroja_Settings::Kroja_Settings() {
  SetSeparator(kSeparator);
  LoadShippedAndUserCopy(kFileName);
}

CString Kroja_Settings::GetValue(const CString& key) {
  const auto found = Table().find(key);
  if (found != Table().end()) return found->second;
  PrintText(key);
  PrintStatus(kKeyMissing);
  return CString();
}

void Kroja_Settings::SetValue(const CString& key, const CString& value) { Table()[key] = value; }

void Kroja_Settings::GetLines(CStringArray& lines) {
  for (const auto& [key, value] : Table()) lines.Add(key + separator + value);
}

void Kroja_Settings::ReleaseTable() { Table().clear(); }
