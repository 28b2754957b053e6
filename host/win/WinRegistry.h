// WinRegistry.h: the registry as the host keeps it — a small UTF-8 settings file of keys and typed values,
// read and written through the Windows-style calls (RegOpenKeyEx, RegQueryValueEx, RegSetValueEx ...).
#pragma once

#include <string>

#include "host/win/WinTypes.h"

// Roots. Only these two are kept.
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002)))

// Answers (Windows error codes).
constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_NO_MORE_ITEMS = 259;
constexpr LONG ERROR_WRITE_FAULT = 29;

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

// Access rights (accepted and not enforced).
using REGSAM = DWORD;
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;
using PHKEY = HKEY*;

// Key paths use "\" between parts and are matched without regard to case. Opening a missing key answers
// ERROR_FILE_NOT_FOUND. String sizes are in bytes including the terminator (sizeof(wchar_t) per character).
LONG RegOpenKeyExW(HKEY root, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
LONG RegCreateKeyExW(HKEY root, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options, REGSAM access,
                     void* security, PHKEY result, LPDWORD disposition);
LONG RegCloseKey(HKEY key);
// data may be null to ask for the type and size. A buffer too small answers ERROR_MORE_DATA and the size.
LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegDeleteValueW(HKEY key, LPCWSTR valueName);
LONG RegDeleteKeyW(HKEY root, LPCWSTR subKey);
#define RegOpenKeyEx RegOpenKeyExW
#define RegCreateKeyEx RegCreateKeyExW
#define RegQueryValueEx RegQueryValueExW
#define RegSetValueEx RegSetValueExW
#define RegDeleteValue RegDeleteValueW
#define RegDeleteKey RegDeleteKeyW

// The operating system's text for an error code, e.g. "The system cannot find the file specified."
std::wstring zcwinErrorText(LONG code);

// The registry file: KROJA_REGISTRY if set, else the path given to zcwinSetRegistryPath, else
// <user config folder>/kroja/registry.txt (KROJA_APPDATA moves it with the user folder). The file is read
// again whenever it or its location changes.
void zcwinSetRegistryPath(const std::wstring& path);
std::wstring zcwinRegistryPath();

// Convenience for the host's own settings: a string value, or fallback when missing.
std::wstring zcwinRegGetString(HKEY root, const std::wstring& key, const std::wstring& name,
                               const std::wstring& fallback = L"");
bool zcwinRegSetString(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& value);
