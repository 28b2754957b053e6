// SplineStretcher.h: stretching a spline — the fit point (or, without fit data, the control point) of each
// end that lies at the from-point moves with it.
#pragma once

#include "grading/Stretch.h"

class ZcDbSpline;

class SplineStretcher : public Stretch {
 public:
  // The host's status of opening the id as a spline for write, else 0.
  int stretch(const ZcDbObjectId& id) override;

  ZcDbObjectId splineId;

 private:
  static int moveEnd(ZcDbSpline* spline, bool last, const ZcGeVector3d& move);
};
