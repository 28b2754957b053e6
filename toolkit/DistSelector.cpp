// DistSelector.cpp: distances through zcedGetDist.
#include "toolkit/DistSelector.h"

#include "host/ed/ZcEdInput.h"
#include "host/win/WinCrt.h"

int DistSelector::GetDist() {
  wchar_t shown[64];
  swprintf_s(shown, 64, L":<%f>", defaultDistance);
  // The default is shown on this question only; `prompt` itself stays as given, so asking again does not
  // repeat it.
  const CString question = getPrompt() + shown;
  ads_point base = {0, 0, 0};
  if (basePoint) base[0] = basePoint->x, base[1] = basePoint->y, base[2] = basePoint->z;
  result = zcedGetDist(basePoint ? base : nullptr, question, &distance);
  if (result == RTNONE) {
    distance = defaultDistance;
    result = RTNORM;
  }
  return result;
}
