// UI_DG_Combo.h: the grid's drop-down — announces that it got the focus (once, like every message of a
// drop-down).
#pragma once

#include "ui/UI_Combo.h"

class UI_DG_Combo : public UI_Combo {
 public:
  using UI_Combo::UI_Combo;

 protected:
  void OnSetFocus(CWnd* oldWnd) override;
};
