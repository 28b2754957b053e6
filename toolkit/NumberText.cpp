// NumberText.cpp: the conversions between numbers and the text of settings and size files.
#include "toolkit/NumberText.h"

#include <climits>
#include <cwchar>
#include <cwctype>
#include <string>

namespace {

constexpr const wchar_t* kNumericStart = L"0123456789.,-";

size_t SkipDigits(const std::wstring& s, size_t i) {
  while (i < s.size() && std::iswdigit(s[i])) ++i;
  return i;
}

// The longest prefix of s shaped as a plain decimal number: [-]digits[.digits][e[+-]digits]. Only this
// shape is converted, so texts such as "0x1p3" or "-inf" read as the number they start with.
std::wstring DecimalPrefix(const std::wstring& s) {
  size_t i = (!s.empty() && s[0] == L'-') ? 1 : 0;
  const size_t intStart = i;
  i = SkipDigits(s, i);
  bool digits = i > intStart;
  if (i < s.size() && s[i] == L'.') {
    const size_t fracStart = i + 1;
    const size_t fracEnd = SkipDigits(s, fracStart);
    if (fracEnd > fracStart || digits) i = fracEnd;
    digits = digits || fracEnd > fracStart;
  }
  if (!digits) return L"0";
  if (i < s.size() && (s[i] == L'e' || s[i] == L'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == L'+' || s[j] == L'-')) ++j;
    const size_t expEnd = SkipDigits(s, j);
    if (expEnd > j) i = expEnd;
  }
  return s.substr(0, i);
}

}  // namespace

CString IntToString(int value) {
  CString text;
  text.Format(L"%i", value);
  return text;
}

CString FormatReal(int decimals, double value) {
  CString format;
  format.Format(L"%%0.%if", decimals);
  CString text;
  text.Format(format.GetString(), value);
  return text;
}

bool IsNumericText(const CString& text) {
  return text.IsEmpty() || std::wcschr(kNumericStart, text.GetAt(0)) != nullptr;
}

bool ParseReal(const CString& text, double& value) {
  if (!IsNumericText(text)) return false;
  CString dotted = text;
  dotted.Replace(L',', L'.');
  value = std::wcstod(DecimalPrefix(dotted.str()).c_str(), nullptr);
  return true;
}

int LeadingInt(const CString& text) {
  if (!IsNumericText(text)) return 0;
  const std::wstring& s = text.str();
  const bool negative = !s.empty() && s[0] == L'-';
  long long magnitude = 0;
  for (size_t i = negative ? 1 : 0; i < s.size() && std::iswdigit(s[i]); ++i) {
    magnitude = magnitude * 10 + (s[i] - L'0');
    if (magnitude > static_cast<long long>(INT_MAX) + 1) break;
  }
  const long long v = negative ? -magnitude : magnitude;
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}
