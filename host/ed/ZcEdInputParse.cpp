// ZcEdInputParse.cpp: parsing of typed numbers, points and handles, and the command line's number format.
#include "host/ed/ZcEdInputParse.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <numbers>
#include <vector>

// Returns a view into the caller's text, not a copy, so that text must outlive it. Text of blanks
// only gives an empty view.
std::wstring_view zcedTrim(std::wstring_view text) {
  size_t b = 0, e = text.size();
  while (b < e && std::iswspace(text[b])) ++b;
  while (e > b && std::iswspace(text[e - 1])) --e;
  return text.substr(b, e - b);
}

bool zcedParseReal(std::wstring_view text, double& value) {
  std::wstring s(zcedTrim(text));
  if (s.empty()) return false;
  wchar_t* end = nullptr;
  double v = std::wcstod(s.c_str(), &end);
  // The number must use up the whole text, so "12abc" is refused, and so is "1e999", which
  // overflows to infinity. `value` is written only on success.
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  // wcstod also reads "inf", "nan" and hexadecimal floats; the command line takes decimal numbers only.
  for (wchar_t c : s)
    if (!(std::iswdigit(c) || c == L'.' || c == L'-' || c == L'+' || c == L'e' || c == L'E')) return false;
  value = v;
  return true;
}

bool zcedParseInt(std::wstring_view text, int& value) {
  std::wstring s(zcedTrim(text));
  if (s.empty()) return false;
  size_t i = (s[0] == L'-' || s[0] == L'+') ? 1 : 0;
  if (i == s.size()) return false;
  for (size_t k = i; k < s.size(); ++k)
    if (!std::iswdigit(s[k])) return false;
  // At most six digits, counted without the sign, go to wcstol, so its result cannot overflow
  // before the range check. Leading zeros count too: "0000012" is refused.
  if (s.size() - i > 6) return false;
  long v = std::wcstol(s.c_str(), nullptr, 10);
  if (v < -32768 || v > 32767) return false;
  value = static_cast<int>(v);
  return true;
}

// Every part must be a number, so an empty one fails the whole text: "1,,2" and "1,2," are both
// refused.
static bool splitReals(std::wstring_view text, wchar_t sep, std::vector<double>& out) {
  out.clear();
  size_t start = 0;
  for (;;) {
    size_t pos = text.find(sep, start);
    std::wstring_view part = text.substr(start, pos == std::wstring_view::npos ? std::wstring_view::npos : pos - start);
    double v;
    if (!zcedParseReal(part, v)) return false;
    out.push_back(v);
    if (pos == std::wstring_view::npos) return true;
    start = pos + 1;
  }
}

// Reads "x,y", "x,y,z", "dist<angle", each of these after "@", and "@" alone. `last` is used only
// for the relative forms, and `out` is left unchanged when the text is refused.
bool zcedParsePoint(std::wstring_view text, const ads_point last, ads_point out) {
  std::wstring_view s = zcedTrim(text);
  bool relative = !s.empty() && s[0] == L'@';
  if (relative) s.remove_prefix(1);
  std::vector<double> v;
  size_t lt = s.find(L'<');
  if (lt != std::wstring_view::npos) {  // polar: from the last point when relative, else from the origin
    double dist, angleDeg;
    if (!zcedParseReal(s.substr(0, lt), dist) || !zcedParseReal(s.substr(lt + 1), angleDeg)) return false;
    // The angle is in degrees, counterclockwise from the x axis: "@5<90" from 1,1 gives 1,6. The
    // height is that of the starting point, so it is 0 for the absolute form.
    double a = angleDeg * std::numbers::pi / 180.0;
    const ads_point origin = {0, 0, 0};
    const double* from = relative ? last : origin;
    out[0] = from[0] + dist * std::cos(a);
    out[1] = from[1] + dist * std::sin(a);
    out[2] = from[2];
    return true;
  }
  if (relative && s.empty()) {  // "@" alone: the last point itself
    for (int i = 0; i < 3; ++i) out[i] = last[i];
    return true;
  }
  if (!splitReals(s, L',', v) || v.size() < 2 || v.size() > 3) return false;
  // A missing z is 0, which means the ground plane for an absolute point but no change of height
  // for a relative one: "@2,3" from 1,1,7 gives 3,4,7.
  double z = v.size() == 3 ? v[2] : 0.0;
  if (relative) {
    out[0] = last[0] + v[0];
    out[1] = last[1] + v[1];
    out[2] = last[2] + z;
  } else {
    out[0] = v[0];
    out[1] = v[1];
    out[2] = z;
  }
  return true;
}

// Turns "#2a" into "2A", without the mark. "#" alone or any character that is not a hexadecimal
// digit is refused, and `handle` is then left as it was.
bool zcedParseHandle(std::wstring_view text, std::wstring& handle) {
  std::wstring_view s = zcedTrim(text);
  if (s.size() < 2 || s[0] != L'#') return false;
  std::wstring h;
  for (wchar_t c : s.substr(1)) {
    if (!std::iswxdigit(c)) return false;
    h += static_cast<wchar_t>(std::towupper(c));
  }
  handle = h;
  return true;
}

// A cancel travels through the input as ordinary text, the two characters ^ and C, and counts only
// when it is the whole line apart from blanks.
bool zcedIsCancel(std::wstring_view text) {
  std::wstring_view s = zcedTrim(text);
  return s == L"^C" || s == L"^c";
}

std::wstring zcedFormatReal(double value) {
  // Smaller values round to zero at eight decimals, and a negative one would keep its sign: -1e-9
  // would come out as "-0".
  if (std::fabs(value) < 5e-9) value = 0.0;  // no "-0"
  wchar_t buf[64];
  std::swprintf(buf, 64, L"%.8f", value);
  std::wstring s(buf);
  while (!s.empty() && s.back() == L'0') s.pop_back();
  // 2.50000000 becomes "2.5" and 10.00000000 becomes "10": the zeros are stripped only as far as
  // the decimal point, which is removed here, so the zero of the 10 survives.
  if (!s.empty() && s.back() == L'.') s.pop_back();
  return s;
}

// The three coordinates are joined without blanks, so zcedParsePoint can read the text back as an
// absolute point.
std::wstring zcedFormatPoint(const ads_point p) {
  return zcedFormatReal(p[0]) + L"," + zcedFormatReal(p[1]) + L"," + zcedFormatReal(p[2]);
}
