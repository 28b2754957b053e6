// CButton.cpp: button behaviour (clicks, checks, owner drawing) and their looks.
#include "host/gui/CButton.h"

#include <cstdio>

#include "host/gui/CDC.h"
#include "host/gui/CStatic.h"

// Changes the mark without telling the parent; BN_CLICKED comes only from Release. An unchanged
// value causes no repaint.
void CButton::SetCheck(int check) {
  if (check_ == check) return;
  check_ = check;
  Invalidate();
}

// Only the bits under BS_TYPEMASK are replaced; the other window styles stay.
void CButton::SetButtonStyle(UINT style, BOOL redraw) {
  ModifyStyle(BS_TYPEMASK, style & BS_TYPEMASK);
  if (redraw) Invalidate();
}

bool CButton::IsCheckBox() const {
  const UINT type = GetButtonStyle();
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
}

// pressed_ is set first because Release ignores a button that is not pressed. A disabled button
// neither changes nor notifies.
void CButton::Click() {
  if (!IsWindowEnabled()) return;
  pressed_ = true;
  Release();
}

// Common end of mouse, space bar and programmed clicks. The check state changes before BN_CLICKED
// goes out, so a handler calling GetCheck sees the new value. BS_CHECKBOX and BS_RADIOBUTTON are
// not changed here: their owner has to set the mark.
void CButton::Release() {
  if (!pressed_) return;
  // Cleared before the notification, so a handler that leads back here does not click a second
  // time.
  pressed_ = false;
  const UINT type = GetButtonStyle();
  if (type == BS_AUTOCHECKBOX) SetCheck(check_ == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
  if (type == BS_AUTORADIOBUTTON) {
    // All BS_AUTORADIOBUTTON children of the parent count as one set. This button is among them
    // and is cleared too, which is why it is checked only after the loop.
    if (CWnd* parent = GetParent())
      for (CWnd* sibling : parent->GetChildren())
        if (auto* radio = dynamic_cast<CButton*>(sibling); radio && radio->GetButtonStyle() == BS_AUTORADIOBUTTON)
          radio->SetCheck(BST_UNCHECKED);
    SetCheck(BST_CHECKED);
  }
  Invalidate();
  NotifyParent(BN_CLICKED);
}

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_GETCHECK: return check_;
    case BM_SETCHECK: SetCheck(static_cast<int>(wParam)); return 0;
    case BM_CLICK: Click(); return 0;
    default: return CWnd::DefWindowProc(message, wParam, lParam);
  }
}

// The owner-draw request comes back to the button here, with lParam carrying the DRAWITEMSTRUCT
// pointer; TRUE marks it as handled. Other messages go on to CWnd.
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_DRAWITEM && IsOwnerDraw()) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
  }
  return CWnd::OnChildNotify(message, wParam, lParam, result);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

void CButton::OnLButtonDown(UINT, CPoint) {
  // A group box is only a frame: it takes neither focus nor a press, so the matching button-up
  // finds pressed_ false and does nothing.
  if (GetButtonStyle() == BS_GROUPBOX) return;
  SetFocus();
  pressed_ = true;
  Invalidate();
}

void CButton::OnLButtonUp(UINT, CPoint point) {
  CRect client;
  GetClientRect(&client);
  // Letting go outside the button cancels the click: the check state stays and no BN_CLICKED is
  // sent.
  if (!client.PtInRect(point)) {
    pressed_ = false;
    return;
  }
  Release();
}

// The space bar clicks when it is let go. The press is set here just so that Release accepts it.
void CButton::OnKeyUp(UINT ch, UINT, UINT) {
  if (ch != VK_SPACE) return;
  pressed_ = true;
  Release();
}

// Tells the dialog keyboard handling which push buttons can gain or lose the default mark. Check
// boxes, radio buttons and the other types report plain DLGC_BUTTON.
UINT CButton::OnGetDlgCode() {
  UINT code = DLGC_BUTTON;
  const UINT type = GetButtonStyle();
  if (type == BS_DEFPUSHBUTTON) code |= DLGC_DEFPUSHBUTTON;
  else if (type == BS_PUSHBUTTON) code |= DLGC_UNDEFPUSHBUTTON;
  return code;
}

const wchar_t* CButton::KindName() const {
  switch (GetButtonStyle()) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX: return L"check";
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return L"radio";
    case BS_GROUPBOX: return L"group";
    case BS_OWNERDRAW: return L"ownerdraw";
    default: return L"button";
  }
}

