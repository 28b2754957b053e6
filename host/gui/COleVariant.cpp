// COleVariant.cpp: conversions of the property value.
#include "host/gui/COleVariant.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>

// Moves a tagged value between its kinds and to and from text. The tag vt says which union member
// is live, and the methods switch on it; VT_I4, VT_INT and VT_UINT share lVal. Strings live in
// text_ with bstrVal pointing into it, so code that sets the text must set bstrVal again.
// ChangeType builds on the others: ToText towards text, SetFromText from text, AsDouble between
// the remaining kinds.
COleVariant::COleVariant(long value, VARTYPE type) : vt(type) {
  if (type == VT_I2) iVal = static_cast<short>(value);
  else lVal = value;
}

COleVariant::COleVariant(short value, VARTYPE type) : vt(type) {
  if (type == VT_I4 || type == VT_INT) lVal = value;
  else iVal = value;
}

// The copy constructor runs through here too. bstrVal is pointed at this object's own text_,
// because the other variant's buffer may go away first.
COleVariant& COleVariant::operator=(const COleVariant& other) {
  if (this == &other) return *this;
  vt = other.vt;
  std::memcpy(&dblVal, &other.dblVal, sizeof dblVal);  // the widest member of the union
  text_ = other.text_;
  bstrVal = vt == VT_BSTR ? text_.c_str() : nullptr;
  return *this;
}

double COleVariant::AsDouble() const {
  switch (vt) {
    case VT_I2: return iVal;
    case VT_I4:
    case VT_INT:
    case VT_UINT: return lVal;
    case VT_R4: return fltVal;
    case VT_R8: return dblVal;
    case VT_BOOL: return boolVal ? 1 : 0;
    // Reads as far as the text is numeric: "12abc" gives 12 and "abc" gives 0.
    case VT_BSTR: return std::wcstod(text_.c_str(), nullptr);
    default: return 0;
  }
}

CString COleVariant::ToText() const {
  wchar_t buffer[64];
  switch (vt) {
    case VT_I2: std::swprintf(buffer, 64, L"%d", iVal); return buffer;
    case VT_I4:
    case VT_INT:
    case VT_UINT: std::swprintf(buffer, 64, L"%ld", lVal); return buffer;
    case VT_R4: std::swprintf(buffer, 64, L"%g", static_cast<double>(fltVal)); return buffer;
    // Fifteen digits hide binary rounding, so 0.1 shows as 0.1; a double that needs 17 digits does
    // not come back from this text unchanged.
    case VT_R8: std::swprintf(buffer, 64, L"%.15g", dblVal); return buffer;
    case VT_BOOL: return boolVal ? L"True" : L"False";
    case VT_BSTR: return CString(text_);
    default: return CString();
  }
}

namespace {
// The parse must end at the terminator, so "12x" fails. An empty text ends there as well, hence
// the separate test.
bool ReadWhole(const std::wstring& text, long& value) {
  wchar_t* end = nullptr;
  value = std::wcstol(text.c_str(), &end, 10);
  return !text.empty() && end && *end == L'\0';
}
// Takes a copy because commas are turned into points. "1,234.5" becomes "1.234.5" and is refused,
// so grouping commas do not work.
bool ReadReal(std::wstring text, double& value) {
  for (auto& ch : text)
    if (ch == L',') ch = L'.';
  wchar_t* end = nullptr;
  value = std::wcstod(text.c_str(), &end);
  return !text.empty() && end && *end == L'\0';
}
}  // namespace

// Numbers are parsed into locals first, so a refused text such as "40000" for VT_I2 leaves the
// variant as it was. Surrounding blanks are ignored for numbers and flags but kept for strings.
bool COleVariant::SetFromText(const CString& text) {
  std::wstring t = text.str();
  while (!t.empty() && std::iswspace(static_cast<wint_t>(t.back()))) t.pop_back();
  while (!t.empty() && std::iswspace(static_cast<wint_t>(t.front()))) t.erase(t.begin());
  long whole = 0;
  double real = 0;
  switch (vt) {
    case VT_I2:
      if (!ReadWhole(t, whole) || whole < -32768 || whole > 32767) return false;
      iVal = static_cast<short>(whole);
      return true;
    case VT_I4:
    case VT_INT:
    case VT_UINT:
      if (!ReadWhole(t, whole)) return false;
      lVal = whole;
      return true;
    case VT_R4:
      if (!ReadReal(t, real)) return false;
      fltVal = static_cast<float>(real);
      return true;
    case VT_R8:
      if (!ReadReal(t, real)) return false;
      dblVal = real;
      return true;
    case VT_BOOL: {
      const bool yes = t == L"True" || t == L"true" || t == L"1";
      const bool no = t == L"False" || t == L"false" || t == L"0";
      if (!yes && !no) return false;
      boolVal = yes ? VARIANT_TRUE : VARIANT_FALSE;
      return true;
    }
    default:
      vt = VT_BSTR;
      text_ = text.str();
      bstrVal = text_.c_str();
      return true;
  }
}

bool COleVariant::ChangeType(VARTYPE type) {
  if (type == vt) return true;
  if (type == VT_BSTR) {
    const CString text = ToText();
    vt = VT_BSTR;
    text_ = text.str();
    bstrVal = text_.c_str();
    return true;
  }
  COleVariant converted;
  converted.vt = type;
  if (vt == VT_BSTR) {
    if (!converted.SetFromText(CString(text_))) return false;
  } else {
    // The integer casts cut the fraction: 3.7 becomes 3 and -3.7 becomes -3. A true flag arrives
    // as 1, not as VARIANT_TRUE's -1.
    const double value = AsDouble();
    switch (type) {
      case VT_I2: converted.iVal = static_cast<short>(value); break;
      case VT_R4: converted.fltVal = static_cast<float>(value); break;
      case VT_R8: converted.dblVal = value; break;
      case VT_BOOL: converted.boolVal = value != 0 ? VARIANT_TRUE : VARIANT_FALSE; break;
      default: converted.lVal = static_cast<long>(value); break;
    }
  }
  *this = converted;
  return true;
}

// No conversion takes place: a VT_I4 of 5 and a VT_INT of 5 are unequal although both use lVal.
bool COleVariant::operator==(const COleVariant& other) const {
  if (vt != other.vt) return false;
  switch (vt) {
    case VT_BSTR: return text_ == other.text_;
    case VT_I2: return iVal == other.iVal;
    case VT_R4: return fltVal == other.fltVal;
    case VT_R8: return dblVal == other.dblVal;
    case VT_BOOL: return boolVal == other.boolVal;
    case VT_EMPTY: return true;
    default: return lVal == other.lVal;
  }
}
