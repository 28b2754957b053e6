// LengthCalculator.h: lengths of curves by id — one curve (circles and ellipses by formula) and the sum
// over a list.
#pragma once

#include "host/db/ZcDbObjectId.h"

class LengthCalculator {
 public:
  virtual ~LengthCalculator() = default;
};

// 0 for an entity that is not a curve.
double CurveLength(const ZcDbObjectId& id);
double TotalLength(const ZcDbObjectIdArray& ids);
