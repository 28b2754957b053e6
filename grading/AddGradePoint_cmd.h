// AddGradePoint_cmd.h: "Kroja:AddPoint" — a new grade point slid along an outline curve with the tape and
// copied onto that curve in every size at the same relative place, each size's curve split there.
#pragma once

#include "module/cmd.h"

class AddGradePoint_cmd : public cmd {
 public:
  AddGradePoint_cmd() : cmd(L"Kroja:AddPoint", L"Kroja:DodajPunkt", 1) {}
  void Execute() override;
};
