// ZcGeVector3d.h: a vector in space: length, unit vector, perpendicular, angles, rotation, parallel tests.
// Parallel, zero-length and equality tests use the global tolerance (ZcGeContext::gTol) unless one is given.
#pragma once

#include <cmath>

#include "host/ge/ZcGeTol.h"

class ZcGeMatrix3d;

struct ZcGeVector3d {
  double x = 0.0, y = 0.0, z = 0.0;

  static const ZcGeVector3d kIdentity;  // the zero vector
  static const ZcGeVector3d kXAxis;
  static const ZcGeVector3d kYAxis;
  static const ZcGeVector3d kZAxis;

  ZcGeVector3d() = default;
  ZcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  double length() const { return std::sqrt(x * x + y * y + z * z); }
  double lengthSqrd() const { return x * x + y * y + z * z; }
  double dotProduct(const ZcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  ZcGeVector3d crossProduct(const ZcGeVector3d& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  // The unit vector of the same direction; the zero vector stays zero.
  ZcGeVector3d normal(const ZcGeTol& tol = ZcGeContext::gTol) const;
  ZcGeVector3d& normalize(const ZcGeTol& tol = ZcGeContext::gTol);
  // A vector perpendicular to this one, of the same length: for a vector not along Z it is Z x v, so a vector
  // in the XY plane is turned by +90 degrees.
  ZcGeVector3d perpVector() const;
  // The angle between the two vectors, in [0, pi].
  double angleTo(const ZcGeVector3d& v) const;
  // The angle from this vector to v turning counterclockwise about the reference vector, in [0, 2 pi).
  double angleTo(const ZcGeVector3d& v, const ZcGeVector3d& reference) const;
  // Turns the vector by the angle (radians, right hand) about the axis.
  ZcGeVector3d& rotateBy(double angle, const ZcGeVector3d& axis);
  ZcGeVector3d rotatedBy(double angle, const ZcGeVector3d& axis) const;
  ZcGeVector3d& transformBy(const ZcGeMatrix3d& m);

  bool isZeroLength(const ZcGeTol& tol = ZcGeContext::gTol) const { return length() <= tol.equalVector(); }
  bool isUnitLength(const ZcGeTol& tol = ZcGeContext::gTol) const {
    return std::fabs(length() - 1.0) <= tol.equalVector();
  }
  // Parallel: the unit vectors are equal or opposite within the tolerance; zero vectors are parallel to none.
  bool isParallelTo(const ZcGeVector3d& v, const ZcGeTol& tol = ZcGeContext::gTol) const;
  bool isCodirectionalTo(const ZcGeVector3d& v, const ZcGeTol& tol = ZcGeContext::gTol) const;
  bool isPerpendicularTo(const ZcGeVector3d& v, const ZcGeTol& tol = ZcGeContext::gTol) const;
  bool isEqualTo(const ZcGeVector3d& v, const ZcGeTol& tol = ZcGeContext::gTol) const {
    return (*this - v).length() <= tol.equalVector();
  }

  ZcGeVector3d operator+(const ZcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  ZcGeVector3d operator-(const ZcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  ZcGeVector3d operator-() const { return {-x, -y, -z}; }
  ZcGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  ZcGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
  ZcGeVector3d& operator+=(const ZcGeVector3d& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  ZcGeVector3d& operator-=(const ZcGeVector3d& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  ZcGeVector3d& operator*=(double s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  bool operator==(const ZcGeVector3d&) const = default;
};

inline ZcGeVector3d operator*(double s, const ZcGeVector3d& v) { return v * s; }
