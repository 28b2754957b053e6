// Dart_Cmd.h: "Kroja:Dart" — a dart on a piece: grade points at its base and apex in every size, its two
// legs in every size group, and the dart symbol at the apex.
#pragma once

#include "module/cmd.h"

class Dart_Cmd : public cmd {
 public:
  Dart_Cmd() : cmd(L"Kroja:Dart", L"Kroja:Zaszewka", 1) {}
  void Execute() override;
  // The status of the last run: 0 when a dart was made.
  int status = -1;
};
