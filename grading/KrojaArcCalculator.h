// KrojaArcCalculator.h: the arc calculator of grading, whose middle is the point of the circle opposite
// the arc's middle: an arc rebuilt through it keeps close to its old circle however far one end moves.
#pragma once

#include "toolkit/ArcCalculator.h"

class KrojaArcCalculator : public ArcCalculator {
 public:
  double MiddleAngle() override;
};
