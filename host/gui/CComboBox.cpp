// CComboBox.cpp: items, selection, the drop-down list and the keyboard of the combo box.
#include "host/gui/CComboBox.h"

#include <algorithm>

#include "host/gui/CDC.h"
#include "host/gui/ZcGuiPrompt.h"

// With CBS_SORT the item goes before the first one whose lower-case text is greater, so equal
// texts keep their order of arrival. Adding "Circle" to "Arc", "line" returns 1. Without the style
// it goes to the end.
int CComboBox::AddString(LPCTSTR text) {
  const std::wstring t = text ? text : L"";
  if (GetStyle() & CBS_SORT) {
    const std::wstring key = ZcGuiLower(t);
    auto at = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return ZcGuiLower(i.text) > key; });
    return InsertString(static_cast<int>(at - items_.begin()), text);
  }
  items_.push_back({t, 0});
  return GetCount() - 1;
}

int CComboBox::InsertString(int index, LPCTSTR text) {
  // An index out of range, such as -1, means append.
  if (index < 0 || index > GetCount()) index = GetCount();
  items_.insert(items_.begin() + index, Item{text ? text : L"", 0});
  // The same item stays selected: with selection 2, inserting at 2 moves it to 3. No selection
  // (-1) is never shifted, since index is at least 0 here.
  if (selection_ >= index) ++selection_;
  return index;
}

int CComboBox::DeleteString(UINT index) {
  // The index is unsigned, so a caller's -1 arrives as a huge number and is refused here.
  if (index >= items_.size()) return CB_ERR;
  items_.erase(items_.begin() + index);
  // Deleting the selected item clears the selection but leaves the window text alone. Deleting an
  // earlier one shifts it: selection 3 becomes 2 after deleting item 1.
  if (selection_ == static_cast<int>(index)) selection_ = -1;
  else if (selection_ > static_cast<int>(index)) --selection_;
  return GetCount();
}

// Takes over items, selection and minimum row count. The open state, text limit and edit selection
// of this box stay its own.
void CComboBox::CopyKindState(const CWnd& from) {
  if (const auto* combo = dynamic_cast<const CComboBox*>(&from)) {
    items_ = combo->items_;
    selection_ = combo->selection_;
    minVisible_ = combo->minVisible_;
  }
}

void CComboBox::ResetContent() {
  items_.clear();
  selection_ = -1;
  // A drop-down list shows only the text of its selection, so that goes too. A box with an edit
  // field keeps what was typed.
  if (IsDropDownList()) CWnd::DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
}

