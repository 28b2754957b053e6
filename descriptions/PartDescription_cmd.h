// PartDescription_cmd.h: "Kroja:Description" — the piece-label dialog.
#pragma once

#include "module/cmd.h"

class PartDescription_cmd : public cmd {
 public:
  PartDescription_cmd() : cmd(L"Kroja:Description", L"Kroja:Opis", 1) {}
  void Execute() override;
};
