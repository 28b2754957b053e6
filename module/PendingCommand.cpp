// PendingCommand.cpp: the one line a command not yet in this build prints.
#include "module/PendingCommand.h"

#include "toolkit/Printer.h"

void PendingCommand::Execute() {
  PrintText(CString(englishName) + L": not available yet.", /*newLineFirst=*/true);
}
