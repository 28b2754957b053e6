// Kroja_SplineStretchDistributor.h: stretching a spline whose inner points follow the moved end — each
// fit or control point moves by a share of the move that grows along the spline towards the grade point.
#pragma once

#include <memory>

#include "grading/SplineStretcher.h"
#include "host/db/ZcDbSpline.h"

class Kroja_SplineStretchDistributor : public SplineStretcher {
 public:
  int stretch(const ZcDbObjectId& id) override;

  double moveLength = 0;
  double splineLength = 0;

 private:
  // The shares are measured along the spline as it was before its ends moved, where the from-point
  // still lies on it.
  int stretchFitPoints(const ZcDbSpline& before);
  int stretchControlPoints(const ZcDbSpline& before);
  // The share of the move for the point: 1 at the from-point, falling linearly to 0 at both ends.
  int shareOf(const ZcDbSpline& before, const ZcGePoint3d& point, double& share) const;
  // Moves the inner points (all but the first and the last) by their shares.
  int spreadOverInner(const ZcDbSpline& before, ZcGePoint3dArray& points) const;

  double distanceAtFrom_ = 0;
};
