// Warehouse_Cmd.h: "Kroja:Repository" — the parts repository dialog.
#pragma once

#include "module/cmd.h"

class Warehouse_Cmd : public cmd {
 public:
  Warehouse_Cmd() : cmd(L"Kroja:Repository", L"Kroja:Magazyn", 1) {}
  void Execute() override;
};
