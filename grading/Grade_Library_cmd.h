// Grade_Library_cmd.h: "Kroja:Grading:Rule" — the grading-rules dialog on the drawing's size table.
#pragma once

#include "module/cmd.h"

class Grade_Library_cmd : public cmd {
 public:
  Grade_Library_cmd() : cmd(L"Kroja:Grading:Rule", L"Kroja:RegułyStopniowania", 1) {}
  void Execute() override;
};
