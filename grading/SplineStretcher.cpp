// SplineStretcher.cpp: moving the ends of a spline that lie at the from-point.
#include "grading/SplineStretcher.h"

#include "host/db/ZcDbSpline.h"

// Moves each end of a spline that lies within the tolerance of the from-point and leaves the
// points between alone. The id is stored first so that a derived class can reopen the same spline
// afterwards. Both ends are read before either moves, so when both lie at the from-point both are
// moved.
int SplineStretcher::stretch(const ZcDbObjectId& id) {
  splineId = id;
  ZcDbSpline* spline = nullptr;
  if (const Zcad::ErrorStatus es = zcdbOpenObject(spline, id, ZcDb::kForWrite); es != Zcad::eOk) return es;
  ZcGePoint3d start, end;
  int es = spline->getStartPoint(start);
  if (es == 0) es = spline->getEndPoint(end);
  if (es == 0 && start.distanceTo(fromPoint) <= kStretchEndTolerance) es = moveEnd(spline, /*last=*/false, Move());
  if (es == 0 && end.distanceTo(fromPoint) <= kStretchEndTolerance) es = moveEnd(spline, /*last=*/true, Move());
  spline->close();
  return es;
}

int SplineStretcher::moveEnd(ZcDbSpline* spline, bool last, const ZcGeVector3d& move) {
  ZcGePoint3d p;
  if (spline->hasFitData()) {
    // With fit data the end is addressed as a fit point, since the fit and control point lists
    // differ in length.
    const int index = last ? spline->numFitPoints() - 1 : 0;
    if (const Zcad::ErrorStatus es = spline->getFitPointAt(index, p); es != Zcad::eOk) return es;
    return spline->setFitPointAt(index, p + move);
  }
  const int index = last ? spline->numControlPoints() - 1 : 0;
  if (const Zcad::ErrorStatus es = spline->getControlPointAt(index, p); es != Zcad::eOk) return es;
  return spline->setControlPointAt(index, p + move);
}
