// ErrorHandler.h: errors explained to the user — a negative code and a detail text turned into a message
// from the module's texts, shown in a message box or printed on the command line.
#pragma once

#include "host/win/CString.h"

class ErrorHandler {
 public:
  ErrorHandler(int code, const CString& detail) : code(code), detail(detail) {}
  virtual ~ErrorHandler() = default;
  virtual CString getMessage() const = 0;
  // A modal message box with the message, no caption and the error icon.
  virtual void showMessage() const;
  virtual void printMessage() const = 0;

  int code;
  CString detail;

 protected:
  void showBox(const CString& caption) const;
};

// Messages of the construction commands and the common ones (texts 42000-42105).
class Kroja_ErrorHandler : public ErrorHandler {
 public:
  using ErrorHandler::ErrorHandler;
  CString getMessage() const override;
  // As the base, captioned with the product word.
  void showMessage() const override;
  void printMessage() const override;
};
