// Kroja_Settings.cpp: the shared table of the construction settings and its merge at every construction.
#include "construction/Kroja_Settings.h"

#include "toolkit/ConfigTable.h"

namespace {

ConfigTable& Table() {
  static ConfigTable table;
  return table;
}

}  // namespace

Kroja_Settings::Kroja_Settings() {
  SetSeparator(kSeparator);
  LoadShippedAndUserCopy(kFileName);
}

CString Kroja_Settings::GetValue(const CString& key) { return ConfigTableValue(Table(), key); }

void Kroja_Settings::SetValue(const CString& key, const CString& value) { ConfigTableSet(Table(), key, value); }

void Kroja_Settings::GetLines(CStringArray& lines) { ConfigTableLines(Table(), separator, lines); }

void Kroja_Settings::ReleaseTable() { Table().clear(); }
