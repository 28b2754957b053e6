// UI_Edit.cpp: the in-cell text editor's creation, colours, messages and keys.
#include "ui/UI_Edit.h"

#include "ui/DataGridMessages.h"

// Runs a text edit placed over a grid cell and tells its owner when editing ends. On creation it
// settles the owner, borrows its font and selects the initial text. Keys are caught in
// PreTranslateMessage and pass through OnEditorKey; Enter sends the same message as losing focus,
// Esc a different one. The owner then reads the result through ValueText.
UI_Edit::UI_Edit(CWnd* owner, const CString& initialText) : initialText_(initialText) { owner_.Set(owner); }

void UI_Edit::SetBackgroundColour(COLORREF colour) {
  backgroundColour_ = colour;
  if (colour != kTransparent) brush_.CreateSolidBrush(colour);
}

int UI_Edit::OnCreate(LPCREATESTRUCT createStruct) {
  if (CEdit::OnCreate(createStruct) == -1) return -1;
  owner_.DefaultTo(GetParent());
  if (CWnd* owner = owner_.Get()) SetFont(owner->GetFont());
  SetWindowText(initialText_);
  SetSel(0, -1);
  return 0;
}

void UI_Edit::OnKillFocus(CWnd* newWnd) {
  CEdit::OnKillFocus(newWnd);
  Notify(DataGridMsg().editKillFocus, OwnId());
}

void UI_Edit::OnDestroy() {
  if (GetCapture() == this) ReleaseCapture();
  CEdit::OnDestroy();
}

BOOL UI_Edit::PreTranslateMessage(MSG* msg) {
  // A key handled here is neither translated nor dispatched, so Enter and Esc produce no character
  // and do not reach a dialog's default handling.
  if (msg->message == WM_KEYDOWN && msg->hwnd == m_hWnd && OnEditorKey(static_cast<UINT>(msg->wParam)))
    return TRUE;
  return CEdit::PreTranslateMessage(msg);
}

bool UI_Edit::OnEditorKey(UINT key) {
  switch (key) {
    case VK_RETURN: Notify(DataGridMsg().editKillFocus, OwnId()); return true;
    case VK_ESCAPE: Notify(DataGridMsg().editEscape, OwnId()); return true;
    case VK_LEFT: return MoveCaretLeft();
    case VK_RIGHT: return MoveCaretRight();
    case VK_DELETE: return DeleteForward();
    default: return false;
  }
}

bool UI_Edit::MoveCaretLeft() {
  int start = 0, end = 0;
  GetSel(start, end);
  if (end <= 0) return false;
  // A selection collapses to one place left of its start: 2 to 5 gives 1, and 0 to 4 gives 0.
  const int caret = start > 0 ? start - 1 : 0;
  SetSel(caret, caret);
  return true;
}

bool UI_Edit::MoveCaretRight() {
  int start = 0, end = 0;
  GetSel(start, end);
  if (start >= GetWindowTextLength()) return false;
  // Counts from the selection's end: with five characters, 1 to 3 gives 4, and 0 to 5 stays at 5.
  const int caret = end < GetWindowTextLength() ? end + 1 : end;
  SetSel(caret, caret);
  return true;
}

bool UI_Edit::DeleteForward() {
  int start = 0, end = 0;
  GetSel(start, end);
  if (start == end) {
    if (start >= GetWindowTextLength()) return true;  // nothing right of the caret
    // With no selection, the character to the right is selected so that ReplaceSel removes it:
    // abcd with the caret at 1 becomes acd.
    SetSel(start, start + 1);
  }
  ReplaceSel(L"");
  SetSel(start, start);
  return true;
}

HBRUSH UI_Edit::CtlColor(CDC* dc, UINT) {
  dc->SetTextColor(textColour_);
  if (backgroundColour_ == kTransparent) {
    dc->SetBkMode(TRANSPARENT);
    return *CBrush::Stock(NULL_BRUSH);
  }
  dc->SetBkColor(backgroundColour_);
  return brush_;
}

BOOL UI_Edit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && GetParent()) {
    // The parent repaints what lies under the edit, so a transparent edit shows no stale text.
    CRect area;
    GetWindowRect(&area);
    GetParent()->ScreenToClient(&area);
    // Leaves the outermost pixel on each side out of the repaint.
    area.DeflateRect(1, 1);
    GetParent()->InvalidateRect(&area);
  }
  return CEdit::OnChildNotify(message, wParam, lParam, result);
}