// The structure lives on the stack, so its address is good only during the call; whoever paints
// must not keep it. With a parent the request travels as WM_DRAWITEM, without one DrawItem is
// called directly.
void CButton::PaintOwnerDrawn(CDC& dc) {
  DRAWITEMSTRUCT item;
  item.CtlType = ODT_BUTTON;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID());
  item.itemAction = ODA_DRAWENTIRE;
  // The state bits add up: a pressed button that has the focus gives ODS_SELECTED | ODS_FOCUS.
  item.itemState = (pressed_ ? ODS_SELECTED : 0) | (IsWindowEnabled() ? 0 : ODS_DISABLED) |
                   (GetFocus() == this ? ODS_FOCUS : 0);
  item.hwndItem = m_hWnd;
  item.hDC = dc.GetSafeHdc();
  GetClientRect(&item.rcItem);
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
  else DrawItem(&item);
}

void CButton::DescribeState(std::wstring& out, const std::wstring& indent) const {
  CWnd::DescribeState(out, indent);
  if (IsCheckBox() || GetButtonStyle() == BS_RADIOBUTTON || GetButtonStyle() == BS_AUTORADIOBUTTON)
    out += check_ == BST_CHECKED ? L" [x]" : L" [ ]";
  if (GetButtonStyle() == BS_DEFPUSHBUTTON) out += L" (default)";
  if (IsOwnerDraw()) {
    // What the owner paints first over the whole button is what a person sees: report its colour.
    CDC recorder;
    // Describing is const but painting is not, hence the cast. The paint runs the owner's real
    // drawing code, with the recorder as its target.
    const_cast<CButton*>(this)->PaintOwnerDrawn(recorder);
    for (const ZcGuiDrawOp& op : recorder.RecordedOps()) {
      // Lines and texts before the first fill are skipped, and the loop ends after one fill.
      // RGB(255, 0, 16) is reported as " fill #FF0010".
      if (op.kind != ZcGuiDrawOp::kFill) continue;
      wchar_t colour[16];
      std::swprintf(colour, 16, L" fill #%02X%02X%02X", GetRValue(op.colour), GetGValue(op.colour),
                    GetBValue(op.colour));
      out += colour;
      break;
    }
  }
}

void CButton::DrawHeadless(CDC& dc) {
  CRect r;
  GetClientRect(&r);
  CString text;
  GetWindowText(text);
  const UINT type = GetButtonStyle();
  // The owner paints the whole button, so none of the standard text, frame or background below is
  // drawn.
  if (type == BS_OWNERDRAW) {
    PaintOwnerDrawn(dc);
    return;
  }
  dc.SetTextColor(IsWindowEnabled() ? RGB(0, 0, 0) : RGB(128, 128, 128));
  if (IsCheckBox() || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
    const int box = 13;
    // Centres the 13 pixel box: a client height of 21 gives top 4, and the box spans 4 to 17.
    const int top = (r.Height() - box) / 2;
    CRect square(0, top, box, top + box);
    dc.FillSolidRect(&square, RGB(255, 255, 255));
    CBrush frame(RGB(80, 80, 80));
    dc.FrameRect(&square, &frame);
    if (check_ == BST_CHECKED) {
      CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
      CPen* old = dc.SelectObject(&pen);
      dc.MoveTo(3, top + 6);
      dc.LineTo(5, top + 10);
      dc.LineTo(10, top + 3);
      // The old pen goes back before the local pen is destroyed, so dc is not left with a dead one
      // selected.
      dc.SelectObject(old);
    }
    CRect label(box + 4, 0, r.right, r.bottom);
    dc.DrawText(text, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  if (type == BS_GROUPBOX) {
    CBrush frame(RGB(160, 160, 160));
    // The frame starts at 7, half of the 14 pixel caption band, so its top edge runs level with
    // the middle of the caption.
    CRect box(0, 7, r.right, r.bottom);
    dc.FrameRect(&box, &frame);
    CRect label(8, 0, r.right, 14);
    dc.DrawText(text, &label, DT_LEFT | DT_SINGLELINE);
    return;
  }
  dc.FillSolidRect(&r, pressed_ ? RGB(200, 200, 200) : RGB(225, 225, 225));
  CBrush frame(type == BS_DEFPUSHBUTTON ? RGB(0, 120, 215) : RGB(120, 120, 120));
  dc.FrameRect(&r, &frame);
  dc.DrawText(text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CStatic::DrawHeadless(CDC& dc) {
  CRect r;
  GetClientRect(&r);
  CString text;
  GetWindowText(text);
  const UINT align = GetStyle() & 0x3;
  // The default colour is set before RequestColours, so a text colour chosen there for dc is not
  // overwritten. Without a brush the background is left unpainted.
  dc.SetTextColor(RGB(0, 0, 0));
  if (HBRUSH brush = RequestColours(dc, WM_CTLCOLORSTATIC)) dc.FillRect(&r, CBrush::FromHandle(brush));
  dc.DrawText(text, &r, (align == SS_CENTER ? DT_CENTER : align == SS_RIGHT ? DT_RIGHT : DT_LEFT) | DT_SINGLELINE);
}
