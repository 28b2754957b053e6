// Layout_Label_dlg.cpp: opening on the template of the settings and inserting labels at picked points.
#include "plot/Layout_Label_dlg.h"

#include "module/LoadText.h"
#include "module/Product.h"
#include "plot/Kroja_Layout_Description.h"
#include "toolkit/ZWUserInput.h"

// Runs the layout label dialog: the grid holds the template, its texts and the scale, and OK asks
// for a point and inserts a label there.
Layout_Label_dlg::Layout_Label_dlg(CWnd* parent) : CZdUiDialog(IDD, parent) {}

BOOL Layout_Label_dlg::OnInitDialog() {
  CZdUiDialog::OnInitDialog();
  SetWindowText(kProductWord);
  SetDlgItemText(IDOK, LoadText(43149));
  SetDlgItemText(IDCANCEL, LoadText(43120));
  SetCommandHandler(IDOK, [this] { Insert(); });
  grid_.SubclassDlgItem(kGrid, this);
  grid_.SetUp();
  return TRUE;
}

void Layout_Label_dlg::Insert() {
  ZcGePoint3d point;
  BeginEditorCommand();
  const int result = GetPoint(nullptr, LoadText(43148), /*toWorld=*/true, point);
  // Completed before the result is looked at, so a cancelled pick also ends the editor command it
  // began.
  CompleteEditorCommand();
  if (result != RTNORM) return;
  Kroja_Layout_Description label(grid_.TemplatePath(), grid_.AttributePairs(), grid_.Scale());
  label.InsertAt(point);
}
