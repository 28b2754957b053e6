// ZcDbPoint.cpp: point entities.
#include "host/db/ZcDbPoint.h"

#include "host/db/dxf/ZcDbDxfFiler.h"

// Implements a point entity whose geometry is one position: the extents are a box of zero size
// there, and it is also the only grip. Changes pass assertWriteEnabled first, while reading from a
// file sets the fields directly.
ZCRX_DEFINE_MEMBERS(ZcDbPoint, ZcDbEntity, L"POINT")

Zcad::ErrorStatus ZcDbPoint::setPosition(const ZcGePoint3d& p) {
  assertWriteEnabled();
  m_position = p;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPoint::getGeomExtents(ZcDbExtents& e) const {
  e.set(m_position, m_position);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPoint::transformBy(const ZcGeMatrix3d& m) {
  assertWriteEnabled();
  m_position.transformBy(m);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPoint::getGripPoints(ZcGePoint3dArray& points) const {
  points.append(m_position);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPoint::dxfOutFields(ZcDbDxfFiler* f) const {
  ZcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDbPoint");
  f->writePoint3d(10, m_position);
  // Left out when zero; dxfInFields then leaves the member at the 0.0 a new point starts with.
  if (m_thickness != 0.0) f->writeDouble(39, m_thickness);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPoint::dxfInFields(ZcDbDxfFiler* f) {
  ZcDbEntity::dxfInFields(f);
  f->atSubclassData("AcDbPoint");
  ZcDbDxfItem it;
  while (f->next(it)) {
    if (it.code == 10) m_position = f->asPoint3d<ZcGePoint3d>(it);
    else if (it.code == 39) m_thickness = f->asDouble(it);
  }
  return f->status();
}
