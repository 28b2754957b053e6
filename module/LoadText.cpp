// LoadText.cpp: texts by number through the resource chain, with the "Pusty tekst" report for a missing one.
#include "module/LoadText.h"

#include "toolkit/Printer.h"

CString LoadText(unsigned number) {
  CString text;
  if (text.LoadString(number)) return text;
  PrintText(L"Pusty tekst");
  CString line;
  line.Format(L"\n%i", static_cast<int>(number));
  PrintText(line);
  return CString();
}
