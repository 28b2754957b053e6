// Plot_Settings.cpp: the shared table of the plot settings and its merge at every construction.
#include "plot/Plot_Settings.h"

#include "toolkit/ConfigTable.h"
#include "toolkit/NumberText.h"

namespace {

// The table is built on the first call and shared by all Plot_Settings objects, so a value set
// through one is read through another. ReleaseTable empties it without destroying it.
ConfigTable& Table() {
  static ConfigTable table;
  return table;
}

}  // namespace

Plot_Settings::Plot_Settings() {
  SetSeparator(kSeparator);
  LoadShippedAndUserCopy(kFileName);
}

CString Plot_Settings::GetValue(const CString& key) { return ConfigTableValue(Table(), key); }

void Plot_Settings::SetValue(const CString& key, const CString& value) { ConfigTableSet(Table(), key, value); }

void Plot_Settings::GetLines(CStringArray& lines) { ConfigTableLines(Table(), separator, lines); }

void Plot_Settings::ReleaseTable() { Table().clear(); }

// The temporary runs the constructor, so a call costs a full load and write-back for one key.
CString GetPlotSetting(const CString& key) { return Plot_Settings().GetValue(key); }

int GetPlotSettingInt(const CString& key, int fallback) {
  const CString text = GetPlotSetting(key);
  return IsNumericText(text) ? LeadingInt(text) : fallback;
}
