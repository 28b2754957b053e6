// ReportFailure.cpp: the wrappers' failure line through the module's command-line printer.
#include "toolkit/ReportFailure.h"

#include "toolkit/Printer.h"

void ReportFailure(const wchar_t* where, int status) {
  if (status == 0) return;
  ZWAlert printer;
  printer.print(L"\n");
  printer.print(where);
  printer.printStatus(status);
}
