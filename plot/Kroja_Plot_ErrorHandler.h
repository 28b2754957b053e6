// Kroja_Plot_ErrorHandler.h: the marker layout's errors explained to the user — a model drawing that is
// missing (-3) or held by another program (-4) — shown in a message box captioned with the product word.
#pragma once

#include "toolkit/ErrorHandler.h"

class Kroja_Plot_ErrorHandler : public ErrorHandler {
 public:
  static constexpr int kFileNotFound = -3;
  static constexpr int kFileLocked = -4;

  using ErrorHandler::ErrorHandler;
  CString getMessage() const override;
  void showMessage() const override;
  void printMessage() const override;
};
