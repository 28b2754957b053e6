// SwitchShade_Cmd.h: "Kroja:Switch:Solid" — the current view switched between shaded (render mode 5) and
// wireframe (render mode 0).
#pragma once

#include "module/cmd.h"

class SwitchShade_Cmd : public cmd {
 public:
  SwitchShade_Cmd() : cmd(L"Kroja:Switch:Solid", L"Kroja:Zmien:Wyswietlanie", 1) {}
  void Execute() override;
};
