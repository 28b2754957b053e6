// ZcDbRegion.h: regions — planar areas bounded by closed loops (with holes), made from curves, united,
// measured and exploded back into curves.
#pragma once

#include "host/db/ZcDbEntity.h"
#include "host/ge/ZcGeRegion.h"

class ZcDbRegion : public ZcDbEntity {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbRegion)
  ZcDbRegion() = default;

  // One region per closed loop formed by the curves (ZcDbCurve entities; loops inside loops become holes).
  // The new regions are not resident; the caller owns them. eInvalidInput when no region is formed.
  static Zcad::ErrorStatus createFromCurves(const ZcDbVoidPtrArray& curves, ZcDbVoidPtrArray& regions);

  bool isNull() const { return m_loops.loops.empty() || geRegion().isNull(); }
  // this = this op other; `other` is emptied (a united region leaves nothing behind in it).
  Zcad::ErrorStatus booleanOper(ZcGe::BoolOperType op, ZcDbRegion* other);
  Zcad::ErrorStatus getArea(double& area) const;
  Zcad::ErrorStatus getPerimeter(double& perimeter) const;
  const ZcGeRegion& geRegion() const;
  Zcad::ErrorStatus setGeRegion(const ZcGeRegion& region);

  Zcad::ErrorStatus getGeomExtents(ZcDbExtents& extents) const override;
  Zcad::ErrorStatus transformBy(const ZcGeMatrix3d& m) override;
  // The boundary curves (lines, arcs, splines ... as stored).
  Zcad::ErrorStatus explode(ZcDbVoidPtrArray& entities) const override;
  // 100 AcDbModelerGeometry, 70 1, then the loops as text lines (1, continued in 3) of our own boundary
  // notation: "loop HOLE N" then one line per piece ("line", "arc", "circle", "ellipse", "pline", "spline").
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 private:
  // The loops as stored (what files hold, exactly) and the kernel region built from them on demand.
  void setLoops(ZcGeRegionData data);
  ZcGeRegionData m_loops;
  mutable ZcGeRegion m_region;
  mutable bool m_built = false;
  // The extents, found once per shape: bounding a region walks its whole boundary, and a block holding a
  // region is bounded at every selection that meets a reference of it.
  mutable ZcGeExtents3d m_extents;
  mutable Zcad::ErrorStatus m_extentsStatus = Zcad::eOk;
  mutable bool m_extentsKnown = false;
};