// Sets the text through the base class and sends no notification. selection_ must be -1 or a valid
// index.
void CComboBox::ShowSelectionText() {
  const wchar_t* text = selection_ >= 0 ? items_[selection_].text.c_str() : L"";
  CWnd::DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// Sends no CBN_SELCHANGE: the methods acting for the user send it themselves. Clearing with -1
// also returns CB_ERR, so that result alone does not mean failure.
int CComboBox::SetCurSel(int index) {
  if (index == -1) {  // clears the selection and the text
    selection_ = -1;
    ShowSelectionText();
    return CB_ERR;
  }
  if (index < -1 || index >= GetCount()) return CB_ERR;  // the selection stays
  selection_ = index;
  ShowSelectionText();
  return index;
}

// The returned length excludes the terminator, so the buffer needs one character more. A null
// buffer just asks for the length.
int CComboBox::GetLBText(int index, LPTSTR buffer) const {
  if (index < 0 || index >= GetCount()) return CB_ERR;
  if (buffer) std::wcscpy(buffer, items_[index].text.c_str());
  return static_cast<int>(items_[index].text.size());
}

void CComboBox::GetLBText(int index, CString& text) const {
  text = index >= 0 && index < GetCount() ? CString(items_[index].text) : CString();
}

int CComboBox::GetLBTextLen(int index) const {
  return index >= 0 && index < GetCount() ? static_cast<int>(items_[index].text.size()) : CB_ERR;
}

int CComboBox::FindString(int startAfter, LPCTSTR prefix) const {
  const std::wstring key = ZcGuiLower(prefix ? prefix : L"");
  for (int n = 0; n < GetCount(); ++n) {
    // The search starts behind startAfter and wraps round: with 4 items and startAfter 2 the order
    // is 3, 0, 1, 2. Passing -1 starts at item 0. An empty list never enters the loop, so there is
    // no division by zero.
    const int i = (startAfter + 1 + n) % GetCount();
    if (ZcGuiLower(items_[i].text).starts_with(key)) return i;
  }
  return CB_ERR;
}

int CComboBox::FindStringExact(int startAfter, LPCTSTR text) const {
  const std::wstring key = ZcGuiLower(text ? text : L"");
  for (int n = 0; n < GetCount(); ++n) {
    const int i = (startAfter + 1 + n) % GetCount();
    // Case is ignored as in FindString, but the whole text must match.
    if (ZcGuiLower(items_[i].text) == key) return i;
  }
  return CB_ERR;
}

int CComboBox::SelectString(int startAfter, LPCTSTR prefix) {
  const int found = FindString(startAfter, prefix);
  // Without a match the old selection and text stay.
  if (found != CB_ERR) SetCurSel(found);
  return found;
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
  if (index < 0 || index >= GetCount()) return CB_ERR;
  items_[index].data = data;
  return 0;
}

DWORD_PTR CComboBox::GetItemData(int index) const {
  return index >= 0 && index < GetCount() ? items_[index].data : static_cast<DWORD_PTR>(CB_ERR);
}

void CComboBox::ShowDropDown(BOOL show) {
  if (static_cast<bool>(show) == dropped_) return;
  if (show) {
    // Sent while the list still counts as closed, so the owner can fill it before it opens. On
    // closing the flag is cleared first, and the CBN_CLOSEUP handler finds a closed list.
    NotifyParent(CBN_DROPDOWN);
    dropped_ = true;
  } else {
    dropped_ = false;
    NotifyParent(CBN_CLOSEUP);
  }
  Invalidate();
}

BOOL CComboBox::SetMinVisibleItems(int count) {
  if (count < 1) return FALSE;
  minVisible_ = count;
  return TRUE;
}

void CComboBox::GetDroppedControlRect(LPRECT rect) const {
  GetWindowRect(rect);
  // At least one row is counted even for an empty list, and at most minVisible_: 3 items with a
  // minimum of 8 give 3 rows, 20 items give 8.
  const int shown = std::max(1, std::min(GetCount(), minVisible_));
  rect->top = rect->bottom;
  rect->bottom = rect->top + shown * kItemHeight + 2;
}

BOOL CComboBox::SetEditSel(int start, int end) {
  if (IsDropDownList()) return FALSE;
  // Only "everything selected" (0, -1) is remembered, for OnChar to replace the text; another
  // range just clears the flag.
  editSelectAll_ = start == 0 && end == -1;
  return TRUE;
}

BOOL CComboBox::LimitText(int max) {
  // A negative limit becomes 0, which OnChar takes as no limit. Text already longer is not cut.
  limit_ = std::max(0, max);
  return TRUE;
}

void CComboBox::CloseUp(bool accepted) {
  if (!dropped_) return;
  // The verdict goes out before CBN_CLOSEUP, which ShowDropDown sends. On a closed list neither is
  // sent.
  NotifyParent(accepted ? CBN_SELENDOK : CBN_SELENDCANCEL);
  ShowDropDown(FALSE);
}

// Plays a full user choice: CBN_DROPDOWN if the list was closed, CBN_SELCHANGE if the item
// differs, CBN_SELENDOK, CBN_CLOSEUP. The comparison has to precede SetCurSel, which overwrites
// selection_.
void CComboBox::PickItem(int index) {
  if (index < 0 || index >= GetCount()) return;
  ShowDropDown(TRUE);
  const bool changed = index != selection_;
  SetCurSel(index);
  if (changed) NotifyParent(CBN_SELCHANGE);
  CloseUp(/*accepted=*/true);
}

LRESULT CComboBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case CB_GETCURSEL: return selection_;
    case CB_SETCURSEL: return SetCurSel(static_cast<int>(wParam));
    default: return CWnd::DefWindowProc(message, wParam, lParam);
  }
}

void CComboBox::OnLButtonDown(UINT, CPoint) {
  SetFocus();
  ShowDropDown(!dropped_);
}

void CComboBox::MoveSelection(int delta) {
  if (items_.empty()) return;
  // With nothing selected, either direction picks item 0. At the ends the clamp returns the
  // current index, and no notification follows.
  const int next = std::clamp(selection_ < 0 ? 0 : selection_ + delta, 0, GetCount() - 1);
  if (next == selection_) return;
  SetCurSel(next);
  NotifyParent(CBN_SELCHANGE);
}

