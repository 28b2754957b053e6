// UI_Combo.cpp: the in-cell drop-down's creation and its one message.
#include "ui/UI_Combo.h"

#include "ui/DataGridMessages.h"

// Runs an in-cell drop-down that reports to its owner at most once. Creation stores the owner and
// font, then shows the text; later Enter, Tab or Esc is caught before the control sees it.
UI_Combo::UI_Combo(CWnd* owner, const CString& initialText) : initialText_(initialText) { owner_.Set(owner); }

BOOL UI_Combo::CreateCombo(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!Create(style, rect, parent, id)) return FALSE;
  SetWindowText(initialText_);
  return TRUE;
}

int UI_Combo::OnCreate(LPCREATESTRUCT createStruct) {
  if (CComboBox::OnCreate(createStruct) == -1) return -1;
  owner_.DefaultTo(GetParent());
  if (CWnd* owner = owner_.Get()) SetFont(owner->GetFont());
  return 0;
}

BOOL UI_Combo::PreTranslateMessage(MSG* msg) {
  if ((msg->message == WM_KEYDOWN || msg->message == WM_CHAR) && msg->hwnd == m_hWnd) {
    const auto key = static_cast<UINT>(msg->wParam);
    if (key == VK_RETURN || key == VK_TAB) {
      // The key is swallowed even when NotifyOnce sends nothing, so it never reaches the list or
      // dialog navigation.
      NotifyOnce(DataGridMsg().comboKillFocus, 0);
      return TRUE;
    }
    if (key == VK_ESCAPE) {
      NotifyOnce(DataGridMsg().comboEscape, 0);
      return TRUE;
    }
  }
  return CComboBox::PreTranslateMessage(msg);
}

void UI_Combo::NotifyOnce(UINT message, WPARAM wParam) {
  if (notified_ || !owner_.IsLive()) return;
  // Set before sending, so messages triggered by the owner's handler stay silent.
  notified_ = true;
  owner_.Send(message, wParam);
}
