// ZcDbCurve.h: the host's curve interface — every curve entity stores a plain curve record and answers the
// geometry kernel's operations through a kernel curve cached until the entity changes.
#pragma once

#include <vector>

#include "host/db/ZcDbEntity.h"
#include "host/ge/ZcGeCurve.h"

class ZcDbCurve : public ZcDbEntity {
 public:
  static ZcRxClass* desc();
  ZcRxClass* isA() const override { return desc(); }
  static ZcDbCurve* cast(const ZcRxObject* obj) {
    return obj && obj->isKindOf(desc()) ? static_cast<ZcDbCurve*>(const_cast<ZcRxObject*>(obj)) : nullptr;
  }

  // The plain record of the curve and its replacement (kind must match what the class stores).
  virtual ZcGeCurveData curveData() const = 0;
  virtual Zcad::ErrorStatus setCurveData(const ZcGeCurveData& data) = 0;
  // The kernel curve of the current data.
  const ZcGeCurve& geCurve() const;

  bool isClosed() const { return geCurve().isClosed(); }
  bool isPeriodic() const { return geCurve().isPeriodic(); }
  Zcad::ErrorStatus getStartParam(double& p) const;
  Zcad::ErrorStatus getEndParam(double& p) const;
  Zcad::ErrorStatus getStartPoint(ZcGePoint3d& p) const;
  Zcad::ErrorStatus getEndPoint(ZcGePoint3d& p) const;
  Zcad::ErrorStatus getPointAtParam(double param, ZcGePoint3d& p) const { return geCurve().getPointAtParam(param, p); }
  Zcad::ErrorStatus getParamAtPoint(const ZcGePoint3d& p, double& param) const {
    return geCurve().getParamAtPoint(p, param);
  }
  Zcad::ErrorStatus getDistAtParam(double param, double& d) const { return geCurve().getDistAtParam(param, d); }
  Zcad::ErrorStatus getParamAtDist(double d, double& param) const { return geCurve().getParamAtDist(d, param); }
  Zcad::ErrorStatus getDistAtPoint(const ZcGePoint3d& p, double& d) const { return geCurve().getDistAtPoint(p, d); }
  Zcad::ErrorStatus getPointAtDist(double d, ZcGePoint3d& p) const { return geCurve().getPointAtDist(d, p); }
  Zcad::ErrorStatus getFirstDeriv(double param, ZcGeVector3d& v) const { return geCurve().getFirstDeriv(param, v); }
  Zcad::ErrorStatus getFirstDeriv(const ZcGePoint3d& p, ZcGeVector3d& v) const {
    return geCurve().getFirstDeriv(p, v);
  }
  // Lines, circles and arcs answer from their record (no kernel curve is built and kept for them).
  Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& p, ZcGePoint3d& closest, bool extend = false) const;
  // The area enclosed by the curve (closing chord for open curves).
  virtual Zcad::ErrorStatus getArea(double& area) const;
  // New curve entities (not resident; the caller owns them) with this curve's properties.
  Zcad::ErrorStatus getOffsetCurves(double dist, ZcDbVoidPtrArray& curves) const;
  Zcad::ErrorStatus getSplitCurves(const ZcArray<double>& params, ZcDbVoidPtrArray& curves) const;
  Zcad::ErrorStatus getSplitCurves(const ZcGePoint3dArray& points, ZcDbVoidPtrArray& curves) const;
  // Lengthens or shortens this curve so its start or end reaches the point.
  Zcad::ErrorStatus extend(bool extendStart, const ZcGePoint3d& toPoint);

  Zcad::ErrorStatus getGeomExtents(ZcDbExtents& extents) const override;
  Zcad::ErrorStatus transformBy(const ZcGeMatrix3d& m) override;
  // A copy of the kind the transformed curve needs (a circle scaled unevenly is copied as an ellipse).
  Zcad::ErrorStatus getTransformedCopy(const ZcGeMatrix3d& m, ZcDbEntity*& copy) const override;
  Zcad::ErrorStatus getGripPoints(ZcGePoint3dArray& points) const override;

 protected:
  // Subclasses call this whenever their geometry changes.
  void invalidateCurve() { m_cacheValid = m_extentsValid = false; }
  // Whether the entity sees every change of its geometry (not so when parts of it are objects of their own).
  virtual bool cachesExtents() const { return true; }
  // The tight box from the record (zcgeCurveDataExtents); kinds that keep their record may avoid its copy.
  virtual Zcad::ErrorStatus recordExtents(ZcGeExtents3d& box) const { return zcgeCurveDataExtents(curveData(), box); }
  // The cached box, when there is one.
  bool cachedExtents(ZcDbExtents& extents) const {
    if (!m_extentsValid || m_extentsStatus != Zcad::eOk || !cachesExtents()) return false;
    extents = ZcDbExtents(m_extents);
    return true;
  }
  // A new entity of the kind that stores `data` with this entity's properties.
  ZcDbCurve* makeLike(const ZcGeCurveData& data) const;
  Zcad::ErrorStatus toEntities(const std::vector<ZcGeCurveData>& pieces, ZcDbVoidPtrArray& out) const;

 private:
  mutable ZcGeCurve m_cache;
  mutable ZcGeExtents3d m_extents;  // the box, computed from the record when first asked for
  mutable Zcad::ErrorStatus m_extentsStatus = Zcad::eOk;
  mutable bool m_cacheValid = false;
  mutable bool m_extentsValid = false;
};

// A new curve entity for a record: line, circle, arc, ellipse, lightweight polyline or spline.
ZcDbCurve* zcdbCurveFromData(const ZcGeCurveData& data);
