// Corner_Cmd.h: "Kroja:Corner" — one corner of two cut lines closed in the shape the user chooses; the
// curves are picked one by one, each staying highlighted until the picking ends.
#pragma once

#include <memory>

#include "construction/Kroja_Corner.h"
#include "module/cmd.h"

class Corner_Cmd : public cmd {
 public:
  Corner_Cmd() : cmd(L"Kroja:Corner", L"Kroja:PołączRóg", 1) {}
  void Execute() override;

  // The join of the kind (0 to 5, keywords "1" to "6"); none for a shape this build does not have.
  static std::unique_ptr<Kroja_Corner> MakeJoin(int kind);
};
