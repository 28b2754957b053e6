// COleVariant.h: the tagged value a property grid property holds — 16-bit and 32-bit integers, reals,
// texts and flags — with conversion between kinds and to display text.
#pragma once

#include <string>

#include "host/win/CString.h"
#include "host/win/WinTypes.h"

using VARTYPE = unsigned short;
constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_I2 = 2;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_R4 = 4;
constexpr VARTYPE VT_R8 = 5;
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_BOOL = 11;
constexpr VARTYPE VT_INT = 22;
constexpr VARTYPE VT_UINT = 23;
using VARIANT_BOOL = short;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

class COleVariant {
 public:
  COleVariant() = default;
  COleVariant(double value) : vt(VT_R8) { dblVal = value; }
  COleVariant(float value) : vt(VT_R4) { fltVal = value; }
  COleVariant(long value, VARTYPE type = VT_I4);
  COleVariant(int value) : vt(VT_I4) { lVal = value; }
  COleVariant(short value, VARTYPE type = VT_I2);
  COleVariant(bool value) : vt(VT_BOOL) { boolVal = value ? VARIANT_TRUE : VARIANT_FALSE; }
  COleVariant(LPCTSTR text) : vt(VT_BSTR), text_(text ? text : L"") { bstrVal = text_.c_str(); }
  COleVariant(const CString& text) : COleVariant(text.GetString()) {}
  COleVariant(const COleVariant& other) { *this = other; }
  COleVariant& operator=(const COleVariant& other);

  // Converts in place; answers false (value unchanged) when the text does not read as the kind.
  bool ChangeType(VARTYPE type);
  // The value written as text: reals as the shortest exact form, flags as "True"/"False".
  CString ToText() const;
  // The value read from text as this variant's kind; false when the text does not read.
  bool SetFromText(const CString& text);
  double AsDouble() const;
  bool operator==(const COleVariant& other) const;

  VARTYPE vt = VT_EMPTY;
  union {
    short iVal = 0;
    long lVal;
    int intVal;
    float fltVal;
    double dblVal;
    VARIANT_BOOL boolVal;
  };
  const wchar_t* bstrVal = nullptr;  // VT_BSTR only; owned by the variant

 private:
  std::wstring text_;
};
