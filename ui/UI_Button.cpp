// UI_Button.cpp: the in-cell check box's click and focus loss.
#include "ui/UI_Button.h"

#include "ui/DataGridMessages.h"

int UI_CheckBox::OnCreate(LPCREATESTRUCT createStruct) {
  if (UI_Button::OnCreate(createStruct) == -1) return -1;
  owner_.DefaultTo(GetParent());
  return 0;
}

void UI_CheckBox::OnKillFocus(CWnd* newWnd) {
  UI_Button::OnKillFocus(newWnd);
  if (notified_ || !owner_.IsLive()) return;
  notified_ = true;
  owner_.Send(DataGridMsg().checkKill, 0);
}

BOOL UI_CheckBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    SetCheck(GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    OnClicked();
    return FALSE;  // the owner may listen to clicks too
  }
  return UI_Button::OnChildNotify(message, wParam, lParam, result);
}
