// ZcGePoint2d.h: a point and a vector in a plane (polyline vertices are stored in the polyline's own plane).
// Plain values; comparisons use the global tolerance unless one is given.
#pragma once

#include <cmath>

#include "host/ge/ZcGeTol.h"

struct ZcGeVector2d {
  double x = 0.0, y = 0.0;

  ZcGeVector2d() = default;
  ZcGeVector2d(double xx, double yy) : x(xx), y(yy) {}
  double length() const { return std::hypot(x, y); }
  double dotProduct(const ZcGeVector2d& v) const { return x * v.x + y * v.y; }
  double crossProduct(const ZcGeVector2d& v) const { return x * v.y - y * v.x; }
  // The angle of the vector from the +X axis, in [0, 2 pi).
  double angle() const;
  ZcGeVector2d operator+(const ZcGeVector2d& v) const { return {x + v.x, y + v.y}; }
  ZcGeVector2d operator-(const ZcGeVector2d& v) const { return {x - v.x, y - v.y}; }
  ZcGeVector2d operator*(double s) const { return {x * s, y * s}; }
  ZcGeVector2d operator-() const { return {-x, -y}; }
  bool operator==(const ZcGeVector2d&) const = default;
};

struct ZcGePoint2d {
  double x = 0.0, y = 0.0;

  ZcGePoint2d() = default;
  ZcGePoint2d(double xx, double yy) : x(xx), y(yy) {}
  double distanceTo(const ZcGePoint2d& p) const { return std::hypot(x - p.x, y - p.y); }
  bool isEqualTo(const ZcGePoint2d& p, const ZcGeTol& tol = ZcGeContext::gTol) const {
    return distanceTo(p) <= tol.equalPoint();
  }
  ZcGePoint2d operator+(const ZcGeVector2d& v) const { return {x + v.x, y + v.y}; }
  ZcGePoint2d operator-(const ZcGeVector2d& v) const { return {x - v.x, y - v.y}; }
  ZcGeVector2d operator-(const ZcGePoint2d& p) const { return {x - p.x, y - p.y}; }
  // Exact equality of the coordinates (isEqualTo compares with a tolerance).
  bool operator==(const ZcGePoint2d&) const = default;
};
