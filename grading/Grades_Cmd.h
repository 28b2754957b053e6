// Grades_Cmd.h: "Kroja:Grades" — the grades dialog.
#pragma once

#include "module/cmd.h"

class Grades_Cmd : public cmd {
 public:
  Grades_Cmd() : cmd(L"Kroja:Grades", L"Kroja:Stopniowanie", 1) {}
  void Execute() override;
};
