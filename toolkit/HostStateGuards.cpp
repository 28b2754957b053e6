// HostStateGuards.cpp: the guards over the host's variables and the current view.
#include "toolkit/HostStateGuards.h"

#include "toolkit/ZWVariable.h"
#include "toolkit/ZW_View.h"

// The guards read the setting when constructed and write it back when destroyed, so nested guards
// of one setting must end in reverse order, as scopes do.
PickStyle::PickStyle() : saved(GetIntVar(L"PICKSTYLE")) {}
PickStyle::~PickStyle() { SetIntVar(L"PICKSTYLE", saved); }
void PickStyle::Set(short value) { SetIntVar(L"PICKSTYLE", value); }

OSNAP::OSNAP() : saved(GetIntVar(L"OSMODE")) {}
void OSNAP::Set(short value) { SetIntVar(L"OSMODE", value); }
void OSNAP::Restore() { SetIntVar(L"OSMODE", saved); }

Shademode::Shademode() : saved(ZW_View().renderMode()) {}
Shademode::~Shademode() {
  // A negative saved mode is not written back.
  if (saved >= 0) SetViewMode(saved);
}
