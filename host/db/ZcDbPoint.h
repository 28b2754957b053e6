// ZcDbPoint.h: point entities — a position (shown as a marker).
#pragma once

#include "host/db/ZcDbEntity.h"

// Holds a position and a thickness, and plugs them into the entity interface for extents,
// transforms, grips and file fields. setPosition and transformBy need the point open for write
// once it is resident; the thickness is set only by reading a file.
class ZcDbPoint : public ZcDbEntity {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbPoint)
  ZcDbPoint() = default;
  explicit ZcDbPoint(const ZcGePoint3d& p) : m_position(p) {}

  ZcGePoint3d position() const { return m_position; }
  Zcad::ErrorStatus setPosition(const ZcGePoint3d& p);

  Zcad::ErrorStatus getGeomExtents(ZcDbExtents& extents) const override;
  Zcad::ErrorStatus transformBy(const ZcGeMatrix3d& m) override;
  Zcad::ErrorStatus getGripPoints(ZcGePoint3dArray& points) const override;
  // 100 AcDbPoint, 10 position, 39 thickness.
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 private:
  ZcGePoint3d m_position;
  double m_thickness = 0.0;
};
