// CZdUiDialog.h: the host's dialog base — a dialog that can step aside for the command line (the
// editor-command pair hides it while prompts read input, then brings it back) and that moves and
// stretches its controls by shares of a resize.
#pragma once

#include <map>

#include "host/gui/CDialog.h"

class CZdUiDialog : public CDialogEx {
 public:
  CZdUiDialog() = default;
  explicit CZdUiDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE resources = nullptr);

  // Hides the dialog so that the command line can take input (zcedGetPoint and the like read from the
  // same input source). Answers FALSE when an editor command is already running.
  BOOL BeginEditorCommand();
  // Brings the dialog back (when restore is set) after the command-line input.
  void CompleteEditorCommand(BOOL restoreDialogs = TRUE);
  // The command-line input was cancelled: the dialog comes back all the same.
  void CancelEditorCommand();
  bool InEditorCommand() const { return inEditorCommand_; }

  // Control layout on resize, in percent of the change of the dialog's width and height.
  void MoveControlX(UINT id, LONG percent) { Anchor(id).moveX = percent; }
  void MoveControlY(UINT id, LONG percent) { Anchor(id).moveY = percent; }
  void MoveControlXY(UINT id, LONG percentX, LONG percentY) { MoveControlX(id, percentX), MoveControlY(id, percentY); }
  void StretchControlX(UINT id, LONG percent) { Anchor(id).stretchX = percent; }
  void StretchControlY(UINT id, LONG percent) { Anchor(id).stretchY = percent; }
  void StretchControlXY(UINT id, LONG percentX, LONG percentY) {
    StretchControlX(id, percentX), StretchControlY(id, percentY);
  }

 protected:
  BOOL OnInitDialog() override;
  void OnSize(UINT type, int cx, int cy) override;

 private:
  struct Layout {
    LONG moveX = 0, moveY = 0, stretchX = 0, stretchY = 0;
    CRect original;
    bool known = false;
  };
  Layout& Anchor(UINT id) { return layout_[id]; }
  std::map<UINT, Layout> layout_;
  CSize originalSize_;
  bool inEditorCommand_ = false;
  HINSTANCE resources_ = nullptr;
};
