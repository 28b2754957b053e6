// Kroja_Settings.h: the construction settings — "Construction.ini" of the install folder merged with the
// user's copy into one table shared by the whole module, read one key at a time by every feature.
#pragma once

#include "toolkit/Config.h"

class Kroja_Settings : public Config {
 public:
  static constexpr const wchar_t* kFileName = L"Construction.ini";
  static constexpr const wchar_t* kSeparator = L"=";

  // Loads the shipped file and the user's copy into the shared table and writes the user's copy back.
  Kroja_Settings();

  bool NeedsLoading() override { return true; }
  // The shared table's text for the key; a missing key is printed with status 22 and reads as empty.
  CString GetValue(const CString& key) override;
  void SetValue(const CString& key, const CString& value) override;
  // "key=value" for every key, in ascending ordinal order of the keys.
  void GetLines(CStringArray& lines) override;

  // Empties the shared table (module unload; tests).
  static void ReleaseTable();
};
