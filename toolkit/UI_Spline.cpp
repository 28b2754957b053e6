// UI_Spline.cpp: the spline wrapper; each operation opens the spline for the call only.
#include "toolkit/UI_Spline.h"

#include "toolkit/HostStateGuards.h"
#include "toolkit/ResBuf.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/UI_Curve.h"

namespace {

// Reads and edits one spline through its id, never holding the object open between calls. The
// constructor keeps the id only if it opens as a spline, and the point operations then go through
// withSpline, which opens, runs the given step and closes. Removing a point combines these with
// NearestIndex, while moving an end is left to a host command.
bool isSpline(const ZcDbObjectId& id) {
  if (!id.isValid()) return false;
  ZcDbObjectPointer<ZcDbSpline> spline(id, ZcDb::kForRead);
  return spline.openStatus() == Zcad::eOk;
}

}  // namespace

UI_Spline::UI_Spline(const ZcDbObjectId& id) {
  if (isSpline(id)) splineId = id;
}

// The smart pointer closes the spline when this returns, so `use` must not keep the pointer it is
// given. Its answer becomes the status of the whole operation.
template <class F>
int UI_Spline::withSpline(ZcDb::OpenMode mode, F&& use) const {
  if (!splineId.isValid()) return ToolkitStatus::kCannotOpen;
  ZcDbObjectPointer<ZcDbSpline> spline(splineId, mode);
  if (spline.openStatus() != Zcad::eOk) return ToolkitStatus::kNothingHeld;
  return use(spline.get());
}

// Points are appended, so whatever the array already holds stays in front of them.
int UI_Spline::GetControlPoints(ZcGePoint3dArray& points) const {
  return withSpline(ZcDb::kForRead, [&](ZcDbSpline* s) {
    for (int i = 0; i < s->numControlPoints(); ++i) {
      ZcGePoint3d p;
      s->getControlPointAt(i, p);
      points.append(p);
    }
    return 0;
  });
}

int UI_Spline::GetFitPoints(ZcGePoint3dArray& points) const {
  return withSpline(ZcDb::kForRead, [&](ZcDbSpline* s) {
    for (int i = 0; i < s->numFitPoints(); ++i) {
      ZcGePoint3d p;
      s->getFitPointAt(i, p);
      points.append(p);
    }
    return 0;
  });
}

int UI_Spline::SetControlPointAt(int index, const ZcGePoint3d& point) {
  return withSpline(ZcDb::kForWrite, [&](ZcDbSpline* s) { return int(s->setControlPointAt(index, point)); });
}

int UI_Spline::SetFitPointAt(int index, const ZcGePoint3d& point) {
  return withSpline(ZcDb::kForWrite, [&](ZcDbSpline* s) { return int(s->setFitPointAt(index, point)); });
}

int UI_Spline::RemoveControlPointNear(const ZcGePoint3d& point) {
  if (!splineId.isValid()) return ToolkitStatus::kInvalidId;
  ZcGePoint3dArray controls;
  // This read open has ended before the write open below; a spline still open for reading could
  // not be opened for writing.
  int rc = GetControlPoints(controls);
  if (rc != 0) return rc;
  int i = 0;
  if ((rc = NearestIndex(controls, point, i)) != 0) return rc;
  return withSpline(ZcDb::kForWrite, [&](ZcDbSpline* s) {
    int degree = 0;
    bool rational = false, closed = false, periodic = false;
    ZcGePoint3dArray points;
    ZcArray<double> knots, weights;
    double pointTol = 0, knotTol = 0;
    // The data is edited in these local arrays and written back by one call, so an early return
    // leaves the spline as it was.
    Zcad::ErrorStatus es =
        s->getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTol, knotTol);
    if (es != Zcad::eOk) return int(es);
    // Near the start the clamped end knots stay; the knot removed lies past them.
    int knot = i < 3 ? i + 4 : i;
    if (i >= points.length() || knot >= knots.length()) return int(Zcad::eInvalidIndex);
    // A point and a knot go together because a NURBS has points + degree + 1 knots: at degree 3, 7
    // points and 11 knots become 6 and 10.
    points.removeAt(i);
    knots.removeAt(knot);
    if (rational && i < weights.length()) weights.removeAt(i);
    return int(s->setNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTol, knotTol));
  });
}

int UI_Spline::MoveEndTo(const ZcGePoint3d& point) {
  UI_Curve curve(splineId);
  ZcGePoint3d end = curve.NearerEnd(point);
  {
    OSNAP snap(0);
    ResBuf command;
    command.addString(L"_SPLINEDIT");
    command.addId(splineId);
    command.addString(L"_M");
    command.addString(L"_S");
    // The first point selects the vertex and the second is its new place; the two _X answers then
    // leave vertex editing and the command.
    command.addPoint(end.x, end.y, end.z);
    command.addPoint(point.x, point.y, point.z);
    command.addString(L"_X");
    command.addString(L"_X");
    command.RunCommand();
  }
  RunSimpleCommand(L"_REGEN");
  return 0;
}

// The strict comparison keeps the earlier of equal points: distances 5, 2, 2 give index 1. For an
// empty list `index` is left untouched.
int NearestIndex(const ZcGePoint3dArray& points, const ZcGePoint3d& point, int& index) {
  if (points.isEmpty()) return ToolkitStatus::kNoEntities;
  index = 0;
  for (int i = 1; i < points.length(); ++i)
    if (points[i].distanceTo(point) < points[index].distanceTo(point)) index = i;
  return 0;
}
