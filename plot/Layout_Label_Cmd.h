// Layout_Label_Cmd.h: "Kroja:Layout:Label" — the layout label dialog.
#pragma once

#include "module/cmd.h"

class Layout_Label_Cmd : public cmd {
 public:
  Layout_Label_Cmd() : cmd(L"Kroja:Layout:Label", L"Kroja:Układ:Opisz", 1) {}
  void Execute() override;
};
