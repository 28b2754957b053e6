// Kroja_SplineStretchDistributor.cpp: spreading a spline end's move over its inner points.
#include "grading/Kroja_SplineStretchDistributor.h"

#include "host/db/ZcDbSpline.h"
#include "toolkit/ReportFailure.h"
#include "toolkit/ToolkitStatus.h"

namespace {

// Stretches a spline in two steps: the base class moves the ends that lie at the from-point, then
// the points between them follow by a share of the same move. Shares are measured on a clone taken
// before anything moved, so the ends' move does not shift the distances they rest on. The clone is
// only read; the drawing's spline is reopened for write through the id that the base call stored.
// Splines with fit data have their fit points spread, the others their control points.
constexpr const wchar_t* kWhere = L"Kroja_SplineStretchDistributor::stretch";

// The distance along the curve to its point nearest to p.
int DistanceAlong(const ZcDbCurve& curve, const ZcGePoint3d& p, double& distance) {
  ZcGePoint3d closest;
  if (const Zcad::ErrorStatus es = curve.getClosestPointTo(p, closest); es != Zcad::eOk) return es;
  // The projected point is passed on because a distance along the curve exists only for points on
  // it, and control points generally lie beside the curve.
  return curve.getDistAtPoint(closest, distance);
}

}  // namespace

int Kroja_SplineStretchDistributor::stretch(const ZcDbObjectId& id) {
  std::unique_ptr<ZcDbSpline> before;
  {
    ZcDbSpline* spline = nullptr;
    if (const Zcad::ErrorStatus es = zcdbOpenObject(spline, id, ZcDb::kForRead); es != Zcad::eOk) return es;
    before.reset(static_cast<ZcDbSpline*>(spline->clone()));
    // Closed here because the base call opens the same spline for write.
    spline->close();
  }
  if (const int es = SplineStretcher::stretch(id); es != 0) return es;
  if (Move().isZeroLength()) return 0;
  moveLength = Move().length();
  double endParam = 0;
  int es = before->getEndParam(endParam);
  if (es == 0) es = before->getDistAtParam(endParam, splineLength);
  // Sets the peak of the shares, so it must run before either spreading method calls shareOf.
  if (es == 0) es = DistanceAlong(*before, fromPoint, distanceAtFrom_);
  if (es != 0) {
    ReportFailure(kWhere, es);
    return es;
  }
  return before->hasFitData() ? stretchFitPoints(*before) : stretchControlPoints(*before);
}

int Kroja_SplineStretchDistributor::shareOf(const ZcDbSpline& before, const ZcGePoint3d& point,
                                            double& share) const {
  double along = 0;
  if (const int es = DistanceAlong(before, point, along); es != 0) return es;
  // The strict comparison keeps a from-point at the start (distance 0) out of this division. With
  // length 10 and the from-point at 4, a point at 2 gets 2 / 4 = 0.5.
  if (along < distanceAtFrom_) {
    share = along / distanceAtFrom_;
  } else {
    const double divisor = splineLength - distanceAtFrom_;
    // In the same example a point at 7 gets (10 - 7) / (10 - 4) = 0.5. With the from-point at the
    // end the divisor is 0, and a point that also measures 10 takes the whole move.
    share = divisor == 0 ? 1.0 : (splineLength - along) / divisor;
  }
  return 0;
}

int Kroja_SplineStretchDistributor::spreadOverInner(const ZcDbSpline& before,
                                                    ZcGePoint3dArray& points) const {
  // Leaves out the first and last points, which the base step has already dealt with; with two
  // points or fewer the loop does not run.
  for (int i = 1; i + 1 < points.length(); ++i) {
    double share = 0;
    if (const int es = shareOf(before, points[i], share); es != 0) {
      ReportFailure(kWhere, es);
      return es;
    }
    points[i] += share * Move();
  }
  return 0;
}

int Kroja_SplineStretchDistributor::stretchFitPoints(const ZcDbSpline& before) {
  ZcDbSpline* spline = nullptr;
  if (const Zcad::ErrorStatus es = zcdbOpenObject(spline, splineId, ZcDb::kForWrite); es != Zcad::eOk) {
    ReportFailure(kWhere, es);
    return es;
  }
  ZcGePoint3dArray fit;
  int degree = 3;
  double tolerance = 0;
  bool tangents = false;
  ZcGeVector3d startTangent, endTangent;
  int es = spline->getFitData(fit, degree, tolerance, tangents, startTangent, endTangent);
  if (es == 0) es = spreadOverInner(before, fit);
  // Written only when every share was found, so a failure half-way through the array leaves the
  // spline's inner points untouched.
  if (es == 0) es = spline->setFitData(fit, degree, tolerance, startTangent, endTangent);
  spline->close();
  return es;
}

int Kroja_SplineStretchDistributor::stretchControlPoints(const ZcDbSpline& before) {
  ZcDbSpline* spline = nullptr;
  if (zcdbOpenObject(spline, splineId, ZcDb::kForWrite) != Zcad::eOk) {
    ReportFailure(L"Kroja_SplineStretchDistributor::stretchControlPoints", ToolkitStatus::kNothingHeld);
    return ToolkitStatus::kNothingHeld;
  }
  int degree = 3;
  bool rational = false, closed = false, periodic = false;
  ZcGePoint3dArray control;
  ZcArray<double> knots, weights;
  double controlTolerance = 0, knotTolerance = 0;
  int es = spline->getNurbsData(degree, rational, closed, periodic, control, knots, weights, controlTolerance,
                                knotTolerance);
  if (es == 0) es = spreadOverInner(before, control);
  if (es == 0) {
    // Only the control points differ from what was read; degree, knots and weights go back
    // unchanged.
    es = spline->setNurbsData(degree, rational, closed, periodic, control, knots, weights, controlTolerance,
                              knotTolerance);
  }
  spline->close();
  return es;
}
