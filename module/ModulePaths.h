// ModulePaths.h: the install folder (from the machine registry, cached) and the per-user data folder,
// published to the rest of the module as host environment variables.
#pragma once

#include "host/win/CString.h"

// Empty when the registry has no install entry; then the registry is asked again next time.
CString GetInstallPath();
// %APPDATA% + "\Kalvory\Kroja\2017\Kroja", computed on every call, nothing created on disk.
CString GetUserDataPath();
// The four Kroja_*_Path / Kroja_*_AppdataPath host environment variables.
void SetPathEnvironment();
