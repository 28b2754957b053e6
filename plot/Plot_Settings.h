// Plot_Settings.h: the marker-layout settings — "Plot.ini" of the install folder merged with the user's
// copy into one table shared by the whole module — and GetPlotSetting, the one reader of a key's text.
#pragma once

#include "toolkit/Config.h"

class Plot_Settings : public Config {
 public:
  static constexpr const wchar_t* kFileName = L"Plot.ini";
  static constexpr const wchar_t* kSeparator = L"=";

  // Loads the shipped file and the user's copy into the shared table and writes the user's copy back.
  Plot_Settings();

  bool NeedsLoading() override { return true; }
  // The shared table's text for the key; a missing key is printed with status 22 and reads as empty.
  CString GetValue(const CString& key) override;
  void SetValue(const CString& key, const CString& value) override;
  // "key=value" for every key, in ascending ordinal order of the keys.
  void GetLines(CStringArray& lines) override;

  // Empties the shared table (module unload; tests).
  static void ReleaseTable();
};

// The text of one key, read through a fresh Plot_Settings (so a change to either file counts at once).
CString GetPlotSetting(const CString& key);
// The whole number of a key: the leading integer of a numeric text (empty reads 0); `fallback` for any
// other text.
int GetPlotSettingInt(const CString& key, int fallback);
