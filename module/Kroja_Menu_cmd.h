// Kroja_Menu_cmd.h: "Kroja" — (re)loads the menu file from the install folder and shows the toolbars.
#pragma once

#include "host/win/CString.h"
#include "module/cmd.h"

class Kroja_Menu_cmd : public cmd {
 public:
  Kroja_Menu_cmd() : cmd(L"Kroja", L"Kroja", 1) {}
  void Execute() override;
};

// "Kroja_Kroja".
CString MenuGroupName();
// The install folder + "\Menu\Kroja.mnu".
CString MenuFilePath();
