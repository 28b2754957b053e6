// ZcEdTrans.cpp: the identity conversions, with the checks of their arguments.
#include "host/ed/ZcEdTrans.h"

static bool validSystem(const resbuf* rb) {
  if (!rb) return false;
  if (rb->restype == RTENAME) return true;
  return rb->restype == RTSHORT && rb->resval.rint >= 0 && rb->resval.rint <= 2;
}

int zcedTrans(const ads_point point, const resbuf* from, const resbuf* to, int, ads_point result) {
  if (!point || !result || !validSystem(from) || !validSystem(to)) return RTERROR;
  for (int i = 0; i < 3; ++i) result[i] = point[i];
  return RTNORM;
}
