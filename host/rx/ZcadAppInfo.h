// ZcadAppInfo.h: demand-load information of an application, written to the host's registry under
// HKEY_CURRENT_USER\SOFTWARE\Kroja\Applications\<application name>.
#pragma once

#include <string>

namespace ZcadApp {
enum ErrorStatus : int { eOk = 0, eInvalidKey = 1, eInvalidSubKey = 2, eKeyNotFound = 3, eOutOfMemory = 4,
                         eInvalidValue = 5, eValueNotFound = 6, eKeyExists = 7, eRegAccessDenied = 8,
                         eRejected = 9, eUnknownError = 10 };
enum LoadReasons : int { kOnProxyDetection = 0x01, kOnAutoCADStartup = 0x02, kOnCommandInvocation = 0x04,
                         kOnLoadRequest = 0x08, kLoadDisabled = 0x10, kTransparentlyLoadable = 0x20 };
}  // namespace ZcadApp

class ZcadAppInfo {
 public:
  ZcadAppInfo() = default;
  const wchar_t* appName() const { return m_appName.c_str(); }
  void setAppName(const wchar_t* name) { m_appName = name ? name : L""; }
  const wchar_t* moduleName() const { return m_moduleName.c_str(); }
  void setModuleName(const wchar_t* path) { m_moduleName = path ? path : L""; }
  const wchar_t* appDesc() const { return m_appDesc.c_str(); }
  void setAppDesc(const wchar_t* desc) { m_appDesc = desc ? desc : L""; }
  ZcadApp::LoadReasons loadReason() const { return m_loadReason; }
  void setLoadReason(ZcadApp::LoadReasons reasons) { m_loadReason = reasons; }

  // The application's key: LOADER (module path), LOADCTRLS (load reasons), DESCRIPTION.
  ZcadApp::ErrorStatus writeToRegistry();
  // Key ...\Groups, value group = group.
  ZcadApp::ErrorStatus writeGroupNameToRegistry(const wchar_t* group);
  // Key ...\Commands, value globalName = localName.
  ZcadApp::ErrorStatus writeCommandNameToRegistry(const wchar_t* globalName, const wchar_t* localName);
  // Reads LOADER, LOADCTRLS and DESCRIPTION back for appName.
  ZcadApp::ErrorStatus readFromRegistry();

  // The registry key path of the application (under HKEY_CURRENT_USER).
  std::wstring registryKey() const;

 private:
  std::wstring m_appName, m_moduleName, m_appDesc;
  ZcadApp::LoadReasons m_loadReason = ZcadApp::kOnLoadRequest;
};
