// PartsSet_Cmd.h: "Kroja:FormSet" — the part-set dialog.
#pragma once

#include "module/cmd.h"

class PartsSet_Cmd : public cmd {
 public:
  PartsSet_Cmd() : cmd(L"Kroja:FormSet", L"Kroja:KompletowanieInformacji", 1) {}
  void Execute() override;
};
