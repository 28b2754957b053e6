// CButton.h: push buttons, check boxes, radio buttons, group boxes and owner-drawn buttons.
// A click is a press and a release over the button; the release sends BN_CLICKED to the owner.
#pragma once

#include "host/gui/CWnd.h"

class CButton : public CWnd {
 public:
  BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, caption, style, rect, parent, id);
  }
  int GetCheck() const { return check_; }
  void SetCheck(int check);
  UINT GetState() const { return pressed_ ? 0x0004u : 0u; }
  void SetState(BOOL pressed) { pressed_ = pressed != 0; }
  UINT GetButtonStyle() const { return GetStyle() & BS_TYPEMASK; }
  void SetButtonStyle(UINT style, BOOL redraw = TRUE);
  // A programmatic click (BM_CLICK): press and release.
  void Click();
  bool IsCheckBox() const;
  bool IsOwnerDraw() const { return GetButtonStyle() == BS_OWNERDRAW; }

  // Owner-drawn buttons paint here (reflected WM_DRAWITEM).
  virtual void DrawItem(LPDRAWITEMSTRUCT item);

  const wchar_t* KindName() const override;
  void DescribeState(std::wstring& out, const std::wstring& indent) const override;
  void DrawHeadless(CDC& dc) override;

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void CopyKindState(const CWnd& from) override {
    if (const auto* button = dynamic_cast<const CButton*>(&from)) check_ = button->check_;
  }
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnKeyUp(UINT ch, UINT repeat, UINT flags) override;
  UINT OnGetDlgCode() override;
  // Runs the owner-draw paint into dc (through the parent, as WM_DRAWITEM travels).
  void PaintOwnerDrawn(CDC& dc);

 private:
  void Release();
  int check_ = BST_UNCHECKED;
  bool pressed_ = false;
};
