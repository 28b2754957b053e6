// ModuleKroja_cmds.cpp: the module set, group "Kroja": the menu and About commands.
#include "module/CommandSets.h"
#include "module/Kroja_About_cmd.h"
#include "module/Kroja_Menu_cmd.h"

ModuleKroja_cmds::ModuleKroja_cmds() : cmds(L"Kroja") {
  add<Kroja_Menu_cmd>();
  add<Kroja_About_cmd>();
}
