// Import_Garment_cmd.h: "Kroja:Import:AAMA" — a pattern DXF (AAMA or ASTM, sample with its grade-rule file
// or the nest) made pieces of the drawing with every size graded; a file that cannot be used changes nothing.
#pragma once

#include "module/cmd.h"

class Import_Garment_cmd : public cmd {
 public:
  Import_Garment_cmd() : cmd(L"Kroja:Import:AAMA", L"Kroja:Wczytaj:AAMA", 1) {}
  void Execute() override;
};
