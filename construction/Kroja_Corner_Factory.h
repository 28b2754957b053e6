// Kroja_Corner_Factory.h: the join factory — the corner shape of a kind, 0 to 5 (the keywords "1" to "6"
// of the corner prompt).
#pragma once

#include <memory>

#include "construction/Kroja_Corner.h"

// Kinds of corner shape.
namespace CornerKind {
constexpr int kExtendBothCut = 0;
constexpr int kExtendOneSeam = 1;
constexpr int kExtendBothSeam = 2;
constexpr int kSquare = 3;
constexpr int kAngle45 = 4;
constexpr int kByMirrors = 5;
constexpr int kCount = 6;
}  // namespace CornerKind

// The join of the kind; none for a number outside 0 .. 5.
std::unique_ptr<Kroja_Corner> MakeCornerJoin(int kind);
