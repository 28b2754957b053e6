// ZcadAppInfo.cpp: demand-load entries of an application in the host's registry file.
// Every write goes to HKEY_CURRENT_USER under the application's own key.
#include "host/rx/ZcadAppInfo.h"

#include "host/win/WinRegistry.h"

namespace {

// Stores and reads back an application's demand-load entry under its own key for the current user.
// All writes funnel through one helper that opens or creates the key, sets a single value and
// closes the key again, so each value is an independent write. An empty application name is
// refused before the registry is touched, and a failure to open the key for writing is reported
// differently from a failure to set the value.
ZcadApp::ErrorStatus writeValue(const std::wstring& key, const wchar_t* name, DWORD type, const void* data,
                                DWORD size) {
  HKEY hkey = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &hkey, nullptr) !=
      ERROR_SUCCESS)
    return ZcadApp::eRegAccessDenied;
  const LONG rc = RegSetValueExW(hkey, name, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(hkey);
  return rc == ERROR_SUCCESS ? ZcadApp::eOk : ZcadApp::eUnknownError;
}

ZcadApp::ErrorStatus writeString(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
  // The size is in bytes and includes the terminating null: for abc that is 4 * sizeof(wchar_t).
  return writeValue(key, name, REG_SZ, value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

}  // namespace

std::wstring ZcadAppInfo::registryKey() const { return L"SOFTWARE\\Kroja\\Applications\\" + m_appName; }

ZcadApp::ErrorStatus ZcadAppInfo::writeToRegistry() {
  if (m_appName.empty()) return ZcadApp::eInvalidKey;
  // Stops at the first failure; values already written stay in place.
  ZcadApp::ErrorStatus es = writeString(registryKey(), L"LOADER", m_moduleName);
  const DWORD reasons = static_cast<DWORD>(m_loadReason);
  if (es == ZcadApp::eOk) es = writeValue(registryKey(), L"LOADCTRLS", REG_DWORD, &reasons, sizeof reasons);
  if (es == ZcadApp::eOk) es = writeString(registryKey(), L"DESCRIPTION", m_appDesc);
  return es;
}

ZcadApp::ErrorStatus ZcadAppInfo::writeGroupNameToRegistry(const wchar_t* group) {
  if (m_appName.empty()) return ZcadApp::eInvalidKey;
  if (!group || !*group) return ZcadApp::eInvalidValue;
  return writeString(registryKey() + L"\\Groups", group, group);
}

ZcadApp::ErrorStatus ZcadAppInfo::writeCommandNameToRegistry(const wchar_t* globalName, const wchar_t* localName) {
  if (m_appName.empty()) return ZcadApp::eInvalidKey;
  if (!globalName || !*globalName) return ZcadApp::eInvalidValue;
  // A null local name falls back to the global one; an empty local name is stored as it is.
  return writeString(registryKey() + L"\\Commands", globalName, localName ? localName : globalName);
}

ZcadApp::ErrorStatus ZcadAppInfo::readFromRegistry() {
  if (m_appName.empty()) return ZcadApp::eInvalidKey;
  HKEY hkey = nullptr;
  // Opened only to tell a missing key from a key with missing values; on eKeyNotFound the members
  // stay untouched.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, registryKey().c_str(), 0, KEY_READ, &hkey) != ERROR_SUCCESS)
    return ZcadApp::eKeyNotFound;
  RegCloseKey(hkey);
  m_moduleName = zcwinRegGetString(HKEY_CURRENT_USER, registryKey(), L"LOADER");
  m_appDesc = zcwinRegGetString(HKEY_CURRENT_USER, registryKey(), L"DESCRIPTION");
  DWORD reasons = 0, size = sizeof reasons, type = 0;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, registryKey().c_str(), 0, KEY_READ, &hkey) == ERROR_SUCCESS) {
    // A missing LOADCTRLS, or one of another type, leaves m_loadReason at its former value, and
    // the result is still eOk.
    if (RegQueryValueExW(hkey, L"LOADCTRLS", nullptr, &type, reinterpret_cast<BYTE*>(&reasons), &size) ==
            ERROR_SUCCESS &&
        type == REG_DWORD)
      m_loadReason = static_cast<ZcadApp::LoadReasons>(reasons);
    RegCloseKey(hkey);
  }
  return ZcadApp::eOk;
}
