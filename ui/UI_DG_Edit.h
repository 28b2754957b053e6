// UI_DG_Edit.h: the grid's text editor — announces its activation and focus, and hands the focus on to
// the neighbouring cell when an arrow key would leave its text.
#pragma once

#include "ui/UI_Edit.h"

class UI_DG_Edit : public UI_Edit {
 public:
  using UI_Edit::UI_Edit;

 protected:
  void OnSetFocus(CWnd* oldWnd) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  bool OnEditorKey(UINT key) override;

 private:
  // The id of the editor in the cell that many rows down and columns right (row ids step by 100).
  WPARAM NeighbourId(int rows, int columns) const {
    return static_cast<WPARAM>(GetDlgCtrlID() + rows * 100 + columns);
  }
  void MoveTo(WPARAM id) const;
};
