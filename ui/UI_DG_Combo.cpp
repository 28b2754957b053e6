// UI_DG_Combo.cpp: the grid drop-down's activation message.
#include "ui/UI_DG_Combo.h"

#include "ui/DataGridMessages.h"

void UI_DG_Combo::OnSetFocus(CWnd* oldWnd) {
  UI_Combo::OnSetFocus(oldWnd);
  NotifyOnce(DataGridMsg().itemActivated, static_cast<WPARAM>(GetDlgCtrlID()));
}
