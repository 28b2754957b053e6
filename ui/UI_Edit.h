// UI_Edit.h: the in-cell text editor — takes its owner's font, shows its initial text selected, paints
// in its own colours, reports focus loss, Enter and Esc to its owner, and edits with the arrow keys.
#pragma once

#include "host/gui/CDC.h"
#include "host/gui/CEdit.h"
#include "ui/EditorOwner.h"

class UI_Edit : public CEdit {
 public:
  static constexpr COLORREF kTransparent = 1;

  UI_Edit(CWnd* owner = nullptr, const CString& initialText = CString());
  void SetOwnerWindow(CWnd* owner) { owner_.Set(owner); }
  CWnd* OwnerWindow() const { return owner_.Get(); }
  void SetInitialText(const CString& text) { initialText_ = text; }
  const CString& InitialText() const { return initialText_; }
  void SetTextColour(COLORREF colour) { textColour_ = colour; }
  // kTransparent (1) paints no background; another colour paints it with a brush of that colour.
  void SetBackgroundColour(COLORREF colour);
  COLORREF BackgroundColour() const { return backgroundColour_; }

  // The text the cell's owner reads.
  virtual CString ValueText() const { return GetWindowTextString(); }

 protected:
  int OnCreate(LPCREATESTRUCT createStruct) override;
  void OnKillFocus(CWnd* newWnd) override;
  void OnDestroy() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  HBRUSH CtlColor(CDC* dc, UINT ctlColor) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // A key-down before the edit's own processing; true when it was handled here.
  virtual bool OnEditorKey(UINT key);
  void Notify(UINT message, WPARAM wParam) const { owner_.Send(message, wParam); }
  WPARAM OwnId() const { return static_cast<WPARAM>(GetDlgCtrlID()); }

 private:
  bool MoveCaretLeft();
  bool MoveCaretRight();
  bool DeleteForward();

  COLORREF textColour_ = 0;
  COLORREF backgroundColour_ = kTransparent;
  CBrush brush_;
  EditorOwner owner_;
  CString initialText_;
};
