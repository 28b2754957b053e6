// ArcCalculator.cpp: arcs by three points and their middles.
#include "toolkit/ArcCalculator.h"

#include <cmath>

#include "host/ge/ZcGeCircArc3d.h"
#include "toolkit/PointFunctions.h"

namespace {
// Turns an arc given by three points into centre, radius and two angles, and finds its middle from
// them. Angles of arcs not about +Z pass through mirrored() on the way in and again on the way
// out, so the sweep is always computed counterclockwise.
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kThreePi = 9.42477796076938;
}  // namespace

ArcCalculator::ArcCalculator(const ZcGePoint3d& start, const ZcGePoint3d& onArc, const ZcGePoint3d& end,
                             const ZcGeVector3d& normal)
    : normal(normal) {
  ZcGeCircArc3d arc(start, onArc, end);
  centre = arc.center();
  radius = arc.radius();
  double a = AngleOf(centre, start), e = AngleOf(centre, end);
  // Mirroring reverses the direction of travel, so the ends swap roles. `normal` must already be
  // set, as the setters mirror by it.
  SetStartAngle(aboutPlusZ() ? a : e);
  SetEndAngle(aboutPlusZ() ? e : a);
}

bool ArcCalculator::aboutPlusZ() const { return normal.isEqualTo(ZcGeVector3d::kZAxis); }

double ArcCalculator::mirrored(double x) const {
  if (aboutPlusZ()) return x;
  return x < kPi ? kPi - x : kThreePi - x;
}

double ArcCalculator::MiddleAngle() {
  // An end not above the start wraps past zero: 350 to 10 degrees sweeps 20, and equal angles give
  // a full circle.
  double sweep = endAngle > startAngle ? endAngle - startAngle : endAngle + kTwoPi - startAngle;
  return mirrored(startAngle + sweep / 2);
}

ZcGePoint3d ArcCalculator::MiddlePoint() { return PolarPoint(MiddleAngle(), radius, centre); }
