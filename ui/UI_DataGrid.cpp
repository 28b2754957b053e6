// UI_DataGrid.cpp: grid lines on subclassing, and refused header drags.
#include "ui/UI_DataGrid.h"

void UI_DataGrid::PreSubclassWindow() {
  CListCtrl::PreSubclassWindow();
  SetExtendedStyle(GetExtendedStyle() | LVS_EX_GRIDLINES);
}

BOOL UI_DataGrid::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (headerLocked_ && header && (header->code == HDN_BEGINTRACKA || header->code == HDN_BEGINTRACKW)) {
    *result = TRUE;  // a non-zero answer refuses the drag
    return TRUE;
  }
  return CListCtrl::OnNotify(wParam, lParam, result);
}
