// UI_DG_E_Numeric.h: the grid's number editor — a text that is not a number goes back to the initial
// text when the editor loses the focus; an empty text reads as "0.000".
#pragma once

#include "ui/UI_Edit.h"

class UI_DG_E_Numeric : public UI_Edit {
 public:
  using UI_Edit::UI_Edit;
  CString ValueText() const override;

 protected:
  void OnKillFocus(CWnd* newWnd) override;
};
