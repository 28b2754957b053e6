// UI_DataGrid.h: the report list that the module's grids are made of — grid lines, and column borders
// that the user cannot drag while the header is locked.
#pragma once

#include "host/gui/CListCtrl.h"

class UI_DataGrid : public CListCtrl {
 public:
  void SetHeaderLock(bool locked) { headerLocked_ = locked; }
  bool HeaderLocked() const { return headerLocked_; }

 protected:
  void PreSubclassWindow() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  bool headerLocked_ = false;
};
