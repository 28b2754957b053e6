// ZWVariable.h: host system variables by name, read and written as plain values.
// A failed read answers 0 (or an empty text); a failed write answers false.
#pragma once

#include "host/win/CString.h"

class ZWVariable {
 public:
  explicit ZWVariable(const CString& name) : name(name) {}
  virtual ~ZWVariable() = default;

  CString name;
};

short GetIntVar(const wchar_t* name);
bool SetIntVar(const wchar_t* name, short value);
double GetRealVar(const wchar_t* name);
CString GetStringVar(const wchar_t* name);
