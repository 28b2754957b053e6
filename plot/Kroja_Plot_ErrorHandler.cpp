// Kroja_Plot_ErrorHandler.cpp: the message table of the marker layout's errors.
#include "plot/Kroja_Plot_ErrorHandler.h"

#include "module/LoadText.h"
#include "module/Product.h"
#include "toolkit/Printer.h"

namespace {

// Maps error codes to numbered texts; getMessage formats the matching one with the detail, and
// both the box and the printout rely on it.
constexpr struct {
  int code;
  unsigned text;  // formatted with the detail
} kMessages[] = {
    {Kroja_Plot_ErrorHandler::kFileNotFound, 43203},
    {Kroja_Plot_ErrorHandler::kFileLocked, 43208},
};

}  // namespace

CString Kroja_Plot_ErrorHandler::getMessage() const {
  for (const auto& entry : kMessages) {
    if (entry.code != code) continue;
    CString message;
    message.Format(LoadText(entry.text).GetString(), detail.GetString());
    return message;
  }
  // A code without a row in the table gives an empty message.
  return CString();
}

void Kroja_Plot_ErrorHandler::showMessage() const { showBox(kProductWord); }

void Kroja_Plot_ErrorHandler::printMessage() const { PrintText(getMessage()); }
