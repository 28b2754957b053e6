// Kroja_About_cmd.h: "Kroja:About" — the module's version line on the command line.
// Also run once when the module loads.
#pragma once

#include "module/cmd.h"

class Kroja_About_cmd : public cmd {
 public:
  Kroja_About_cmd() : cmd(L"Kroja:About", L"Kroja:About", 1) {}
  void Execute() override;
};
