// Exchange_Settings.h: the settings of the exchange and output commands — "Exchange.ini" of the install
// folder merged with the user's copy: chord tolerance, marker blocks, paper margins, plotter units and pens.
#pragma once

#include "toolkit/Config.h"

class Exchange_Settings : public Config {
 public:
  static constexpr const wchar_t* kFileName = L"Exchange.ini";
  Exchange_Settings();
  bool NeedsLoading() override { return true; }
  CString GetValue(const CString& key) override;
  void SetValue(const CString& key, const CString& value) override;
  void GetLines(CStringArray& lines) override;
  static void ReleaseTable();

  // The setting as a number, `fallback` when it is missing or not above 0.
  double Positive(const CString& key, double fallback);
  // The pen of a layer: the first "pattern:pen" of "HpglPens" (";" between them, wildcards as the host
  // matches them) whose pattern the layer name matches; 1 when none does.
  int PenOfLayer(const CString& layer);
};
