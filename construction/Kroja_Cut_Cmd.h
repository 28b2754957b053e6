// Kroja_Cut_Cmd.h: "Kroja:AddCutLine" — seam allowances drawn edge after edge in every size of the piece,
// with the width and the side point changed by keyword, until Escape.
#pragma once

#include <optional>

#include "host/ge/ZcGePoint3d.h"
#include "module/cmd.h"

class Kroja_Cut_Cmd : public cmd {
 public:
  Kroja_Cut_Cmd() : cmd(L"Kroja:AddCutLine", L"Kroja:DodatekNaSzew", 1) {}
  void Execute() override;

 private:
  // Asks for a new width; false on Escape.
  bool AskWidth();

  std::optional<ZcGePoint3d> sidePoint;  // for this run only
};
