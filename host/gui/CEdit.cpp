// CEdit.cpp: editing behaviour of the edit control and its look.
#include "host/gui/CEdit.h"

#include <algorithm>
#include <cwctype>

#include "host/gui/CDC.h"

// A negative start collapses the selection at the caret, and an end that is negative or too large
// means the end of the text. With 5 characters, (0, -1) gives 0 to 5 and (3, 99) gives 3 to 5.
void CEdit::SetSel(int start, int end, BOOL) {
  const int length = GetWindowTextLength();
  if (start < 0) {
    anchor_ = caret_;
    return;
  }
  if (end < 0 || end > length) end = length;
  start = std::min(start, length);
  anchor_ = start;
  caret_ = end;
}

// The caret may stand before the anchor, as after SetSel(4, 1), so the two are put in order: 1 to
// 4.
void CEdit::GetSel(int& start, int& end) const {
  start = std::min(anchor_, caret_);
  end = std::max(anchor_, caret_);
}

DWORD CEdit::GetSel() const {
  int start = 0, end = 0;
  GetSel(start, end);
  return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
}

bool CEdit::Edit(int from, int to, const std::wstring& text) {
  std::wstring current = GetWindowTextString().str();
  from = std::clamp(from, 0, static_cast<int>(current.size()));
  to = std::clamp(to, from, static_cast<int>(current.size()));
  std::wstring inserted = text;
  // Room is the limit less the text that stays: limit 10, 8 characters and 2 of them replaced
  // leaves 10 - 6 = 4. The comparison comes first because the subtraction is unsigned and would
  // wrap for text already over the limit.
  const size_t room = limit_ > current.size() - (to - from) ? limit_ - (current.size() - (to - from)) : 0;
  if (inserted.size() > room) {
    inserted.resize(room);
    NotifyParent(EN_MAXTEXT);
  }
  // Nothing added and nothing removed: the text stays as it is, with no EN_UPDATE or EN_CHANGE.
  if (inserted.empty() && from == to) return false;
  current.replace(from, to - from, inserted);
  // Goes straight to the base class; CEdit's own WM_SETTEXT handling would put the caret back to 0
  // and send its own notifications.
  CWnd::DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(current.c_str()));
  anchor_ = caret_ = from + static_cast<int>(inserted.size());
  NotifyParent(EN_UPDATE);
  NotifyParent(EN_CHANGE);
  return true;
}

// Null text deletes the selection. The read-only style is tested in the key handlers, not here, so
// program code can still change a read-only box.
void CEdit::ReplaceSel(LPCTSTR text, BOOL) {
  int start = 0, end = 0;
  GetSel(start, end);
  Edit(start, end, text ? text : L"");
}

void CEdit::Clear() {
  int start = 0, end = 0;
  GetSel(start, end);
  if (start != end) Edit(start, end, L"");
}

// Zero stands for the largest limit. The limit is applied in Edit, so text set through WM_SETTEXT
// is not cut.
void CEdit::SetLimitText(UINT max) { limit_ = max == 0 ? 0x7FFFFFFE : max; }

BOOL CEdit::SetReadOnly(BOOL readOnly) {
  ModifyStyle(readOnly ? 0 : ES_READONLY, readOnly ? ES_READONLY : 0);
  return TRUE;
}

LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT: {
      const LRESULT done = CWnd::DefWindowProc(message, wParam, lParam);
      anchor_ = caret_ = 0;
      // Setting the whole text notifies the parent for a single-line box; a multi-line one stays
      // silent.
      if (!(GetStyle() & ES_MULTILINE)) {
        NotifyParent(EN_UPDATE);
        NotifyParent(EN_CHANGE);
      }
      return done;
    }
    case EM_SETSEL: SetSel(static_cast<int>(wParam), static_cast<int>(lParam)); return 0;
    case EM_GETSEL: return static_cast<LRESULT>(GetSel());
    case EM_REPLACESEL: ReplaceSel(reinterpret_cast<LPCTSTR>(lParam)); return 0;
    case EM_LIMITTEXT: SetLimitText(static_cast<UINT>(wParam)); return 0;
    default: return CWnd::DefWindowProc(message, wParam, lParam);
  }
}

