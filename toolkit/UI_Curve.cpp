// UI_Curve.cpp: the curve wrapper; every operation opens the curve by its id and closes it again.
#include "toolkit/UI_Curve.h"

#include <cmath>
#include <memory>

#include "host/db/ZcDbCircle.h"
#include "host/db/ZcDbEllipse.h"
#include "host/rx/ZcResBuf.h"
#include "toolkit/OpenedObject.h"
#include "toolkit/Printer.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/UI_Group.h"
#include "toolkit/ZWDrawer.h"
#include "toolkit/ZWUserInput.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kAtEndTolerance = 1e-7;
constexpr double kSplitAtEndTolerance = 1e-6;
constexpr double kOnCurveTolerance = 1e-9;
// Answered by offsetTry when the result lies on the wrong side; Offset takes it as the signal to
// try the opposite sign.
constexpr int kOffsetWrongSide = 337;
constexpr int kNoOffsetCurve = 380;
constexpr int kZeroDistance = 3;
constexpr int kFailedSplitColour = 123;

// Null when the entity cannot be opened or is not a curve. The pointer outlives the wrapper that
// opened it, so the methods below use it to ask for the object id and go through reopen before any
// other work on the curve.
ZcDbCurve* curveOf(const ZcDbObjectId& id) {
  OpenedObject<ZcDbEntity> entity(id, ZcDb::kForRead);
  return entity ? ZcDbCurve::cast(entity.get()) : nullptr;
}

// Entities returned by the host that were not handed on.
void deleteAll(ZcDbVoidPtrArray& pieces) {
  for (void* p : pieces) delete static_cast<ZcDbEntity*>(p);
  pieces.setLogicalLength(0);
}

// An approximation from the half axes a and b. For a = b = r it gives exactly 2 * pi * r; for a =
// 4 and b = 1 it gives pi * (7.5 - 2), about 17.28.
double ellipsePerimeter(const ZcDbEllipse* e) {
  double a = e->majorAxis().length();
  double b = e->radiusRatio() * a;
  return kPi * (1.5 * (a + b) - std::sqrt(a * b));
}

}  // namespace

void UI_Curve::Open(const ZcDbObjectId& id) { curve = curveOf(id); }

// Asks until a curve is picked. A miss or an entity that is not a curve repeats the prompt, while
// cancelling, any other answer or an entity that cannot be opened ends with false.
bool UI_Curve::Pick(const CString& prompt) {
  for (;;) {
    ZWUserInput input(prompt);
    int rc = input.SelectEntity();
    if (rc == RTCAN) return false;
    if (rc != RTENTITYPICKED) {
      if (rc == RTNORM || rc == RTERROR) continue;  // nothing under the pick box: ask again
      return false;
    }
    OpenedObject<ZcDbEntity> entity(input.id, ZcDb::kForRead);
    if (!entity) return false;
    curve = ZcDbCurve::cast(entity.get());
    if (curve) return true;
  }
}

// Opens the held curve by its id and, on success, replaces the pointer with the opened one. On
// failure the old pointer stays and status holds the reason. Each success must be matched by
// closeCurve before another method of this class is called, since those open the curve themselves.
int UI_Curve::reopen(ZcDb::OpenMode mode) {
  if (!curve) return status = ToolkitStatus::kNothingHeld;
  touched = true;
  ZcDbObjectId id = curve->objectId();
  ZcDbCurve* opened = nullptr;
  status = zcdbOpenObject(opened, id, mode);
  if (status == 0) curve = opened;
  return status;
}

// The pointer is kept after closing, because the next reopen takes the id from it.
void UI_Curve::closeCurve() {
  if (curve) curve->close();
}

