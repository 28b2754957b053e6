// ModuleInstance.h: the module's instance handle — the handle its resources are registered under —
// known from the moment the host opens the module file.
#pragma once

#include "host/win/WinTypes.h"

HINSTANCE KrojaModuleInstance();
