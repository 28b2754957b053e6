// ZcEdVars.h: the host's system variables by name (zcedGetVar/zcedSetVar) and the typed access the
// host itself uses. Some variables are stored here; others (CMDNAMES, VIEWSIZE, ...) answer live state.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <variant>

#include "host/rx/ZcResBuf.h"

using ZcEdVarPoint = std::array<double, 3>;
using ZcEdVarValue = std::variant<short, double, std::wstring, ZcEdVarPoint>;

// Reads a variable into `result` (restype RTSHORT, RTREAL, RTSTR or RT3DPOINT). A string answer is
// allocated with zcutNewString and owned by the caller (release it with delete[]). RTERROR for an unknown name.
int zcedGetVar(const wchar_t* name, resbuf* result);
// Writes a variable. RTNORM, or RTERROR for an unknown name, a read-only variable or a value of the wrong
// type (an integer variable takes RTSHORT/RTLONG, a real RTREAL/RTSHORT, a point RTPOINT/RT3DPOINT).
int zcedSetVar(const wchar_t* name, const resbuf* value);

// A live variable: the owner of the state answers and (unless read-only) takes writes.
struct ZcEdVarProvider {
  std::function<ZcEdVarValue()> get;
  std::function<bool(const ZcEdVarValue&)> set;  // empty: read-only
};
void zcedRegisterVarProvider(const std::wstring& name, ZcEdVarProvider provider);

// Typed access inside the host; names are matched without regard to case. Unknown names assert.
short zcedVarShort(const wchar_t* name);
double zcedVarReal(const wchar_t* name);
std::wstring zcedVarString(const wchar_t* name);
ZcEdVarPoint zcedVarPoint(const wchar_t* name);
void zcedSetVarValue(const wchar_t* name, const ZcEdVarValue& value);  // host writes pass read-only checks

// Back to the defaults of a new session (tests).
void zcedResetSysVars();
