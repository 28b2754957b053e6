// StretchByDataBase.cpp: stretching drawing entities by kind.
#include "grading/StretchByDataBase.h"

#include <cmath>

#include "host/db/ZcDb2dPolyline.h"
#include "host/db/ZcDbArc.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbLine.h"
#include "host/db/ZcDbPolyline.h"
#include "host/db/ZcDbSpline.h"
#include "host/ge/ZcGeCircArc3d.h"
#include "toolkit/PointFunctions.h"
#include "toolkit/ReportFailure.h"

namespace {

// Stretches one entity by the kind found when it is opened. Splines are closed again and handed by
// id to a separate stretcher, while the other kinds are changed through the open pointer and
// closed afterwards. Lines and polylines move only points at the from-point, arcs move their
// nearer end, and block references move as a whole. A failure can leave an entity partly changed,
// which StretchAll undoes from its snapshot.
constexpr double kTwoPi = 6.283185307179586;

// The angle of p about the arc's centre in the arc's own plane (as its start and end angles are held).
double AngleInPlane(const ZcDbArc* arc, const ZcGePoint3d& p) {
  const ZcGeVector3d xAxis = zcgeArbitraryXAxis(arc->normal());
  const ZcGeVector3d yAxis = arc->normal().crossProduct(xAxis);
  const ZcGeVector3d v = p - arc->center();
  const double a = std::atan2(v.dotProduct(yAxis), v.dotProduct(xAxis));
  // atan2 answers from -pi to pi, so negative angles go up a full turn: a point straight down the
  // y axis gives -pi/2 and becomes 3pi/2.
  return a < 0 ? a + kTwoPi : a;
}

}  // namespace

int StretchByDataBase::stretch(const ZcDbObjectId& id) {
  ZcDbEntity* entity = nullptr;
  if (const Zcad::ErrorStatus es = zcdbOpenObject(entity, id, ZcDb::kForWrite); es != Zcad::eOk) return es;
  if (ZcDbSpline::cast(entity)) {
    // The spline stretcher opens the id for write itself, so this opening must end first.
    entity->close();
    return stretchSpline(id);
  }
  const int es = stretchOpened(entity);
  entity->close();
  return es;
}

int StretchByDataBase::stretchOpened(ZcDbEntity* entity) {
  if (auto* arc = ZcDbArc::cast(entity)) return stretchArc(arc);
  if (auto* line = ZcDbLine::cast(entity)) return stretchLine(line);
  if (auto* heavy = ZcDb2dPolyline::cast(entity)) return stretch2dPolyline(heavy);
  if (auto* polyline = ZcDbPolyline::cast(entity)) return stretchPolyline(polyline);
  if (auto* reference = ZcDbBlockReference::cast(entity)) return stretchBlockReference(reference);
  ReportFailure(L"StretchByDataBase::stretch", kCannotStretch);
  return kCannotStretch;
}

int StretchByDataBase::stretchSpline(const ZcDbObjectId& id) {
  if (!splineStretcher) splineStretcher = std::make_unique<SplineStretcher>();
  // The stretcher is kept between calls, so both points are copied each time; otherwise it would
  // use those of an earlier stretch.
  splineStretcher->fromPoint = fromPoint;
  splineStretcher->toPoint = toPoint;
  return splineStretcher->stretch(id);
}

int StretchByDataBase::stretchLine(ZcDbLine* line) {
  // At most one end moves: when both lie at the from-point, the start wins. A line with neither
  // end there counts as success, unlike a lightweight polyline.
  if (atFrom(line->startPoint())) return line->setStartPoint(line->startPoint() + Move());
  if (atFrom(line->endPoint())) return line->setEndPoint(line->endPoint() + Move());
  return 0;
}

int StretchByDataBase::stretchBlockReference(ZcDbBlockReference* reference) {
  return reference->setPosition(reference->position() + Move());
}

int StretchByDataBase::stretchPolyline(ZcDbPolyline* polyline) {
  const unsigned int count = polyline->numVerts();
  // Also keeps count - 1 from wrapping round to a huge unsigned index.
  if (count == 0) return kCannotStretch;
  // Only the two end vertices are tried, and the first one at the from-point is the only one
  // moved.
  for (const unsigned int index : {0u, count - 1}) {
    ZcGePoint3d vertex;
    if (const Zcad::ErrorStatus es = polyline->getPointAt(index, vertex); es != Zcad::eOk) return es;
    if (!atFrom(vertex)) continue;
    ZcGePoint2d p;
    polyline->getPointAt(index, p);
    return polyline->setPointAt(index, ZcGePoint2d(p.x + Move().x, p.y + Move().y));
  }
  return kCannotStretch;
}

int StretchByDataBase::stretch2dPolyline(ZcDb2dPolyline* polyline) {
  for (const ZcDbObjectId& vertexId : polyline->vertexIds()) {
    ZcDb2dVertex* vertex = nullptr;
    // A vertex that is erased or cannot be opened is passed over without failing the stretch.
    if (vertexId.isErased() || zcdbOpenObject(vertex, vertexId, ZcDb::kForWrite) != Zcad::eOk) continue;
    Zcad::ErrorStatus es = Zcad::eOk;
    // Tests every vertex, so inner ones at the from-point move too.
    if (atFrom(vertex->position())) es = vertex->setPosition(vertex->position() + Move());
    vertex->close();
    if (es != Zcad::eOk) return es;
  }
  return 0;
}

int StretchByDataBase::stretchArc(ZcDbArc* arc) {
  if (!arcCalculator) arcCalculator = std::make_unique<ArcCalculator>();
  ZcGePoint3d start, end;
  arc->getStartPoint(start);
  arc->getEndPoint(end);
  // No tolerance applies: one end always moves, and on a tie it is the start.
  const bool endIsNearer = end.distanceTo(fromPoint) < start.distanceTo(fromPoint);
  (endIsNearer ? end : start) += Move();
  ArcCalculator& calculator = *arcCalculator;
  calculator.centre = arc->center();
  calculator.radius = arc->radius();
  calculator.normal = arc->normal();
  calculator.SetStartAngle(arc->startAngle());
  calculator.SetEndAngle(arc->endAngle());
  // Taken from the arc's angles before the change, so the rebuilt arc still passes through this
  // point of the old one.
  const ZcGePoint3d third = PolarPoint(calculator.MiddleAngle(), calculator.radius, calculator.centre);
  ZcGeCircArc3d rebuilt;
  // Three points on one line define no circle; nothing has been written to the arc yet, so a
  // failure here leaves it as it was.
  if (const Zcad::ErrorStatus es = rebuilt.set(start, third, end); es != Zcad::eOk) return es;
  // The arc keeps its normal and its turning sense: it runs from the moved start to the moved end.
  Zcad::ErrorStatus es = arc->setCenter(rebuilt.center());
  if (es == Zcad::eOk) es = arc->setRadius(rebuilt.radius());
  // AngleInPlane measures about the arc's current centre, so the new centre must already be set.
  if (es == Zcad::eOk) es = arc->setStartAngle(AngleInPlane(arc, start));
  if (es == Zcad::eOk) es = arc->setEndAngle(AngleInPlane(arc, end));
  return es;
}
