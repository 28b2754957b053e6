// Kroja_SizePoints_dlg.cpp: picking the point to show and copying its grading.
#include "grading/Kroja_SizePoints_dlg.h"

#include "grading/GradePointsAt.h"
#include "module/LoadText.h"
#include "module/Product.h"
#include "toolkit/ZWUserInput.h"

namespace {

// The copy buttons and what each does with x and with y.
const struct {
  UINT id;
  // One AxisCode per axis, handed to CopyTo: a mirrored x with an unchanged y turns the move (3,
  // 2) into (-3, 2).
  int x, y;
} kCopyButtons[] = {
    {8019, Kroja_SizePoints_dlg::kUnchanged, Kroja_SizePoints_dlg::kUnchanged},
    {8024, Kroja_SizePoints_dlg::kMirrored, Kroja_SizePoints_dlg::kMirrored},
    {8025, Kroja_SizePoints_dlg::kMirrored, Kroja_SizePoints_dlg::kUnchanged},
    {8026, Kroja_SizePoints_dlg::kUnchanged, Kroja_SizePoints_dlg::kMirrored},
    {8020, Kroja_SizePoints_dlg::kUnchanged, Kroja_SizePoints_dlg::kNotApplied},
    {8023, Kroja_SizePoints_dlg::kNotApplied, Kroja_SizePoints_dlg::kUnchanged},
    {8022, Kroja_SizePoints_dlg::kMirrored, Kroja_SizePoints_dlg::kNotApplied},
    {8021, Kroja_SizePoints_dlg::kNotApplied, Kroja_SizePoints_dlg::kMirrored},
};

// Mirroring only changes the sign and leaving an axis out only clears its flag; kUnchanged matches
// neither test, so both stay as read from the list.
void ApplyCode(int code, bool& apply, double& value) {
  if (code == Kroja_SizePoints_dlg::kMirrored) value = -value;
  if (code == Kroja_SizePoints_dlg::kNotApplied) apply = false;
}

}  // namespace

Kroja_SizePoints_dlg::Kroja_SizePoints_dlg(CWnd* parent) : CZdUiDialog(IDD, parent) {}

BOOL Kroja_SizePoints_dlg::OnInitDialog() {
  CZdUiDialog::OnInitDialog();
  SetWindowText(CString(kProductWord) + LoadText(40125));
  SetDlgItemText(kClose, LoadText(40306));
  SetCommandHandler(kPick, [this] { PickPoint(); });
  SetCommandHandler(kClose, [this] { EndDialog(kClosed); });
  // `button` is captured by value, so each handler holds its own pair of codes.
  for (const auto& button : kCopyButtons) SetCommandHandler(button.id, [this, button] { CopyTo(button.x, button.y); });
  // The list must be attached to its window before Fill, which takes the column widths from the
  // client area.
  list_.SubclassDlgItem(kList, this);
  list_.Fill();
  return TRUE;
}

bool Kroja_SizePoints_dlg::AskPoint(ZcGePoint3d& point) {
  BeginEditorCommand();
  // The result is kept until CompleteEditorCommand has run, so the command is completed for a
  // cancelled point as well.
  const int result = GetPoint(nullptr, LoadText(40118) + LoadText(40119), /*toWorld=*/true, point);
  CompleteEditorCommand();
  return result == RTNORM;
}

void Kroja_SizePoints_dlg::PickPoint() {
  ZcGePoint3d point;
  if (!AskPoint(point)) return;
  GradePointLists lists;
  if (FindGradePointsAt(point, lists) != 0 || lists.empty()) return;
  list_.Show(*lists.front());
}

void Kroja_SizePoints_dlg::CopyTo(int xCode, int yCode) {
  ZcGePoint3d point;
  if (!AskPoint(point)) return;
  // The moves are a copy of the rows, so mirroring does not alter the numbers shown in the list.
  // The codes are applied once, before the loop over the found points; inside it, a second point
  // would get the mirrored values mirrored back.
  std::vector<GradeMoveRow> moves = list_.Moves();
  for (GradeMoveRow& move : moves) {
    ApplyCode(xCode, move.applyX, move.dx);
    ApplyCode(yCode, move.applyY, move.dy);
  }
  GradePointLists lists;
  if (FindGradePointsAt(point, lists) != 0) return;
  for (const auto& copies : lists) {
    if (!copies) break;
    ApplyMoves(*copies, moves);
  }
}
