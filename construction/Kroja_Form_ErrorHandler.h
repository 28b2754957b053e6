// Kroja_Form_ErrorHandler.h: the messages of the piece commands — no closed area around a picked point
// (-201); every other code says nothing.
#pragma once

#include "toolkit/ErrorHandler.h"

class Kroja_Form_ErrorHandler : public Kroja_ErrorHandler {
 public:
  static constexpr int kNoClosedArea = -201;
  using Kroja_ErrorHandler::Kroja_ErrorHandler;
  CString getMessage() const override;
};
