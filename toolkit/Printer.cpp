// Printer.cpp: the printers over the host command line and message boxes, and the free print functions.
#include "toolkit/Printer.h"

#include "host/ed/ZcEdConsole.h"
#include "host/gui/ZcGuiMessageBox.h"
#include "host/rx/ZcadErrorStatus.h"

namespace {

// Turns status codes and texts into output on the command line, in a message box or in memory.
// Printer's line functions go through the virtual print, so a derived class redirects them by
// overriding that alone. The free functions make a ZWPrinter for each call.
CString StatusText(int code) {
  return CString(L" es: ") + zcadErrorStatusText(static_cast<Zcad::ErrorStatus>(code));
}

}  // namespace

void Printer::printLines(const CStringArray& lines) {
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    newLine();
    print(lines.GetAt(i));
  }
  newLine();
}

void Printer::newLine() { print(L"\n"); }

// The text is passed as an argument, not as the format, so "50%" prints unchanged.
void ZWPrinter::print(const CString& text) { zcutPrintf(L"%ls", static_cast<const wchar_t*>(text)); }

void ZWAlert::printStatus(int code) { print(StatusText(code)); }

void ZWAlert::alert(const CString& text) { MessageBox(nullptr, text, L"", MB_OK); }

void FilePrinter::print(const CString& text) { written_ += text; }

void PrintText(const CString& text, bool newLineFirst) {
  ZWPrinter printer;
  if (newLineFirst) printer.print(L"\n");
  printer.print(text);
}

void PrintStatus(int code) {
  ZWPrinter printer;
  printer.print(L"\n");
  printer.print(StatusText(code));
  printer.print(L"\n");
}
