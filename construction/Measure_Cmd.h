// Measure_Cmd.h: "Kroja:Measure" — the measuring tape from a start point along the curve under the cursor
// (or straight), its length shown live beside the cursor; nothing stays in the drawing.
#pragma once

#include "module/cmd.h"

class Measure_Cmd : public cmd {
 public:
  Measure_Cmd() : cmd(L"Kroja:Measure", L"Kroja:Miarka", 2) {}
  void Execute() override;
  // The length measured by the last run; -1 when it was cancelled.
  double measured = -1;
};
