// ZcDbCurve.cpp: curve queries through the cached kernel curve, and new entities from curve records.
#include "host/db/ZcDbCurve.h"

#include <cmath>
#include <memory>

#include "host/db/ZcDbArc.h"
#include "host/db/ZcDbCircle.h"
#include "host/db/ZcDbEllipse.h"
#include "host/db/ZcDbLine.h"
#include "host/db/ZcDbPolyline.h"
#include "host/db/ZcDbSpline.h"
#include "host/ge/ZcGeRegion.h"

// Answers geometric questions about a curve entity from its curve record, which subclasses supply
// through curveData and take back through setCurveData. Most queries go through geCurve, which
// builds a kernel curve on first use and keeps it; extents are kept separately. Edits compute a
// new record first and store it only if it is of the same kind. Operations that yield other curves
// turn each resulting record into a new entity.
ZCRX_DEFINE_MEMBERS(ZcDbCurve, ZcDbEntity, L"")

const ZcGeCurve& ZcDbCurve::geCurve() const {
  // The flag is only set here, so whatever changes the record has to clear it, or later queries
  // answer for the old shape.
  if (!m_cacheValid) {
    m_cache = ZcGeCurve(curveData());
    m_cacheValid = true;
  }
  return m_cache;
}

Zcad::ErrorStatus ZcDbCurve::getStartParam(double& p) const {
  // A record that makes no valid curve gives the kernel's status and leaves the output untouched;
  // the three getters below do the same.
  if (!geCurve().isValid()) return geCurve().status();
  p = geCurve().startParam();
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbCurve::getEndParam(double& p) const {
  if (!geCurve().isValid()) return geCurve().status();
  p = geCurve().endParam();
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbCurve::getStartPoint(ZcGePoint3d& p) const {
  if (!geCurve().isValid()) return geCurve().status();
  p = geCurve().startPoint();
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbCurve::getEndPoint(ZcGePoint3d& p) const {
  if (!geCurve().isValid()) return geCurve().status();
  p = geCurve().endPoint();
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbCurve::getArea(double& area) const {
  area = 0.0;
  std::vector<ZcGeCurveData> loop{curveData()};
  // An open curve is closed by a straight line from its end back to its start, so a half circle of
  // radius 2 gives half the disc, about 6.28.
  if (!isClosed()) {
    ZcGePoint3d s, e;
    getStartPoint(s);
    getEndPoint(e);
    loop.push_back(ZcGeLineData{e, s});
  }
  std::vector<ZcGeRegion> regions;
  Zcad::ErrorStatus es = ZcGeRegion::createFromCurves(loop, regions);
  // Success without any region means the loop encloses nothing, which is reported as degenerate
  // instead of as an area of 0.
  if (es != Zcad::eOk || regions.empty()) return es == Zcad::eOk ? Zcad::eDegenerateGeometry : es;
  return regions.front().getArea(area);
}

ZcDbCurve* zcdbCurveFromData(const ZcGeCurveData& data) {
  // std::visit needs an overload for each kind of record, so adding a kind fails to compile until
  // it is given an entity class here.
  struct Make {
    ZcDbCurve* operator()(const ZcGeLineData& d) const { return new ZcDbLine(d.start, d.end); }
    ZcDbCurve* operator()(const ZcGeCircleData& d) const { return new ZcDbCircle(d.center, d.normal, d.radius); }
    ZcDbCurve* operator()(const ZcGeArcData& d) const {
      return new ZcDbArc(d.center, d.normal, d.radius, d.startAngle, d.endAngle);
    }
    // Ellipse, polyline and spline start out empty and get their geometry from the setCurveData
    // call below.
    ZcDbCurve* operator()(const ZcGeEllipseData&) const { return new ZcDbEllipse; }
    ZcDbCurve* operator()(const ZcGePolylineData&) const { return new ZcDbPolyline; }
    ZcDbCurve* operator()(const ZcGeSplineData&) const { return new ZcDbSpline; }
  };
  ZcDbCurve* c = std::visit(Make{}, data);
  c->setCurveData(data);
  return c;
}

// The new entity is not in a database and belongs to the caller. It takes this entity's properties
// but not its extended data, which getTransformedCopy adds itself.
ZcDbCurve* ZcDbCurve::makeLike(const ZcGeCurveData& data) const {
  ZcDbCurve* c = zcdbCurveFromData(data);
  c->setPropertiesFrom(this, /*doSubents=*/false);
  return c;
}

Zcad::ErrorStatus ZcDbCurve::toEntities(const std::vector<ZcGeCurveData>& pieces, ZcDbVoidPtrArray& out) const {
  // Appends raw pointers after whatever `out` already holds; the caller owns the new entities.
  for (const ZcGeCurveData& d : pieces) out.append(makeLike(d));
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbCurve::getOffsetCurves(double dist, ZcDbVoidPtrArray& curves) const {
  std::vector<ZcGeCurveData> pieces;
  Zcad::ErrorStatus es = geCurve().getOffsetCurves(dist, pieces);
  // On failure nothing is appended to `curves`.
  return es != Zcad::eOk ? es : toEntities(pieces, curves);
}

Zcad::ErrorStatus ZcDbCurve::getSplitCurves(const ZcArray<double>& params, ZcDbVoidPtrArray& curves) const {
  std::vector<ZcGeCurveData> pieces;
  Zcad::ErrorStatus es = geCurve().getSplitCurves(std::vector<double>(params.begin(), params.end()), pieces);
  return es != Zcad::eOk ? es : toEntities(pieces, curves);
}

Zcad::ErrorStatus ZcDbCurve::getSplitCurves(const ZcGePoint3dArray& points, ZcDbVoidPtrArray& curves) const {
  std::vector<ZcGeCurveData> pieces;
  Zcad::ErrorStatus es =
      geCurve().getSplitCurvesAtPoints(std::vector<ZcGePoint3d>(points.begin(), points.end()), pieces);
  return es != Zcad::eOk ? es : toEntities(pieces, curves);
}

Zcad::ErrorStatus ZcDbCurve::extend(bool extendStart, const ZcGePoint3d& toPoint) {
  ZcGeCurveData extended;
  Zcad::ErrorStatus es = geCurve().extend(extendStart, toPoint, extended);
  if (es != Zcad::eOk) return es;
  // The index tells which kind of record it is, and each kind has its own class. A result of
  // another kind cannot be stored here, so the entity is left unchanged.
  if (extended.index() != curveData().index()) return Zcad::eNotApplicable;
  return setCurveData(extended);
}

Zcad::ErrorStatus ZcDbCurve::getClosestPointTo(const ZcGePoint3d& p, ZcGePoint3d& closest, bool extend) const {
  // Lines, arcs and circles can be answered from the record, which saves building a kernel curve
  // for one query. If one is already built it is used, and it also serves when the shortcut fails.
  if (!m_cacheValid && (isKindOf(ZcDbLine::desc()) || isKindOf(ZcDbArc::desc()) || isKindOf(ZcDbCircle::desc())) &&
      zcgeCurveDataClosestPoint(curveData(), p, extend, closest) == Zcad::eOk)
    return Zcad::eOk;
  return geCurve().getClosestPointTo(p, closest, extend);
}

// From the record where it can be (no kernel curve is built or kept), else from the kernel curve.
Zcad::ErrorStatus ZcDbCurve::getGeomExtents(ZcDbExtents& extents) const {
  // The status is kept with the box, so a failure is remembered too and not computed again.
  // Classes whose cachesExtents is false recompute on each call.
  if (!m_extentsValid || !cachesExtents()) {
    m_extentsStatus = recordExtents(m_extents);
    // eNotApplicable from recordExtents means the record alone cannot tell; other errors are final
    // and do not reach the kernel.
    if (m_extentsStatus == Zcad::eNotApplicable) m_extentsStatus = geCurve().getGeomExtents(m_extents);
    m_extentsValid = true;
  }
  if (m_extentsStatus == Zcad::eOk) extents = ZcDbExtents(m_extents);
  return m_extentsStatus;
}

Zcad::ErrorStatus ZcDbCurve::transformBy(const ZcGeMatrix3d& m) {
  ZcGeCurveData moved;
  Zcad::ErrorStatus es = geCurve().transformBy(m, moved);
  if (es != Zcad::eOk) return es;
  // A circle scaled unevenly becomes an ellipse: this entity cannot change its class.
  if (moved.index() != curveData().index()) return Zcad::eNotApplicable;
  return setCurveData(moved);
}

Zcad::ErrorStatus ZcDbCurve::getTransformedCopy(const ZcGeMatrix3d& m, ZcDbEntity*& copy) const {
  copy = nullptr;
  ZcGeCurveData moved;
  Zcad::ErrorStatus es = geCurve().transformBy(m, moved);
  if (es != Zcad::eOk) return es;
  // The same kind of record can use the general copy. Otherwise a new class is needed: a circle of
  // radius 5 scaled by 2 along one axis of its plane becomes an ellipse with half axes 10 and 5.
  if (moved.index() == curveData().index()) return ZcDbEntity::getTransformedCopy(m, copy);
  ZcDbCurve* other = makeLike(moved);
  // Extended data goes with the copy as with a clone.
  if (resbuf* xd = xData()) {
    other->setXData(xd);
    // The chain is released here, so the new entity must not depend on it after setXData.
    zcutRelRb(xd);
  }
  copy = other;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbCurve::getGripPoints(ZcGePoint3dArray& points) const {
  ZcGePoint3d s, e;
  if (getStartPoint(s) != Zcad::eOk) return geCurve().status();
  getEndPoint(e);
  points.append(s);
  // On a closed curve the two ends coincide, and one grip is given instead of two on the same
  // spot.
  if (!e.isEqualTo(s)) points.append(e);
  return Zcad::eOk;
}
