// Kroja_Toolbar.cpp: showing the toolbars through the host's -TOOLBAR command.
#include "module/Kroja_Toolbar.h"

#include "toolkit/ResBuf.h"

void Kroja_Toolbar::ShowAll() {
  for (const wchar_t* name : kToolbarNames) {
    ResBuf command;
    command.addString(L"_-TOOLBAR");
    command.addString(name);
    command.addString(L"_S");
    command.RunCommand();
  }
}
