// ZcGeVector3d.cpp: unit vectors, perpendiculars, angles, rotation and parallel tests of vectors; the 2D
// angle. Also the point transformations, which are the matrix applied to a point.
#include "host/ge/ZcGeVector3d.h"

#include <algorithm>
#include <numbers>

#include "host/ge/ZcGeMatrix3d.h"
#include "host/ge/ZcGePoint2d.h"
#include "host/ge/ZcGePoint3d.h"

// atan2 gives (-pi, pi], so a negative result is moved up by a full turn: (0, -1) gives 3 pi / 2
// instead of -pi / 2. The zero vector gives 0.
double ZcGeVector2d::angle() const {
  double a = std::atan2(y, x);
  return a < 0.0 ? a + 2.0 * std::numbers::pi : a;
}

// The length is tested before the division, so a vector no longer than equalVector becomes exact
// zero, not a quotient of rounding noise.
ZcGeVector3d ZcGeVector3d::normal(const ZcGeTol& tol) const {
  const double len = length();
  if (len <= tol.equalVector()) return {0, 0, 0};
  return *this / len;
}

ZcGeVector3d& ZcGeVector3d::normalize(const ZcGeTol& tol) {
  *this = normal(tol);
  return *this;
}

// The limit 1e-12 is fixed and does not follow the global tolerance. (3, 4, 0) gives (-4, 3, 0),
// (0, 0, 2) gives (2, 0, 0), and the zero vector gives zero.
ZcGeVector3d ZcGeVector3d::perpVector() const {
  // Z x v is (-y, x, 0): a quarter turn for a vector in the XY plane.
  if (std::fabs(x) > 1e-12 || std::fabs(y) > 1e-12) return {-y, x, 0.0};
  return {z, 0.0, 0.0};  // along Z: any perpendicular, here +X scaled
}

// Both atan2 arguments carry the same factor, the product of the two lengths, so neither vector
// has to be normalised. The result stays accurate near 0 and pi, where an arc cosine loses digits.
double ZcGeVector3d::angleTo(const ZcGeVector3d& v) const {
  const double c = crossProduct(v).length();
  const double d = dotProduct(v);
  return std::atan2(c, d);
}

double ZcGeVector3d::angleTo(const ZcGeVector3d& v, const ZcGeVector3d& reference) const {
  const ZcGeVector3d c = crossProduct(v);
  double a = std::atan2(c.length(), dotProduct(v));
  // A cross product pointing against the reference means the turn goes the long way round: from X
  // to Y about -Z is 2 pi - pi / 2 = 3 pi / 2.
  if (c.dotProduct(reference) < 0.0) a = 2.0 * std::numbers::pi - a;
  // A tiny angle taken from 2 pi can round to 2 pi itself; it is folded to 0 to keep the range
  // half open.
  if (a >= 2.0 * std::numbers::pi) a = 0.0;
  return a;
}

ZcGeVector3d& ZcGeVector3d::rotateBy(double angle, const ZcGeVector3d& axis) {
  *this = ZcGeMatrix3d::rotation(angle, axis).apply(*this);
  return *this;
}

ZcGeVector3d ZcGeVector3d::rotatedBy(double angle, const ZcGeVector3d& axis) const {
  ZcGeVector3d v = *this;
  return v.rotateBy(angle, axis);
}

ZcGeVector3d& ZcGeVector3d::transformBy(const ZcGeMatrix3d& m) {
  *this = m.apply(*this);
  return *this;
}

bool ZcGeVector3d::isParallelTo(const ZcGeVector3d& v, const ZcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  const ZcGeVector3d a = normal(), b = v.normal();
  // Equal directions make the difference vanish, opposite ones the sum: (1, 0, 0) and (-2, 0, 0)
  // have unit vectors that add up to zero.
  return (a - b).length() <= tol.equalVector() || (a + b).length() <= tol.equalVector();
}

bool ZcGeVector3d::isCodirectionalTo(const ZcGeVector3d& v, const ZcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return (normal() - v.normal()).length() <= tol.equalVector();
}

bool ZcGeVector3d::isPerpendicularTo(const ZcGeVector3d& v, const ZcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  // The dot product of unit vectors is the cosine of the angle, so the tolerance works the same
  // for short and long vectors.
  return std::fabs(normal().dotProduct(v.normal())) <= tol.equalVector();
}

ZcGePoint3d& ZcGePoint3d::transformBy(const ZcGeMatrix3d& m) {
  *this = m.apply(*this);
  return *this;
}

ZcGePoint3d ZcGePoint3d::transformedBy(const ZcGeMatrix3d& m) const { return m.apply(*this); }
