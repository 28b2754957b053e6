// Kroja_Corner.cpp: the join base's checks and the corner point of two curves.
#include "construction/Kroja_Corner.h"

#include <limits>

#include "toolkit/UI_Curve.h"
#include "toolkit/UI_Entity.h"

int Kroja_Corner::Validate() const {
  if (!outline.isValid() || !first.isValid() || !second.isValid()) return kInvalidCurves;
  if (outline == first || outline == second || first == second) return kSameCurves;
  return 0;
}

int CornerPoint(const ZcDbObjectId& x, const ZcDbObjectId& y, ZcGePoint3d& point) {
  ZcGePoint3dArray crossings;
  UI_Entity(x).intersectWith(y, ZcDb::kExtendBoth, crossings);
  if (crossings.isEmpty()) return Kroja_Corner::kCurvesDoNotMeet;
  UI_Curve curveX(x), curveY(y);
  double best = std::numeric_limits<double>::max();
  for (const ZcGePoint3d& p : crossings) {
    const double sum = curveX.DistanceTo(p) + curveY.DistanceTo(p);
    if (sum < best) best = sum, point = p;
  }
  return 0;
}
