// ZcDbExtents.h: the database's extents box (minimum and maximum points), over the geometry kernel's box.
#pragma once

#include "host/ge/ZcGeExtents3d.h"

class ZcDbExtents {
 public:
  ZcDbExtents() = default;
  ZcDbExtents(const ZcGePoint3d& minPt, const ZcGePoint3d& maxPt) : m_box(minPt, maxPt) {}
  explicit ZcDbExtents(const ZcGeExtents3d& box) : m_box(box) {}

  bool isValid() const { return m_box.isValid(); }
  ZcGePoint3d minPoint() const { return m_box.minPoint(); }
  ZcGePoint3d maxPoint() const { return m_box.maxPoint(); }
  // Sets the box to exactly these corners.
  void set(const ZcGePoint3d& minPt, const ZcGePoint3d& maxPt) { m_box = ZcGeExtents3d(minPt, maxPt); }
  void addPoint(const ZcGePoint3d& p) { m_box.addPoint(p); }
  void addExt(const ZcDbExtents& e) {
    if (e.isValid()) m_box.addExt(e.m_box);
  }
  void expandBy(const ZcGeVector3d& v) { m_box.expandBy(v); }
  void transformBy(const ZcGeMatrix3d& m) { m_box.transformBy(m); }
  const ZcGeExtents3d& box() const { return m_box; }

 private:
  ZcGeExtents3d m_box;
};
