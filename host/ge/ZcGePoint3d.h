// ZcGePoint3d.h: a point in space with the point/vector arithmetic of the host's geometry library.
// isEqualTo compares within the global point tolerance unless one is given; == compares exactly.
#pragma once

#include "host/ge/ZcGeVector3d.h"

class ZcGeMatrix3d;

struct ZcGePoint3d {
  double x = 0.0, y = 0.0, z = 0.0;

  static const ZcGePoint3d kOrigin;

  ZcGePoint3d() = default;
  ZcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  double distanceTo(const ZcGePoint3d& p) const { return (*this - p).length(); }
  bool isEqualTo(const ZcGePoint3d& p, const ZcGeTol& tol = ZcGeContext::gTol) const {
    return distanceTo(p) <= tol.equalPoint();
  }
  ZcGeVector3d asVector() const { return {x, y, z}; }
  ZcGePoint3d& transformBy(const ZcGeMatrix3d& m);
  ZcGePoint3d transformedBy(const ZcGeMatrix3d& m) const;

  ZcGePoint3d operator+(const ZcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  ZcGePoint3d operator-(const ZcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  ZcGeVector3d operator-(const ZcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  ZcGePoint3d& operator+=(const ZcGeVector3d& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  ZcGePoint3d& operator-=(const ZcGeVector3d& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  bool operator==(const ZcGePoint3d&) const = default;
};
