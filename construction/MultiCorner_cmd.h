// MultiCorner_cmd.h: "Kroja:MultiCorner" — a corner picked once in one size and closed in the same shape
// in every size of the piece, each size's curves found through the corner's grade points; one undo step.
#pragma once

#include "module/cmd.h"

class MultiCorner_cmd : public cmd {
 public:
  MultiCorner_cmd() : cmd(L"Kroja:MultiCorner", L"Kroja:PołączRogi", 1) {}
  void Execute() override;
};
