// Kroja_Form_ErrorHandler.cpp: messages of the piece commands.
#include "construction/Kroja_Form_ErrorHandler.h"

#include "module/LoadText.h"

CString Kroja_Form_ErrorHandler::getMessage() const {
  return code == kNoClosedArea ? LoadText(40308) : CString();
}
