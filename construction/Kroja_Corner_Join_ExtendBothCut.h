// Kroja_Corner_Join_ExtendBothCut.h: the corner where both cut lines run on to their crossing (extended or
// trimmed there, the longer piece of each kept); no connecting line. The seam allowance joins with it.
#pragma once

#include "construction/Kroja_Corner.h"

class Kroja_Corner_Join_ExtendBothCut : public Kroja_Corner {
 public:
  static constexpr int kSameCutLine = 127;

  // 16 unless A and B are valid, 127 when they are one curve, 551 when they do not meet; A and B may be
  // replaced by their kept pieces.
  int Join() override;
};
