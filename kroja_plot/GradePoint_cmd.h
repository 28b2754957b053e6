// GradePoint_cmd.h: "Kroja:Grade:Point" — grades one grade point from the command line (and so from
// scripts): its number, then for each size named the displacement from the base size, applied at once.
#pragma once

#include "module/cmd.h"

class GradePoint_cmd : public cmd {
 public:
  GradePoint_cmd() : cmd(L"Kroja:Grade:Point", L"Kroja:Stopniuj:Punkt", 1) {}
  void Execute() override;
};
