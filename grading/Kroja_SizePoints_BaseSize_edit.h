// Kroja_SizePoints_BaseSize_edit.h: the editor of the base size's cells in the grades list — it asks once
// before the first change, since moving the base copy moves every size's displacement with it.
#pragma once

#include "ui/UI_DG_Edit.h"

class Kroja_SizePoints_BaseSize_edit : public UI_DG_Edit {
 public:
  enum Confirmation { kNotAsked = -1, kConfirmed = 0, kRefused = 1 };
  using UI_DG_Edit::UI_DG_Edit;
  int confirmation = kNotAsked;

 protected:
  bool OnEditorKey(UINT key) override;
  BOOL PreTranslateMessage(MSG* msg) override;
};
