// Kroja_Corner_MultiJoin_Cmd.cpp: picking a corner once and closing it in every size of its piece.
#include "construction/Kroja_Corner_MultiJoin_Cmd.h"

#include "construction/Kroja_Corner_Factory.h"
#include "construction/Kroja_Form.h"
#include "construction/Kroja_Part.h"
#include "construction/PieceCurves.h"
#include "grading/Kroja_Sizes_ZW.h"
#include "toolkit/Extents.h"
#include "toolkit/HostStateGuards.h"
#include "toolkit/PreparedCommands.h"

namespace {

constexpr const wchar_t* kViewName = L"Kroja_Corner_Join_Cmd";
constexpr double kPieceMargin = 10.0;

// The piece in view: all its groups with a margin.
void ZoomToPiece(const CString& piece, const Kroja_Sizes_ZW& sizes) {
  ZcDbExtents box;
  Kroja_Form(piece, Kroja_Form::kBaseSizeName).Extents(box);
  for (const Kroja_Size& size : sizes.sizes) Kroja_Form(piece, size.name).Extents(box);
  if (!box.isValid()) return;
  GrowExtents(box, kPieceMargin);
  ZoomWindowWorld(box.minPoint(), box.maxPoint());
}

// One curve picked for two roles: said before any size is searched for the corner's curves.
bool OneCurvePickedTwice(const Kroja_Corner& join) {
  if (join.first == join.second) return true;
  return !join.outline.isNull() && join.Validate() == Kroja_Corner::kSameCurves;
}

}  // namespace

int Kroja_Corner_MultiJoin_Cmd::Pick() {
  if (const int rc = single->Pick(); rc != 0) return rc;
  return TakeCorner();
}

int Kroja_Corner_MultiJoin_Cmd::TakeCorner() {
  if (OneCurvePickedTwice(*single->join)) return Kroja_Corner::kSameCurves;
  CornerGradePoints numbers;
  if (const int rc = single->join->CornerNumbers(numbers); rc != 0) return rc;
  Kroja_Form form;
  if (form.FromEntity(single->join->first) != 0) return kNoPiece;
  // The numbers are checked against the piece's own grade points, not the whole drawing's, so that the
  // work stays the piece's however large the drawing is: every number the corner can use is one of them.
  const int next = LargestGradePoint(PieceMembers(form.pieceName, form.sizeName)) + 1;
  for (int g : {numbers.corner, numbers.firstEnd, numbers.secondEnd})
    if (g < 1 || g >= next) return Kroja_Corner_MultiJoin::kNumberOutOfRange;
  multi = MakeCornerMultiJoin(kind, std::move(single->join));
  if (!multi) return kNoPiece;
  multi->numbers = numbers;
  multi->nextNumber = next;
  multi->pieceName = form.pieceName;
  return 0;
}

int Kroja_Corner_MultiJoin_Cmd::Run() {
  if (!multi) return kNoPiece;
  PickStyle groups(0);
  SaveView(kViewName);
  const Kroja_Part_Drawer piece(multi->pieceName);
  if (multi->pieceName.IsEmpty() || piece.count < 1) {
    RestoreView(kViewName);
    return kNoPiece;
  }
  Kroja_Sizes_ZW sizes;
  sizes.Load();
  ZoomToPiece(multi->pieceName, sizes);
  int rc = 0;
  for (const Kroja_Size& size : sizes.sizes)
    if ((rc = multi->JoinInSize(size)) != 0) break;
  RestoreView(kViewName);
  return rc;
}

std::unique_ptr<Kroja_Corner_MultiJoin_Cmd> MakeCornerMultiJoinCmd(int kind) {
  std::unique_ptr<Kroja_Corner_Join_Cmd> single = MakeCornerJoinCmd(kind);
  if (!single) return nullptr;
  switch (kind) {
    case CornerKind::kExtendBothCut: return std::make_unique<Kroja_Corner_MultiJoin_ExtendCuts_Cmd>(kind, std::move(single));
    case CornerKind::kExtendOneSeam:
      return std::make_unique<Kroja_Corner_MultiJoin_ExtendOneSeam_Cmd>(kind, std::move(single));
    case CornerKind::kExtendBothSeam:
      return std::make_unique<Kroja_Corner_MultiJoin_ExtendBothSeam_Cmd>(kind, std::move(single));
    case CornerKind::kByMirrors: return std::make_unique<Kroja_Corner_MultiJoin_ByMirrors_Cmd>(kind, std::move(single));
    default: return std::make_unique<Kroja_Corner_MultiJoin_Angle_Cmd>(kind, std::move(single));
  }
}
