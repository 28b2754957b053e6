// SplitAtGradePoint.cpp: splitting a curve at a grade point.
#include "grading/SplitAtGradePoint.h"

#include "host/db/ZcDbCurve.h"
#include "toolkit/OpenedObject.h"
#include "toolkit/ZWDrawer.h"

namespace {

// The parts of the curve split at the point; empty when it is not split there.
ZcDbVoidPtrArray PartsAt(const ZcDbCurve* curve, const ZcGePoint3d& at) {
  ZcDbVoidPtrArray parts;
  ZcGePoint3d closest, start, end;
  const bool found = curve->getClosestPointTo(at, closest) == Zcad::eOk;
  // Tested only when a closest point was found; otherwise the given point itself is tried for the
  // split.
  if (found && closest.distanceTo(at) >= kSplitOnCurveTolerance) return parts;
  curve->getStartPoint(start);
  curve->getEndPoint(end);
  // A cut at an end would leave a part without length.
  if (at.distanceTo(start) < kSplitOnCurveTolerance || at.distanceTo(end) < kSplitOnCurveTolerance) return parts;
  ZcGePoint3dArray points;
  points.append(found ? closest : at);
  if (curve->getSplitCurves(points, parts) != Zcad::eOk || parts.length() < 2) {
    // The parts are not in the drawing yet and belong to this code, so a refused split must delete
    // them before the list is emptied.
    for (void* p : parts) delete static_cast<ZcDbEntity*>(p);
    parts.setLogicalLength(0);
  }
  return parts;
}

}  // namespace

int SplitAtGradePoint(const ZcDbObjectId& curveId, const ZcGePoint3d& at, ZcDbObjectIdArray& parts) {
  ZcDbVoidPtrArray pieces;
  {
    OpenedObject<ZcDbCurve> curve(curveId, ZcDb::kForRead);
    if (!curve) return 0;
    pieces = PartsAt(curve.get(), at);
    // Done while the source is still open; the block then closes it, so that it can be opened for
    // write below.
    for (void* p : pieces) static_cast<ZcDbEntity*>(p)->setPropertiesFrom(curve.get());
  }
  if (pieces.isEmpty()) return 0;
  int first = 0;
  for (void* p : pieces) {
    ZcDbObjectId id;
    const int es = ZWDrawer::Add(static_cast<ZcDbEntity*>(p), id);
    if (es == 0) parts.append(id);
    // Keeps the first failure while the remaining parts are still added.
    if (first == 0) first = es;
  }
  if (OpenedObject<ZcDbEntity> source(curveId, ZcDb::kForWrite); source) source->erase();
  return first;
}
