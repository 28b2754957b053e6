// UI_DG_E_Numeric.cpp: the number editor's focus loss and value.
#include "ui/UI_DG_E_Numeric.h"

#include "toolkit/NumberText.h"

void UI_DG_E_Numeric::OnKillFocus(CWnd* newWnd) {
  if (IsNumericText(GetWindowTextString())) {
    UI_Edit::OnKillFocus(newWnd);
    return;
  }
  CEdit::OnKillFocus(newWnd);  // the owner hears nothing of a refused text
  SetWindowText(InitialText());
}

CString UI_DG_E_Numeric::ValueText() const {
  const CString text = GetWindowTextString();
  if (text.IsEmpty()) return L"0.000";
  return IsNumericText(text) ? text : InitialText();
}
