// UI_DG_Edit.cpp: activation messages and arrow-key moves between grid cells.
#include "ui/UI_DG_Edit.h"

#include "ui/DataGridMessages.h"

// Reports focus and clicks to the owner, and turns arrow keys into requests to move to a
// neighbouring editor's id, such as 1203 to 1103 for Up.
void UI_DG_Edit::OnSetFocus(CWnd* oldWnd) {
  UI_Edit::OnSetFocus(oldWnd);
  Notify(DataGridMsg().editActivated, OwnId());
}

void UI_DG_Edit::OnLButtonDown(UINT flags, CPoint point) {
  Notify(DataGridMsg().editActivated, 0);
  UI_Edit::OnLButtonDown(flags, point);
}

void UI_DG_Edit::MoveTo(WPARAM id) const { Notify(DataGridMsg().setActive, id); }

bool UI_DG_Edit::OnEditorKey(UINT key) {
  int start = 0, end = 0;
  GetSel(start, end);
  switch (key) {
    case VK_UP: MoveTo(NeighbourId(-1, 0)); return true;
    case VK_DOWN: MoveTo(NeighbourId(1, 0)); return true;
    case VK_LEFT:
      // Left leaves the cell only with the caret at 0 and nothing selected; in an empty text both
      // Left and Right leave.
      if (end > 0) break;
      MoveTo(NeighbourId(0, -1));
      return true;
    case VK_RIGHT:
      if (start < GetWindowTextLength()) break;
      MoveTo(NeighbourId(0, 1));
      return true;
    default: break;
  }
  return UI_Edit::OnEditorKey(key);
}
