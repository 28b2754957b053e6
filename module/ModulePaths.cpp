// ModulePaths.cpp: reading the install folder from the registry and expanding the user's data folder.
#include "module/ModulePaths.h"

#include <vector>

#include "host/ed/ZcEdEnv.h"
#include "host/win/WinEnvironment.h"
#include "host/win/WinRegistry.h"
#include "module/Product.h"

namespace {

CString g_installPath;  // cached once read; the registry is not asked again while the module is loaded

CString ProductKeyPath() {
  return CString(kVendorKey) + kProductWord + L"\\" + kVersionFolder + L"\\" + kProductWord;
}

CString ReadInstallPathFromRegistry() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, ProductKeyPath(), 0, 0x20019, &key) != ERROR_SUCCESS) return CString();
  wchar_t buffer[1024 / sizeof(wchar_t)] = {};
  DWORD size = sizeof(buffer) - sizeof(wchar_t);  // room for a terminator whatever the value holds
  DWORD type = 0;
  LONG status = RegQueryValueEx(key, L"Path", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_SZ) return CString();
  return CString(buffer);
}

}  // namespace

CString GetInstallPath() {
  if (g_installPath.IsEmpty()) g_installPath = ReadInstallPathFromRegistry();
  return g_installPath;
}

// The user's profile folder read whole, however long (a short buffer would leave it empty).
CString GetUserDataPath() {
  std::vector<wchar_t> appData(ExpandEnvironmentStrings(L"%APPDATA%", nullptr, 0) + 1, L'\0');
  ExpandEnvironmentStrings(L"%APPDATA%", appData.data(), static_cast<DWORD>(appData.size()));
  return CString(appData.data()) + kVendorFolder + kProductWord + L"\\" + kVersionFolder + L"\\" + kProductWord;
}

void SetPathEnvironment() {
  zcedSetEnv(L"Kroja_Construction_Path", GetInstallPath());
  zcedSetEnv(L"Kroja_Construction_AppdataPath", GetUserDataPath());
  zcedSetEnv(L"Kroja_Plot_Path", GetInstallPath());
  zcedSetEnv(L"Kroja_Plot_AppdataPath", GetUserDataPath());
}
