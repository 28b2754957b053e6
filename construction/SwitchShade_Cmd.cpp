// SwitchShade_Cmd.cpp: "Kroja:Switch:Solid".
#include "construction/SwitchShade_Cmd.h"

#include "toolkit/ZW_View.h"

void SwitchShade_Cmd::Execute() {
  ZW_View view;
  const int mode = view.renderMode();
  // Modes 0, 2 and 8 show edges only and go shaded; shaded and every other mode go back to mode 0.
  view.setRenderMode(mode == 0 || mode == 2 || mode == 8 ? 5 : 0);
}
