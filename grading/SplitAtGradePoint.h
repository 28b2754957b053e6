// SplitAtGradePoint.h: cutting a curve in two at a new grade point, so that the point lies on curve ends
// and can be graded like any other.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "host/ge/ZcGePoint3d.h"

// A curve farther than this from the point does not pass through it.
constexpr double kSplitOnCurveTolerance = 1e-7;

// Splits the curve at the point when it passes through it (or when its closest point cannot be found):
// the parts join model space with the curve's properties and the curve is erased. Nothing happens when
// the point is off the curve, at one of its ends, or the split fails; `parts` is then empty. 0 or the
// status of adding the parts.
int SplitAtGradePoint(const ZcDbObjectId& curve, const ZcGePoint3d& at, ZcDbObjectIdArray& parts);
