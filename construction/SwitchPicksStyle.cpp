// SwitchPicksStyle.cpp: "Kroja:Switch:GroupSelection".
#include "construction/SwitchPicksStyle.h"

#include "module/LoadText.h"
#include "toolkit/Printer.h"
#include "toolkit/ZWVariable.h"

namespace {

constexpr int kStateLine = 40251;
constexpr int kOn = 40252;
constexpr int kOff = 40253;

}  // namespace

void SwitchPicksStyle::Execute() {
  // Any group selection (1, 2 or 3) counts as on and goes off.
  const bool wasOn = GetIntVar(L"PICKSTYLE") != 0;
  SetIntVar(L"PICKSTYLE", wasOn ? 0 : 1);
  PrintText(L"\n");
  PrintText(LoadText(kStateLine) + L" " + LoadText(wasOn ? kOff : kOn));
}
