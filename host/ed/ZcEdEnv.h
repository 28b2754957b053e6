// ZcEdEnv.h: the host's environment settings (zcedSetEnv/zcedGetEnv): named texts kept in the host's
// settings file, so they outlast a session; names are matched without regard to case.
#pragma once

#include <cstddef>
#include <string>

// RTNORM; RTERROR for an empty name.
int zcedSetEnv(const wchar_t* name, const wchar_t* value);
// RTNORM with the value (cut to `length` - 1 characters); RTERROR when the name has no value. A name the
// host's settings do not hold is looked up in the process environment.
int zcedGetEnv(const wchar_t* name, wchar_t* buffer, size_t length);
int zcedGetEnv(const wchar_t* name, std::wstring& value);

// Where the settings are kept (the program sets it at start; empty: in memory only). Reads what is there.
void zcedSetEnvFile(const std::wstring& path);
void zcedClearEnv();  // forgets every setting held in memory (tests)
