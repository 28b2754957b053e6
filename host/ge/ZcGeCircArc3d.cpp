// ZcGeCircArc3d.cpp: circular arcs from three points or from center, normal and angles.
// Also the arbitrary-axis rule that fixes the x axis of a plane from its normal.
#include "host/ge/ZcGeCircArc3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Builds an arc from three points or from center, normal and angles, and evaluates points on it.
// Both set methods store a normalized normal and a reference vector in the arc's plane; pointAt
// spans the plane with that vector and its cross product with the normal. Three points put angle 0
// at the start point, while the angle form takes angle 0 from the axis computed here out of the
// normal alone.
ZcGeVector3d zcgeArbitraryXAxis(const ZcGeVector3d& normal) {
  const ZcGeVector3d n = normal.normal();
  const double limit = 1.0 / 64.0;
  // Close to the Z axis, Z x n would be nearly zero, so Y steps in: n = (0, 0, 1) gives +X and n =
  // (0, 0, -1) gives -X.
  const ZcGeVector3d a = (std::fabs(n.x) < limit && std::fabs(n.y) < limit)
                             ? ZcGeVector3d::kYAxis.crossProduct(n)
                             : ZcGeVector3d::kZAxis.crossProduct(n);
  return a.normal();
}

ZcGeCircArc3d::ZcGeCircArc3d(const ZcGePoint3d& start, const ZcGePoint3d& middle, const ZcGePoint3d& end) {
  set(start, middle, end);
}

ZcGeCircArc3d::ZcGeCircArc3d(const ZcGePoint3d& center, const ZcGeVector3d& normal, double radius,
                             double startAngle, double endAngle) {
  set(center, normal, radius, startAngle, endAngle);
}

Zcad::ErrorStatus ZcGeCircArc3d::set(const ZcGePoint3d& start, const ZcGePoint3d& middle,
                                     const ZcGePoint3d& end) {
  const ZcGeVector3d a = middle - start, b = end - start;
  const ZcGeVector3d n = a.crossProduct(b);
  const double n2 = n.lengthSqrd();
  const double scale = std::max(a.lengthSqrd(), b.lengthSqrd());
  // Relative to the chord lengths, so units do not matter. It comes before the first write, which
  // is what leaves a refused arc unchanged.
  if (scale == 0.0 || n2 <= 1e-24 * scale * scale) return Zcad::eDegenerateGeometry;
  // Circumcenter: start + (|a|^2 (b x n) + |b|^2 (n x a)) / (2 |n|^2).
  const ZcGeVector3d off =
      (b.crossProduct(n) * a.lengthSqrd() + n.crossProduct(a) * b.lengthSqrd()) / (2.0 * n2);
  center_ = start + off;
  radius_ = off.length();
  normal_ = n.normal();
  refVec_ = (start - center_).normal();
  startAngle_ = 0.0;
  endAngle_ = refVec_.angleTo(end - center_, normal_);
  if (endAngle_ <= 0.0) endAngle_ = 2.0 * std::numbers::pi;
  return Zcad::eOk;
}

void ZcGeCircArc3d::set(const ZcGePoint3d& center, const ZcGeVector3d& normal, double radius,
                        double startAngle, double endAngle) {
  center_ = center;
  normal_ = normal.normal();
  refVec_ = zcgeArbitraryXAxis(normal_);
  radius_ = radius;
  // Raising the end by whole turns turns 3 pi/2..pi/2 into 3 pi/2..5 pi/2; equal angles stay a
  // zero sweep.
  startAngle_ = startAngle;
  while (endAngle < startAngle) endAngle += 2.0 * std::numbers::pi;
  endAngle_ = endAngle;
}

ZcGePoint3d ZcGeCircArc3d::pointAt(double angle) const {
  const ZcGeVector3d y = normal_.crossProduct(refVec_);
  return center_ + (refVec_ * std::cos(angle) + y * std::sin(angle)) * radius_;
}
