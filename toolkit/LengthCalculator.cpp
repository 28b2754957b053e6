// LengthCalculator.cpp: CurveLength and TotalLength.
#include "toolkit/LengthCalculator.h"

#include <cmath>

#include "host/db/ZcDbCircle.h"
#include "host/db/ZcDbEllipse.h"
#include "toolkit/OpenedObject.h"

namespace {

constexpr double kPi = 3.141592653589793;

// Periodic curves other than circles and ellipses: the length up to just before the end, plus the last
// step measured once more (the end parameter itself closes onto the start).
double periodicLength(const ZcDbCurve* curve) {
  double end = 0, d1 = 0, d2 = 0;
  if (curve->getEndParam(end) != Zcad::eOk) return 0;
  if (curve->getDistAtParam(0.999 * end, d1) != Zcad::eOk) return 0;
  if (curve->getDistAtParam(0.998 * end, d2) != Zcad::eOk) return 0;
  return d1 + std::fabs(d2 - d1);
}

}  // namespace

double CurveLength(const ZcDbObjectId& id) {
  OpenedObject<ZcDbEntity> entity(id, ZcDb::kForRead);
  if (!entity) return 0;
  if (auto* circle = ZcDbCircle::cast(entity.get())) return 2 * kPi * circle->radius();
  if (auto* ellipse = ZcDbEllipse::cast(entity.get())) {
    double a = ellipse->majorAxis().length(), b = ellipse->radiusRatio() * a;
    return kPi * (1.5 * (a + b) - std::sqrt(a * b));
  }
  auto* curve = ZcDbCurve::cast(entity.get());
  if (!curve) return 0;
  if (curve->isPeriodic()) return periodicLength(curve);
  // The distance at the end parameter, not at the end point: a closed polyline's end point is its start.
  double end = 0, d = 0;
  if (curve->getEndParam(end) != Zcad::eOk || curve->getDistAtParam(end, d) != Zcad::eOk) return 0;
  return d < 0 ? 0 : d;
}

double TotalLength(const ZcDbObjectIdArray& ids) {
  double total = 0;
  for (const ZcDbObjectId& id : ids) total += CurveLength(id);
  return total;
}
