// RegistryKey.cpp: the registry key reader over the host's registry calls.
#include "toolkit/RegistryKey.h"

#include "host/gui/ZcGuiMessageBox.h"

namespace {

// Characters of the value buffer: 1024 bytes of two-byte characters.
constexpr DWORD kValueChars = 512;

}  // namespace

RegistryKey::~RegistryKey() {
  if (key) RegCloseKey(key);
}

bool RegistryKey::Open(const CString& subkey) {
  // Opening over a held handle would lose it, so the caller has to Close first.
  if (key) {
    if (showErrors) {
      MessageBox(nullptr, L"Przed otwarciem nowego klucza, zamknij klucz otwarty wczesniej",
                 L"Błąd otwarcia klucza", MB_OK);
    }
    return false;
  }
  // The handle goes into a local first, so key stays null when opening fails and IsOpen keeps
  // telling the truth.
  HKEY opened = nullptr;
  const LONG code = RegOpenKeyEx(root, subkey, 0, access, &opened);
  if (code != ERROR_SUCCESS) {
    ShowError(code);
    return false;
  }
  key = opened;
  return true;
}

CString RegistryKey::ReadString(const CString& valueName) {
  wchar_t buffer[kValueChars] = {};
  DWORD type = REG_NONE;
  // With two-byte characters this leaves 1022 of the 1024 bytes, or 511 characters. The zeroed
  // buffer then ends the text even if the stored value has no terminator; a longer value fails
  // with an error code and gives an empty string.
  DWORD size = sizeof buffer - sizeof(wchar_t);  // room kept for a terminator the value may lack
  const LONG code =
      key ? RegQueryValueEx(key, valueName, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size)
          : ERROR_INVALID_HANDLE;
  if (code != ERROR_SUCCESS) {
    ShowError(code);
    return CString();
  }
  // A value of another type gives an empty string without a message. REG_EXPAND_SZ text is
  // returned as stored, with names such as %TEMP% not expanded.
  if (type != REG_SZ && type != REG_EXPAND_SZ) return CString();
  return CString(buffer);
}

void RegistryKey::Close() {
  if (!key) return;
  const LONG code = RegCloseKey(key);
  if (code != ERROR_SUCCESS) {
    ShowError(code);
    return;
  }
  // Cleared only after a successful close; otherwise IsOpen stays true and the destructor tries
  // once more.
  key = nullptr;
}

void RegistryKey::ShowError(LONG code) const {
  if (!showErrors) return;
  MessageBox(nullptr, zcwinErrorText(code).c_str(), L"Błąd podczas operacji na rejestrach", MB_OK | MB_ICONERROR);
}
