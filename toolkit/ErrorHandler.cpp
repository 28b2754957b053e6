// ErrorHandler.cpp: message boxes of the error handlers and the message table of Kroja_ErrorHandler.
#include "toolkit/ErrorHandler.h"

#include "host/gui/ZcGuiMessageBox.h"
#include "module/LoadText.h"
#include "module/Product.h"
#include "toolkit/Printer.h"

namespace {

// What the format of a message is given: nothing, the detail, the product word, or the detail and text 42000.
enum class MessageArgs { kNone, kDetail, kProduct, kDetailAndCommon };

// A code becomes a message in two steps: getMessage finds its row in kMessages, then
// FormatMessageEntry loads that row's text and fills it as args tells. The box and the command
// line both take their text from getMessage, so a new message needs a row here and its text in the
// module.
struct MessageEntry {
  int code;
  int text;
  MessageArgs args;
};

// The args of a row must match the placeholders in its text, because Format cannot check the
// arguments it is given. Text numbers are 42000 minus the code: -103 gives 42103.
constexpr MessageEntry kMessages[] = {
    {-1, 42001, MessageArgs::kDetailAndCommon},
    {-2, 42002, MessageArgs::kProduct},
    {-3, 42003, MessageArgs::kDetail},
    {-4, 42004, MessageArgs::kDetail},
    {-11, 42011, MessageArgs::kNone},
    {-101, 42101, MessageArgs::kNone},
    {-102, 42102, MessageArgs::kDetail},
    {-103, 42103, MessageArgs::kDetail},
    {-104, 42104, MessageArgs::kDetail},
    {-105, 42105, MessageArgs::kDetail},
};

CString FormatMessageEntry(const MessageEntry& entry, const CString& detail) {
  CString format = LoadText(entry.text);
  CString message;
  switch (entry.args) {
    case MessageArgs::kNone:
      // Returned without passing through Format, so a percent sign in this text stays as it is.
      return format;
    case MessageArgs::kDetail:
      // The cast passes a plain character pointer, as a variable argument list needs, instead of
      // the string object.
      message.Format(format, static_cast<const wchar_t*>(detail));
      return message;
    case MessageArgs::kProduct:
      message.Format(format, kProductWord);
      return message;
    case MessageArgs::kDetailAndCommon: {
      CString common = LoadText(42000);
      message.Format(format, static_cast<const wchar_t*>(detail), static_cast<const wchar_t*>(common));
      return message;
    }
  }
  return message;
}

}  // namespace

void ErrorHandler::showMessage() const { showBox(L""); }

void ErrorHandler::showBox(const CString& caption) const {
  MessageBox(nullptr, getMessage(), caption, MB_OK | MB_ICONERROR);
}

CString Kroja_ErrorHandler::getMessage() const {
  for (const MessageEntry& entry : kMessages) {
    if (entry.code == code) return FormatMessageEntry(entry, detail);
  }
  // A code without a row yields the empty text; showMessage still opens its box then.
  return CString();
}

void Kroja_ErrorHandler::showMessage() const { showBox(kProductWord); }

void Kroja_ErrorHandler::printMessage() const { PrintText(getMessage()); }
