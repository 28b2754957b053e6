// PartSetTable_Settings.h: the part-set settings — "PartSetDescription.ini" of the install folder merged
// with the user's copy, read once while the module is loaded: the table's widths, the header template and
// its scale.
#pragma once

#include "toolkit/Config.h"

class PartSetTable_Settings : public Config {
 public:
  static constexpr const wchar_t* kFileName = L"PartSetDescription.ini";

  // Merges the two copies when the shared table is still empty.
  PartSetTable_Settings();

  bool NeedsLoading() override;
  CString GetValue(const CString& key) override;
  void SetValue(const CString& key, const CString& value) override;
  void GetLines(CStringArray& lines) override;

  static void ReleaseTable();
};
