// Notch_cmd.h: "Kroja:Notch" — the notch symbol chosen by its picture, slid along an outline or cut line
// with the tape and copied into every size at the same relative place along the matching curve.
#pragma once

#include "module/cmd.h"

class Notch_cmd : public cmd {
 public:
  Notch_cmd() : cmd(L"Kroja:Notch", L"Kroja:Nacinek", 7) {}
  void Execute() override;
};
