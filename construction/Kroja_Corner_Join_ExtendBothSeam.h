// Kroja_Corner_Join_ExtendBothSeam.h: the corner where each cut line runs on to the seam line of the other
// edge and a line closes the gap between their ends.
#pragma once

#include "construction/Kroja_Corner.h"

class Kroja_Corner_Join_ExtendBothSeam : public Kroja_Corner {
 public:
  // Also 16 unless the second outline is valid, 4 when it is one of the other curves.
  int Validate() const override;
  // A and B swapped when the outline runs to A's other end: the outline is the seam B was offset from.
  void Normalise() override;
  int Join() override;

  ZcDbObjectId secondOutline;
};
