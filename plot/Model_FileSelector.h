// Model_FileSelector.h: the repository dialog's model drawing box — a path typed or browsed for; a path
// chosen with the browse button is handed to the dialog at once.
#pragma once

#include <functional>

#include "ui/UIS_Combo.h"

class Model_FileSelector : public UI_Edit_FileSelector {
 public:
  // The browse button opens drawing files ("ModelExtensionFilter"); a missing file is the caller's to
  // report, so the dialog does not insist on one.
  void EnableModelBrowse();
  std::function<void(const CString& path)> onChosen;

 protected:
  void OnAfterUpdate() override;
};
