// Kroja_Corner_MultiJoin.cpp: the curves of one size between the corner's grade points, looked for among
// the members of the piece's size group only, and the join run on them.
#include "construction/Kroja_Corner_MultiJoin.h"

#include "construction/Kroja_Corner_Factory.h"
#include "construction/Kroja_Corner_Join_ExtendBothSeam.h"
#include "construction/PieceCurves.h"

namespace {

// A cut line lies off its grade points by the allowance width, 10 by default, so its square is far
// larger than that of an outline, which runs through them.
constexpr double kCutHalfSize = 25.0;
constexpr double kOutlineHalfSize = 1.0;

}  // namespace

// Collects the curves near each grade point, then takes the first one found in both lists. On any
// status other than 0 `id` is left as it was.
int Kroja_Corner_MultiJoin::Find(int g1, int g2, bool cut, ZcDbObjectId& id) const {
  if (!InRange(g1) || !InRange(g2)) return kNumberOutOfRange;
  const ZcDbObjectIdArray members = PieceMembers(pieceName, size.name);
  const CString layer = cut ? size.CutLayerName() : size.LayerName();
  const double halfSize = cut ? kCutHalfSize : kOutlineHalfSize;
  ZcDbObjectIdArray near[2];
  for (int i = 0; i < 2; ++i) {
    // FindGradePoint takes the number by reference and can fill it in, as Kroja_Cut::SetEdge uses
    // it, so it is given a copy.
    int number = i == 0 ? g1 : g2;
    ZcGePoint3d at;
    if (FindGradePoint(members, number, at)) near[i] = CurvesNear(members, layer, at, halfSize);
    // A grade point that the size does not have leaves the list empty too, so it gives the same
    // status as a point with no curve near it.
    if (near[i].isEmpty()) return kNoCurveNear;
  }
  for (const ZcDbObjectId& candidate : near[0]) {
    if (near[1].contains(candidate)) {
      id = candidate;
      return 0;
    }
  }
  return cut ? kNoCutLineBetween : kNoOutlineBetween;
}

int Kroja_Corner_MultiJoin::FindCut(int g1, int g2, ZcDbObjectId& id) const {
  return Find(g1, g2, /*cut=*/true, id);
}

int Kroja_Corner_MultiJoin::FindOutline(int g1, int g2, ZcDbObjectId& id) const {
  return Find(g1, g2, /*cut=*/false, id);
}

// `size` must be set before FindCurves, because Find reads the piece group and the layers from it.
// The ids are cleared so that a failed search cannot leave curves of the previous size in the
// join.
int Kroja_Corner_MultiJoin::JoinInSize(const Kroja_Size& inSize) {
  size = inSize;
  join->outline = join->first = join->second = ZcDbObjectId::kNull;
  if (const int rc = FindCurves(); rc != 0) return rc;
  return join->Join();
}

int Kroja_Corner_MultiJoin_ExtendCuts::FindCurves() {
  // All three are checked before the first search, so a bad second end gives 55 even when the
  // first cut line would not be found either.
  for (int g : {numbers.corner, numbers.firstEnd, numbers.secondEnd})
    if (!InRange(g)) return kNumberOutOfRange;
  if (const int rc = FindCut(numbers.corner, numbers.firstEnd, join->first); rc != 0) return rc;
  return FindCut(numbers.corner, numbers.secondEnd, join->second);
}

int Kroja_Corner_MultiJoin_ExtendOneSeam::FindCurves() {
  if (const int rc = FindCut(numbers.corner, numbers.firstEnd, join->first); rc != 0) return rc;
  if (const int rc = FindCut(numbers.corner, numbers.secondEnd, join->second); rc != 0) return rc;
  return FindOutline(numbers.corner, numbers.outlineEnd, join->outline);
}

int Kroja_Corner_MultiJoin_ExtendBothSeam::FindCurves() {
  if (const int rc = Kroja_Corner_MultiJoin_ExtendOneSeam::FindCurves(); rc != 0) return rc;
  // The second outline is the seam of the cut line that the outline is not the seam of.
  const int otherEnd = numbers.outlineEnd == numbers.firstEnd ? numbers.secondEnd : numbers.firstEnd;
  // The cast is unchecked and needs a join of the matching shape. With ends 2 and 4 and an outline
  // running to 2, the second outline is looked for towards 4.
  return FindOutline(numbers.corner, otherEnd, static_cast<Kroja_Corner_Join_ExtendBothSeam&>(*join).secondOutline);
}

// Takes over the join; for an unknown kind it is destroyed with the parameter. `kind` must be the
// one the join was made for.
std::unique_ptr<Kroja_Corner_MultiJoin> MakeCornerMultiJoin(int kind, std::unique_ptr<Kroja_Corner> join) {
  if (!join) return nullptr;
  switch (kind) {
    case CornerKind::kExtendBothCut: return std::make_unique<Kroja_Corner_MultiJoin_ExtendCuts>(std::move(join));
    case CornerKind::kExtendOneSeam: return std::make_unique<Kroja_Corner_MultiJoin_ExtendOneSeam>(std::move(join));
    case CornerKind::kExtendBothSeam: return std::make_unique<Kroja_Corner_MultiJoin_ExtendBothSeam>(std::move(join));
    case CornerKind::kSquare:
    case CornerKind::kAngle45: return std::make_unique<Kroja_Corner_MultiJoin_Angle>(std::move(join));
    case CornerKind::kByMirrors: return std::make_unique<Kroja_Corner_MultiJoin_ByMirrors>(std::move(join));
    default: return nullptr;
  }
}
