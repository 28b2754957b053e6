// Drawing_Selector.cpp: opening on the start path, and what OK hands back.
#include "ui/Drawing_Selector.h"

#include "host/gui/CDataExchange.h"
#include "toolkit/NumberText.h"

// Shows a folder of drawings beside a text box, and keeps the chosen path and typed text in
// members so that callers can read them after the dialog has closed.
Drawing_Selector::Drawing_Selector(const CString& startPath, const CString& valueText, CWnd* parent)
    : CZdUiDialog(IDD, parent), valueText_(valueText), startPath_(startPath) {}

BOOL Drawing_Selector::OnInitDialog() {
  CZdUiDialog::OnInitDialog();
  browser_.SubclassDlgItem(kBrowser, this);
  browser_.ShowFolder(startPath_, UI_DwgListCtrl::kDrawingExtension);
  browser_.Arrange(LVA_DEFAULT);
  browser_.SelectPath(startPath_);
  SetWindowText(L"");
  UpdateData(FALSE);
  return TRUE;
}

void Drawing_Selector::DoDataExchange(CDataExchange* dx) {
  CZdUiDialog::DoDataExchange(dx);
  DDX_Text(dx, kValue, valueText_);
}

void Drawing_Selector::OnOK() {
  // Text and selection are copied before EndDialog, while the controls still exist; Value() later
  // parses the copied text.
  UpdateData(TRUE);
  selectedPath_ = browser_.SelectedPath();
  EndDialog(IDOK);
}

double Drawing_Selector::Value() const {
  double value = 1.0;
  if (!ParseReal(valueText_, value)) return 1.0;
  return value;
}