// Answers -1 on failure. Periodic curves are measured by formula, and one that is neither a circle
// nor an ellipse gives -1 with status still 0; other curves are measured by the distance at their
// end parameter.
double UI_Curve::Length() {
  if (reopen(ZcDb::kForRead) != 0) return -1;
  double length = -1;
  if (curve->isPeriodic()) {
    if (auto* circle = ZcDbCircle::cast(curve)) length = 2 * kPi * circle->radius();
    else if (auto* ellipse = ZcDbEllipse::cast(curve)) length = ellipsePerimeter(ellipse);
  } else {
    double end = 0;
    status = curve->getEndParam(end);
    if (status == 0) status = curve->getDistAtParam(end, length);
    // The host call may have written to length before failing, so the failure value is set again.
    if (status != 0) length = -1;
  }
  closeCurve();
  return length;
}

int UI_Curve::ClosestPoint(const ZcGePoint3d& point, ZcGePoint3d& closest) {
  if (reopen(ZcDb::kForRead) != 0) return status;
  // Without extension the answer stays on the curve itself: for a point beyond an end it is not on
  // the curve's prolongation.
  status = curve->getClosestPointTo(point, closest, /*extend=*/false);
  closeCurve();
  return status;
}

double UI_Curve::DistanceTo(const ZcGePoint3d& point) {
  ZcGePoint3d closest;
  if (ClosestPoint(point, closest) != 0) return -1;
  return point.distanceTo(closest);
}

// Measures to the projection of the point, so the point itself need not lie on the curve. A
// failure gives -1.
double UI_Curve::DistAlong(const ZcGePoint3d& point) {
  ZcGePoint3d closest;
  if (ClosestPoint(point, closest) != 0) return -1;
  // ClosestPoint has closed the curve again, so it is opened anew for the measurement.
  if (reopen(ZcDb::kForRead) != 0) return -1;
  double dist = -1;
  status = curve->getDistAtPoint(closest, dist);
  closeCurve();
  if (status != 0) {
    PrintStatus(status);
    return -1;
  }
  return dist;
}

int UI_Curve::PointAtDist(double dist, ZcGePoint3d& point) {
  if (reopen(ZcDb::kForRead) != 0) return status;
  double end = 0, length = 0;
  status = curve->getEndParam(end);
  if (status == 0) status = curve->getDistAtParam(end, length);
  if (status == 0) {
    // A distance in the last unit of the curve or past its end is moved to 0.01 before the end: on
    // a length of 100, both 99.5 and 120 become 99.99.
    if (dist > length - 1) dist = length - 0.01;
    status = curve->getPointAtDist(dist, point);
  }
  closeCurve();
  return status;
}

int UI_Curve::TangentAt(const ZcGePoint3d& point, ZcGeVector3d& tangent) {
  ZcGePoint3d closest;
  if (ClosestPoint(point, closest) != 0) return status;
  if (reopen(ZcDb::kForRead) != 0) return status;
  status = curve->getFirstDeriv(closest, tangent);
  closeCurve();
  return status;
}

int UI_Curve::NormalAt(const ZcGePoint3d& point, ZcGePoint3d& closest, ZcGeVector3d& normal) {
  if (ClosestPoint(point, closest) != 0) return status;
  ZcGeVector3d tangent;
  if (TangentAt(point, tangent) != 0) return status;
  // The tangent turned a quarter to the left in the XY plane, not scaled to unit length: (3, 4, 0)
  // gives (-4, 3, 0).
  normal = ZcGeVector3d(-tangent.y, tangent.x, 0);
  return 0;
}

// Tells whether the point lies beside the curve rather than past an end. For a line from (0, 0) to
// (10, 0), the point (5, 3) is joined to it by (0, 3), parallel to the normal, so true; (12, 3) is
// joined to the end by (2, 3), so false.
bool UI_Curve::LiesAlong(const ZcGePoint3d& point) {
  ZcGePoint3d closest;
  ZcGeVector3d normal;
  if (NormalAt(point, closest, normal) != 0) return false;
  // A point on the curve leaves a difference too short to have a usable direction, so it is
  // accepted before the parallel test.
  if (point.distanceTo(closest) < kOnCurveTolerance) return true;
  return (point - closest).isParallelTo(normal);
}