void CComboBox::OnKeyDown(UINT ch, UINT, UINT) {
  switch (ch) {
    case VK_DOWN: MoveSelection(+1); break;
    case VK_UP: MoveSelection(-1); break;
    case VK_F4: ShowDropDown(!dropped_); break;
    case VK_RETURN: CloseUp(/*accepted=*/true); break;
    case VK_ESCAPE: CloseUp(/*accepted=*/false); break;
    default: break;
  }
}

void CComboBox::OnChar(UINT ch, UINT, UINT) {
  if (ch == VK_RETURN || ch == VK_ESCAPE || ch == VK_TAB) return;
  if (IsDropDownList()) {
    if (ch < 0x20) return;
    const wchar_t prefix[2] = {static_cast<wchar_t>(ch), L'\0'};
    // Searching from behind the selection lets a repeated key step through the matches: in "Line",
    // "Layer", "Arc" the key L goes from 0 to 1 and then back to 0.
    const int found = FindString(selection_, prefix);
    if (found != CB_ERR && found != selection_) {
      SetCurSel(found);
      NotifyParent(CBN_SELCHANGE);
    }
    return;
  }
  // With everything selected the edit starts from empty text, so a character replaces the old text
  // and backspace deletes all of it.
  std::wstring text = editSelectAll_ ? std::wstring() : GetWindowTextString().str();
  editSelectAll_ = false;
  if (ch == VK_BACK) {
    if (!text.empty()) text.pop_back();
  } else if (ch >= 0x20) {
    // A full field ignores the character and sends no notification.
    if (limit_ > 0 && static_cast<int>(text.size()) >= limit_) return;
    text += static_cast<wchar_t>(ch);
  } else {
    return;
  }
  // The text is stored before both notifications, so their handlers read the new one. Typing
  // leaves selection_ as it is.
  CWnd::DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  NotifyParent(CBN_EDITUPDATE);
  NotifyParent(CBN_EDITCHANGE);
}

void CComboBox::OnSetFocus(CWnd*) {
  // Gaining the focus selects the whole text, so the first key typed replaces it.
  editSelectAll_ = true;
  NotifyParent(CBN_SETFOCUS);
}

void CComboBox::OnKillFocus(CWnd*) {
  // Leaving the box accepts an open list, so CBN_SELENDOK and CBN_CLOSEUP come before
  // CBN_KILLFOCUS.
  CloseUp(/*accepted=*/true);
  NotifyParent(CBN_KILLFOCUS);
}

UINT CComboBox::OnGetDlgCode() {
  // While the list is open the box claims all keys, so Return and Escape close the list instead of
  // the dialog.
  return DLGC_WANTARROWS | DLGC_WANTCHARS | (dropped_ ? DLGC_WANTALLKEYS : 0);
}

// An open box with "Arc" selected out of two items adds: "Arc" items: [Arc] "Line" (open).
void CComboBox::DescribeState(std::wstring& out, const std::wstring&) const {
  out += L" \"" + GetWindowTextString().str() + L"\"";
  out += L" items:";
  for (int i = 0; i < GetCount(); ++i) out += (i == selection_ ? L" [" : L" \"") + items_[i].text + (i == selection_ ? L"]" : L"\"");
  if (dropped_) out += L" (open)";
}

void CComboBox::DrawHeadless(CDC& dc) {
  CRect r;
  GetClientRect(&r);
  // The height of a combo box can include room for its list, so only the top 22 pixels are drawn
  // as the field.
  r.bottom = std::min<LONG>(r.bottom, r.top + 22);
  dc.FillSolidRect(&r, RGB(255, 255, 255));
  CBrush frame(RGB(122, 122, 122));
  dc.FrameRect(&r, &frame);
  CRect arrow(r.right - 16, r.top, r.right, r.bottom);
  dc.FillSolidRect(&arrow, RGB(230, 230, 230));
  dc.MoveTo(arrow.left + 4, arrow.top + 8);
  dc.LineTo(arrow.left + 8, arrow.top + 13);
  dc.LineTo(arrow.left + 12, arrow.top + 8);
  CRect text(r.left + 2, r.top, arrow.left, r.bottom);
  dc.SetTextColor(RGB(0, 0, 0));
  dc.DrawText(GetWindowTextString(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}
