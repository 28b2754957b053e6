// ZWVariable.cpp: system-variable access through the host's result buffers.
#include "toolkit/ZWVariable.h"

#include "host/ed/ZcEdVars.h"
#include "host/rx/ZcResBuf.h"

short GetIntVar(const wchar_t* name) {
  resbuf value{};
  if (zcedGetVar(name, &value) != RTNORM || value.restype != RTSHORT) return 0;
  return value.resval.rint;
}

bool SetIntVar(const wchar_t* name, short value) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = value;
  return zcedSetVar(name, &rb) == RTNORM;
}

double GetRealVar(const wchar_t* name) {
  resbuf value{};
  if (zcedGetVar(name, &value) != RTNORM || value.restype != RTREAL) return 0.0;
  return value.resval.rreal;
}

CString GetStringVar(const wchar_t* name) {
  resbuf value{};
  if (zcedGetVar(name, &value) != RTNORM || value.restype != RTSTR) return CString();
  CString text(value.resval.rstring);
  delete[] value.resval.rstring;  // the host hands the text over to the caller
  return text;
}
