// Kroja_Corner_Join_Angle.h: the corner where A runs on to the outline and a line from there closes on B,
// square to B (90) or turned from square by the angle in degrees (45).
#pragma once

#include "construction/Kroja_Corner.h"

class Kroja_Corner_Join_Angle : public Kroja_Corner {
 public:
  explicit Kroja_Corner_Join_Angle(double angle) : angle(angle) {}
  int Join() override;

  double angle;  // degrees
};
