// SwitchPicksStyle.h: "Kroja:Switch:GroupSelection" — group selection (PICKSTYLE) turned on or off, and
// the new state reported.
#pragma once

#include "module/cmd.h"

class SwitchPicksStyle : public cmd {
 public:
  SwitchPicksStyle() : cmd(L"Kroja:Switch:GroupSelection", L"Kroja:Zmien:Zaznaczanie", 1) {}
  void Execute() override;
};
