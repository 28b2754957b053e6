// Plot_HPGL_cmd.h: "Kroja:Plot:HPGL" — a layout (inside its border, or the whole drawing) as a plotter file
// at 1:1, a pen per layer from the settings.
#pragma once

#include "module/cmd.h"

class Plot_HPGL_cmd : public cmd {
 public:
  Plot_HPGL_cmd() : cmd(L"Kroja:Plot:HPGL", L"Kroja:Wydruk:HPGL", 1) {}
  void Execute() override;
};
