// WinEnvironment.h: environment expansion as Windows does it — %NAME% replaced by the variable's value,
// with %APPDATA% mapped to the user's configuration folder.
#pragma once

#include <string>

#include "host/win/WinTypes.h"

// Expands %NAME% references in src. Unknown names are left as written. Answers the characters needed
// including the terminator; dst receives the result when size is large enough (0 on a null src).
DWORD ExpandEnvironmentStringsW(LPCWSTR src, LPWSTR dst, DWORD size);
#define ExpandEnvironmentStrings ExpandEnvironmentStringsW
std::wstring zcwinExpandEnvironment(const std::wstring& text);

// Reads a variable (APPDATA mapped as above); answers the length, 0 when unset.
DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size);

// The user's configuration folder: KROJA_APPDATA if set, else XDG_CONFIG_HOME, else ~/.config.
std::wstring zcwinAppDataFolder();
// The user's login name (USER / LOGNAME, else the password entry).
std::wstring zcwinLoginName();