// Makes the offset with one sign and keeps it only if it lies on the wanted side. signedDistance
// goes to the host, while the sign of distance says whether the result must come nearer to
// sidePoint (positive) or move away from it (negative).
int UI_Curve::offsetTry(double signedDistance, double distance, const ZcGePoint3d& sidePoint,
                        ZcDbObjectIdArray& ids) {
  if (reopen(ZcDb::kForRead) != 0) return status;
  ZcDbVoidPtrArray pieces;
  status = curve->getOffsetCurves(signedDistance, pieces);
  ZcGePoint3d onSource;
  // Taken now, while the source curve is still open.
  Zcad::ErrorStatus es = curve->getClosestPointTo(sidePoint, onSource);
  closeCurve();
  if (status != 0) {
    deleteAll(pieces);
    return status;
  }
  if (pieces.isEmpty() || es != Zcad::eOk) {
    deleteAll(pieces);
    return status = kNoOffsetCurve;
  }
  ZcGePoint3d onOffset;
  static_cast<ZcDbCurve*>(pieces[0])->getClosestPointTo(sidePoint, onOffset);
  double toOffset = sidePoint.distanceTo(onOffset), toSource = sidePoint.distanceTo(onSource);
  // Only the first piece is tested. With a source on y = 0, a side point at (0, 10) and a distance
  // of 2, an offset at y = 2 is 8 away against 10 and is accepted; one at y = -2 is 12 away and is
  // refused.
  bool accepted = distance > 0 ? toOffset < toSource : toOffset > toSource;
  if (!accepted) {
    deleteAll(pieces);
    return status = kOffsetWrongSide;
  }
  int result = 0;
  for (void* p : pieces) {
    ZcDbObjectId id;
    int rc = ZWDrawer::Add(static_cast<ZcDbEntity*>(p), id);
    if (rc == 0) ids.append(id);
    else if (result == 0) result = rc;
  }
  // The pieces have been handed to ZWDrawer::Add, so the list is emptied without deleting them.
  pieces.setLogicalLength(0);
  return status = result;
}

int UI_Curve::Offset(double distance, const ZcGePoint3d& sidePoint, ZcDbObjectIdArray& ids) {
  if (!curve) return status = ToolkitStatus::kNothingHeld;
  if (distance == 0) return status = kZeroDistance;
  int rc = offsetTry(distance, distance, sidePoint, ids);
  // Only the host's sign is turned; distance keeps the caller's, so the side test means the same
  // in both tries. Any other failure is returned at once.
  if (rc == Zcad::eInvalidOffset || rc == kOffsetWrongSide) rc = offsetTry(-distance, distance, sidePoint, ids);
  return rc;
}

