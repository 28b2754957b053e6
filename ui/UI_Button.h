// UI_Button.h: the module's button base, and the in-cell check box — a click flips it, it tells its owner
// once that it lost the focus, and it reads and writes its state as "+" or "-".
#pragma once

#include "host/gui/CButton.h"
#include "ui/EditorOwner.h"

class UI_Button : public CButton {};

class UI_CheckBox : public UI_Button {
 public:
  explicit UI_CheckBox(CWnd* owner = nullptr) { owner_.Set(owner); }
  CString StateText() const { return GetCheck() == BST_CHECKED ? L"+" : L"-"; }
  void SetStateText(const CString& text) { SetCheck(text == L"+" ? BST_CHECKED : BST_UNCHECKED); }

 protected:
  int OnCreate(LPCREATESTRUCT createStruct) override;
  void OnKillFocus(CWnd* newWnd) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // After the click has flipped the check.
  virtual void OnClicked() {}

 private:
  EditorOwner owner_;
  bool notified_ = false;
};
