// Kroja_Corner_Join_ExtendBothCut.cpp: both cut lines made to end at their corner point.
#include "construction/Kroja_Corner_Join_ExtendBothCut.h"

#include "toolkit/CurveFunctions.h"

int Kroja_Corner_Join_ExtendBothCut::Join() {
  if (!first.isValid() || !second.isValid()) return kInvalidCurves;
  if (first == second) return kSameCutLine;
  ZcGePoint3d corner;
  if (const int rc = CornerPoint(first, second, corner); rc != 0) return rc;
  if (const int rc = MakeEndAt(first, corner); rc != 0) return rc;
  return MakeEndAt(second, corner);
}