// Splits at the curve point closest to the given one and appends the new pieces to ids. The source
// curve is not erased here.
int UI_Curve::SplitAt(const ZcGePoint3d& point, ZcDbObjectIdArray& ids) {
  if (!curve) return status = ToolkitStatus::kCannotOpen;
  ZcGePoint3d at;
  if (ClosestPoint(point, at) != 0) return status;
  if (reopen(ZcDb::kForRead) != 0) return status;
  ZcGePoint3d start, end;
  curve->getStartPoint(start);
  curve->getEndPoint(end);
  // A cut at an end would divide nothing, so it succeeds with no ids; SplitKeepLonger relies on
  // this to leave the curve alone.
  if (at.distanceTo(start) < kSplitAtEndTolerance || at.distanceTo(end) < kSplitAtEndTolerance) {
    closeCurve();
    return status = 0;
  }
  ZcGePoint3dArray points;
  points.append(at);
  ZcDbVoidPtrArray pieces;
  status = curve->getSplitCurves(points, pieces);
  closeCurve();
  if (status != 0) {
    deleteAll(pieces);
    // The reopen below overwrites status, so the split's own failure is kept aside and put back at
    // the end. The curve that could not be split is recoloured to stand out.
    int failed = status;
    PrintStatus(failed);
    if (reopen(ZcDb::kForWrite) == 0) {
      curve->setColorIndex(kFailedSplitColour);
      closeCurve();
    }
    return status = failed;
  }
  int result = 0;
  ZcDbObjectIdArray made;
  for (void* p : pieces) {
    auto* piece = static_cast<ZcDbEntity*>(p);
    if (!ZcDbCurve::cast(piece)) {
      delete piece;
      // The null id marks the place of a piece that was not a curve. A later failure replaces this
      // code, so the last one is returned.
      ids.append(ZcDbObjectId::kNull);
      result = ToolkitStatus::kNothingHeld;
      continue;
    }
    ZcDbObjectId id;
    if (ZWDrawer::Add(piece, id) != 0) {
      result = ToolkitStatus::kCannotOpen;
      continue;
    }
    ids.append(id);
    made.append(id);
  }
  pieces.setLogicalLength(0);
  // The pieces join the source curve's group. made holds only the ids really added, so no null id
  // reaches the group.
  UI_Group group(curve->objectId());
  if (!group.isEmpty() && !made.isEmpty()) group.Append(made);
  return status = result;
}

int UI_Curve::SplitKeepLonger(const ZcGePoint3d& point) {
  ZcDbObjectIdArray pieces;
  int rc = SplitAt(point, pieces);
  if (rc != 0) {
    PrintStatus(rc);
    return rc;
  }
  if (pieces.length() < 2) return 0;
  UI_Curve first(pieces[0]), second(pieces[1]);
  // Equal lengths keep the first piece.
  bool secondLonger = second.Length() > first.Length();
  UI_Curve& erased = secondLonger ? first : second;
  UI_Curve& kept = secondLonger ? second : first;
  erased.Erase();
  // From here on this wrapper stands for the kept piece, no longer for the curve that was split.
  curve = kept.curve;
  return status = 0;
}

int UI_Curve::ExtendToPoint(const ZcGePoint3d& point) {
  if (!curve) return status = ToolkitStatus::kNothingHeld;
  double length = Length();
  double along = DistAlong(point);
  // The end is extended when the point projects onto it, otherwise the start: on a length of 50, a
  // projection at 50 picks the end, one at 0 or 20 the start. The second test keeps two failed
  // measurements, both -1, from passing as a match.
  bool atEnd = std::fabs(along - length) < kAtEndTolerance && along >= kAtEndTolerance;
  if (reopen(ZcDb::kForWrite) != 0) return status;
  status = curve->extend(/*extendStart=*/!atEnd, point);
  closeCurve();
  return status;
}

// A tie goes to the end point. When the curve cannot be opened the answer is a default point, and
// only status tells the difference.
ZcGePoint3d UI_Curve::NearerEnd(const ZcGePoint3d& point) {
  ZcGePoint3d start, end;
  if (reopen(ZcDb::kForRead) != 0) return start;
  curve->getStartPoint(start);
  curve->getEndPoint(end);
  closeCurve();
  return end.distanceTo(point) > start.distanceTo(point) ? start : end;
}

int UI_Curve::Erase() {
  if (reopen(ZcDb::kForWrite) != 0) return status;
  status = curve->erase();
  closeCurve();
  return status;
}

int UI_Curve::Highlight(bool on) {
  if (reopen(ZcDb::kForRead) != 0) return status;
  status = on ? curve->highlight() : curve->unhighlight();
  closeCurve();
  return status;
}

int UI_Curve::Hide() {
  if (reopen(ZcDb::kForWrite) != 0) return status;
  status = curve->setVisibility(ZcDb::kInvisible, /*doSubents=*/true);
  closeCurve();
  return status;
}
