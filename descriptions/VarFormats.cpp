// VarFormats.cpp: formatting with the formats of the settings, refusing formats that do not take one real.
#include "descriptions/VarFormats.h"

#include <cwchar>
#include <cwctype>

#include "construction/Kroja_Settings.h"

namespace {

// Reals become text through printf formats taken from the settings, so each format is checked
// before use. FormatVarReal and FormatVarPercent fetch their setting and hand it to FormatReal,
// which falls back to two decimals when IsSingleRealFormat refuses it.
constexpr const wchar_t* kFallbackRealFormat = L"%0.2f";

CString FormatReal(const CString& setting, double value) {
  const CString format = IsSingleRealFormat(setting) ? setting : CString(kFallbackRealFormat);
  wchar_t text[256] = {};
  // Text that does not fit the 256 characters makes swprintf return a negative value, which gives
  // an empty string.
  if (std::swprintf(text, 256, format, value) < 0) return CString();
  return CString(text);
}

}  // namespace

bool IsSingleRealFormat(const CString& format) {
  const std::wstring& f = format.str();
  int conversions = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i] != L'%') continue;
    if (++i < f.size() && f[i] == L'%') continue;
    while (i < f.size() && std::wcschr(L"-+ #0", f[i])) ++i;
    while (i < f.size() && std::iswdigit(f[i])) ++i;
    if (i < f.size() && f[i] == L'.') {
      ++i;
      while (i < f.size() && std::iswdigit(f[i])) ++i;
    }
    // A lone % at the end, %d, %s and %*f are all refused here.
    if (i >= f.size() || !std::wcschr(L"fFeEgGaA", f[i])) return false;
    ++conversions;
  }
  return conversions == 1;
}

CString FormatVarInteger(int value) { return CString(std::to_wstring(value).c_str()); }

CString FormatVarReal(double value) { return FormatReal(Kroja_Settings().GetValue(L"VarDoubleFormat"), value); }

CString FormatVarPercent(double value) {
  return FormatReal(Kroja_Settings().GetValue(L"VarPercentageFormat"), value * 100.0);
}
