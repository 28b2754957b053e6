// PartSetTable_Settings.cpp: the shared table of the part-set settings.
#include "descriptions/PartSetTable_Settings.h"

#include "toolkit/ConfigTable.h"

namespace {

// One static table serves all instances, so a value set through one is seen by the others. The
// constructor fills it when it is empty, and after ReleaseTable the next instance built loads it
// again.
ConfigTable& Table() {
  static ConfigTable table;
  return table;
}

}  // namespace

PartSetTable_Settings::PartSetTable_Settings() {
  SetSeparator(L"=");
  // Emptiness is the test, so files that yield no keys are read again by each new instance.
  if (NeedsLoading()) LoadShippedAndUserCopy(kFileName);
}

bool PartSetTable_Settings::NeedsLoading() { return Table().empty(); }

CString PartSetTable_Settings::GetValue(const CString& key) { return ConfigTableValue(Table(), key); }

void PartSetTable_Settings::SetValue(const CString& key, const CString& value) { ConfigTableSet(Table(), key, value); }

void PartSetTable_Settings::GetLines(CStringArray& lines) { ConfigTableLines(Table(), separator, lines); }

void PartSetTable_Settings::ReleaseTable() { Table().clear(); }
