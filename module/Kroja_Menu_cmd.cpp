// Kroja_Menu_cmd.cpp: unload the menu group if loaded, load the menu file with file dialogs off, show toolbars.
#include "module/Kroja_Menu_cmd.h"

#include "host/ed/ZcEdMenu.h"
#include "host/win/WinFiles.h"
#include "module/Kroja_Toolbar.h"
#include "module/ModulePaths.h"
#include "module/Product.h"
#include "toolkit/Printer.h"
#include "toolkit/ResBuf.h"
#include "toolkit/ZWVariable.h"

namespace {

void UnloadMenuGroup() {
  ResBuf command;
  command.addString(L"_MENUUNLOAD");
  command.addString(MenuGroupName());
  command.RunCommand();
}

// Loads the menu file with FILEDIA at 0; FILEDIA gets its value back however the load ends.
void LoadMenuFile(const CString& path) {
  ResBuf command;
  command.SaveFiledia();
  struct RestoreFiledia {
    short value;
    ~RestoreFiledia() { SetIntVar(L"FILEDIA", value); }
  } restore{command.savedFiledia()};
  command.addString(L"_MENULOAD");
  command.addString(path);
  command.RunCommandQuiet();
}

}  // namespace

CString MenuGroupName() { return CString(kProductWord) + L"_" + kProductWord; }

CString MenuFilePath() { return GetInstallPath() + L"\\Menu\\" + kProductWord + L".mnu"; }

void Kroja_Menu_cmd::Execute() {
  if (zcedIsMenuGroupLoaded(MenuGroupName()) == 1) UnloadMenuGroup();
  CString path = MenuFilePath();
  if (!PathFileExists(path)) PrintText(path + L"is missing");
  LoadMenuFile(path);
  Kroja_Toolbar().ShowAll();
}
