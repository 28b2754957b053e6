// PointFunctions.cpp: point and vector arithmetic, no host objects.
#include "toolkit/PointFunctions.h"

#include <cmath>

// Builds points, distances and angles from plain coordinates, keeping no state. UnitVector gives
// the direction for PointAlong, and ProjectOntoLine combines PointAlong with DistanceToLine. The
// line functions need a and b to be different points, as they divide by a length.
ZcGePoint3d PointAlong(const ZcGePoint3d& a, const ZcGePoint3d& b, double d) {
  if (d == 0) return a;
  return a + UnitVector(a, b) * d;
}

double DistanceToLine(const ZcGePoint3d& a, const ZcGePoint3d& b, const ZcGePoint3d& p) {
  double pa = p.distanceTo(a), pb = p.distanceTo(b), l = b.distanceTo(a);
  // Law of cosines: for a (0,0), b (10,0), p (3,4) this is (25 + 100 - 65) / 20 = 3, leaving a
  // distance of 4.
  double t = std::fabs((pa * pa + l * l - pb * pb) / (2 * l));
  return std::fabs(pa - t) > 0.00001 ? std::sqrt(std::max(0.0, pa * pa - t * t)) : 0.0;
}

ZcGePoint3d ProjectOntoLine(const ZcGePoint3d& a, const ZcGePoint3d& b, const ZcGePoint3d& p) {
  double h = DistanceToLine(a, b, p);
  if (h <= 1e-7) return p;
  double pa = p.distanceTo(a);
  double along = std::sqrt(std::max(0.0, pa * pa - h * h));
  ZcGePoint3d foot = PointAlong(a, b, along);
  // The first try assumes the foot lies towards b. For p (-3,4) it gives (3,0), too far from p, so
  // 10 + 3 is measured from b instead, giving (-3,0).
  if (foot.distanceTo(p) > 1.000001 * h) foot = PointAlong(b, a, b.distanceTo(a) + along);
  return foot;
}

ZcGeVector3d UnitVector(const ZcGePoint3d& a, const ZcGePoint3d& b) {
  ZcGeVector3d v = b - a;
  return v / v.length();
}

double AngleOf(const ZcGePoint3d& centre, const ZcGePoint3d& p) {
  double a = std::atan2(p.y - centre.y, p.x - centre.x);
  return a < 0 ? a + 2 * M_PI : a;
}

ZcGePoint3d PolarPoint(double angle, double r, const ZcGePoint3d& centre) {
  return ZcGePoint3d(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle), centre.z);
}
