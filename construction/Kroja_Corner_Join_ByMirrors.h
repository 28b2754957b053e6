// Kroja_Corner_Join_ByMirrors.h: the corner of a folded allowance (a hem): A runs on to the outline, and B
// stops where it meets A mirrored about the outline, or that image mirrored again square to the outline.
#pragma once

#include <memory>

#include "construction/Kroja_Corner.h"
#include "host/db/ZcDbCurve.h"

class Kroja_Corner_Join_ByMirrors : public Kroja_Corner {
 public:
  // 16 unless the outline, A and B are valid; 551 when A does not meet the outline or B neither image.
  int Join() override;

  // Which image B stops at: 1 the one farther from the outline's far vertex, 0 the nearer one.
  int mirrorChoice = 1;
};

// The image of the curve in the line through a and b, outside the drawing; null when it is no curve.
std::unique_ptr<ZcDbCurve> MirroredCopy(const ZcDbCurve& curve, const ZcGePoint3d& a, const ZcGePoint3d& b);
