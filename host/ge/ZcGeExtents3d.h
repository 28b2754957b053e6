// ZcGeExtents3d.h: an axis-aligned box in space (the extents of geometry); empty until a point is added.
// Database extents (ZcDbExtents) are built on it.
#pragma once

#include "host/ge/ZcGePoint3d.h"

class ZcGeMatrix3d;

class ZcGeExtents3d {
 public:
  ZcGeExtents3d() = default;                                  // empty
  ZcGeExtents3d(const ZcGePoint3d& a, const ZcGePoint3d& b);  // the box of two corners, in any order

  bool isValid() const { return valid_; }
  const ZcGePoint3d& minPoint() const { return min_; }
  const ZcGePoint3d& maxPoint() const { return max_; }
  ZcGePoint3d center() const;

  ZcGeExtents3d& addPoint(const ZcGePoint3d& p);
  ZcGeExtents3d& addExt(const ZcGeExtents3d& e);
  // Grows the box by v on every side (a negative v shrinks it, never past its center).
  ZcGeExtents3d& expandBy(const ZcGeVector3d& v);
  // The box of the eight transformed corners.
  ZcGeExtents3d& transformBy(const ZcGeMatrix3d& m);

  bool contains(const ZcGePoint3d& p, double tol = 0.0) const;
  bool contains(const ZcGeExtents3d& e, double tol = 0.0) const;
  bool intersects(const ZcGeExtents3d& e, double tol = 0.0) const;
  bool isEqualTo(const ZcGeExtents3d& e, const ZcGeTol& tol = ZcGeContext::gTol) const;

 private:
  ZcGePoint3d min_, max_;
  bool valid_ = false;
};
