// Kroja_Corner_Join_ExtendOneSeam.h: the corner where A runs on to the outline, B stops at the foot from
// the outline's end, and a line closes the gap between them.
#pragma once

#include "construction/Kroja_Corner.h"

class Kroja_Corner_Join_ExtendOneSeam : public Kroja_Corner {
 public:
  int Join() override;
};
