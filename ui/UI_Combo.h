// UI_Combo.h: the in-cell drop-down — shows its initial text, takes its owner's font, and tells its owner
// once about Enter, Tab or Esc.
#pragma once

#include "host/gui/CComboBox.h"
#include "ui/EditorOwner.h"

class UI_Combo : public CComboBox {
 public:
  UI_Combo(CWnd* owner = nullptr, const CString& initialText = CString());
  // Creates the window, then shows the initial text.
  BOOL CreateCombo(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  bool Notified() const { return notified_; }

 protected:
  int OnCreate(LPCREATESTRUCT createStruct) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  // Sends the message to the owner unless one was sent already in this editor's life.
  void NotifyOnce(UINT message, WPARAM wParam);

 private:
  EditorOwner owner_;
  bool notified_ = false;
  CString initialText_;
};
