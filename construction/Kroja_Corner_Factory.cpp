// Kroja_Corner_Factory.cpp: the corner shape of each kind.
#include "construction/Kroja_Corner_Factory.h"

#include "construction/Kroja_Corner_Join_Angle.h"
#include "construction/Kroja_Corner_Join_ByMirrors.h"
#include "construction/Kroja_Corner_Join_ExtendBothCut.h"
#include "construction/Kroja_Corner_Join_ExtendBothSeam.h"
#include "construction/Kroja_Corner_Join_ExtendOneSeam.h"

// Maps a corner kind to a newly allocated join that the caller owns; its curves are not set here
// and must be filled in before Join runs. Kinds 3 and 4 share one class and differ only in the
// angle passed, 90 or 45 degrees. Any number outside 0 to 5 gives null, which callers have to test
// for.
std::unique_ptr<Kroja_Corner> MakeCornerJoin(int kind) {
  switch (kind) {
    case CornerKind::kExtendBothCut: return std::make_unique<Kroja_Corner_Join_ExtendBothCut>();
    case CornerKind::kExtendOneSeam: return std::make_unique<Kroja_Corner_Join_ExtendOneSeam>();
    case CornerKind::kExtendBothSeam: return std::make_unique<Kroja_Corner_Join_ExtendBothSeam>();
    case CornerKind::kSquare: return std::make_unique<Kroja_Corner_Join_Angle>(90);
    case CornerKind::kAngle45: return std::make_unique<Kroja_Corner_Join_Angle>(45);
    case CornerKind::kByMirrors: return std::make_unique<Kroja_Corner_Join_ByMirrors>();
    default: return nullptr;
  }
}