void CEdit::OnKeyDown(UINT ch, UINT, UINT) {
  const int length = GetWindowTextLength();
  int start = 0, end = 0;
  GetSel(start, end);
  switch (ch) {
    // With a selection, an arrow moves to that side of it and no further: from 2-5, Left gives 2
    // and Right gives 5.
    case VK_LEFT: anchor_ = caret_ = start != end ? start : std::max(0, caret_ - 1); break;
    case VK_RIGHT: anchor_ = caret_ = start != end ? end : std::min(length, caret_ + 1); break;
    case VK_HOME: anchor_ = caret_ = 0; break;
    case VK_END: anchor_ = caret_ = length; break;
    case VK_DELETE:
      if (IsReadOnly()) break;
      if (start != end) Edit(start, end, L"");
      else if (caret_ < length) Edit(caret_, caret_ + 1, L"");
      break;
    default: break;
  }
}

void CEdit::OnChar(UINT ch, UINT, UINT) {
  if (IsReadOnly()) return;
  int start = 0, end = 0;
  GetSel(start, end);
  if (ch == VK_BACK) {
    if (start != end) Edit(start, end, L"");
    else if (caret_ > 0) Edit(caret_ - 1, caret_, L"");
    return;
  }
  if (ch == VK_RETURN) {
    if ((GetStyle() & ES_MULTILINE) && (GetStyle() & ES_WANTRETURN)) Edit(start, end, L"\r\n");
    return;
  }
  // Backspace and Enter were dealt with above; the other control characters are dropped so that
  // they do not end up in the text.
  if (ch < 0x20) return;
  if ((GetStyle() & ES_NUMBER) && !std::iswdigit(static_cast<wint_t>(ch))) return;
  Edit(start, end, std::wstring(1, static_cast<wchar_t>(ch)));
}

void CEdit::OnLButtonDown(UINT, CPoint) {
  SetFocus();
  // The caret goes to the end of the text wherever the click lands.
  anchor_ = caret_ = GetWindowTextLength();
}

void CEdit::OnSetFocus(CWnd*) { NotifyParent(EN_SETFOCUS); }
void CEdit::OnKillFocus(CWnd*) { NotifyParent(EN_KILLFOCUS); }

UINT CEdit::OnGetDlgCode() {
  // DLGC_HASSETSEL makes GotoDlgCtrl select the text on arrival. The flag added for multi-line
  // boxes makes IsDialogMessage leave them Tab, Enter and Esc.
  UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  if (GetStyle() & ES_MULTILINE) code |= DLGC_WANTALLKEYS;
  return code;
}

void CEdit::DescribeState(std::wstring& out, const std::wstring&) const {
  out += L" \"" + GetWindowTextString().str() + L"\"";
  int start = 0, end = 0;
  GetSel(start, end);
  if (start != end) out += L" sel " + std::to_wstring(start) + L"-" + std::to_wstring(end);
  if (IsReadOnly()) out += L" (read-only)";
}

void CEdit::DrawHeadless(CDC& dc) {
  CRect r;
  GetClientRect(&r);
  dc.SetTextColor(RGB(0, 0, 0));
  dc.SetBkColor(RGB(255, 255, 255));
  dc.SetBkMode(OPAQUE);
  // The defaults are set first so that the answer to this request can replace them. A returned
  // brush fills the box; without one, transparent mode leaves the background unpainted.
  HBRUSH brush = RequestColours(dc, WM_CTLCOLOREDIT);
  if (brush) dc.FillRect(&r, CBrush::FromHandle(brush));
  else if (dc.GetBkMode() != TRANSPARENT) dc.FillSolidRect(&r, IsReadOnly() ? RGB(240, 240, 240) : dc.GetBkColor());
  CBrush frame(RGB(122, 122, 122));
  dc.FrameRect(&r, &frame);
  CString text;
  GetWindowText(text);
  if (GetStyle() & ES_PASSWORD) text = CString(L'*', text.GetLength());
  CRect inner = r;
  inner.DeflateRect(2, 1);
  dc.DrawText(text, &inner, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}
