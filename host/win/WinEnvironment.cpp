// WinEnvironment.cpp: %NAME% expansion over the process environment, with APPDATA meaning the user's
// configuration folder, and the user's login name.
#include "host/win/WinEnvironment.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <optional>

#include "host/win/CString.h"

namespace {

std::optional<std::wstring> envValue(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return zcwinFromUtf8(value);
}

std::wstring homeFolder() {
  if (auto home = envValue("HOME"); home && !home->empty()) return *home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return zcwinFromUtf8(pw->pw_dir);
  return L"/tmp";
}

// Windows variable names are matched without regard to case; the few the module uses have fixed meanings.
std::optional<std::wstring> lookup(const std::wstring& name) {
  const std::wstring upper = zcwinToUpper(name);
  if (upper == L"APPDATA" || upper == L"LOCALAPPDATA") return zcwinAppDataFolder();
  if (upper == L"USERPROFILE") return homeFolder();
  if (upper == L"USERNAME") return zcwinLoginName();
  const std::string utf8 = zcwinToUtf8(name);
  if (auto v = envValue(utf8.c_str())) return v;
  return envValue(zcwinToUtf8(upper).c_str());
}

}  // namespace

std::wstring zcwinAppDataFolder() {
  if (auto v = envValue("KROJA_APPDATA"); v && !v->empty()) return *v;
  if (auto v = envValue("XDG_CONFIG_HOME"); v && !v->empty()) return *v;
  return homeFolder() + L"/.config";
}

std::wstring zcwinLoginName() {
  if (auto v = envValue("USER"); v && !v->empty()) return *v;
  if (auto v = envValue("LOGNAME"); v && !v->empty()) return *v;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) return zcwinFromUtf8(pw->pw_name);
  return L"user";
}

std::wstring zcwinExpandEnvironment(const std::wstring& text) {
  std::wstring out;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t open = text.find(L'%', pos);
    const size_t close = open == std::wstring::npos ? open : text.find(L'%', open + 1);
    if (close == std::wstring::npos) break;
    out.append(text, pos, open - pos);
    const std::wstring name = text.substr(open + 1, close - open - 1);
    if (const auto value = name.empty() ? std::nullopt : lookup(name)) {
      out += *value;
      pos = close + 1;
    } else {
      // Not a variable: keep the text, and look again from the second '%', which may open a name.
      out += L'%' + name;
      pos = close;
    }
  }
  out.append(text, std::min(pos, text.size()), std::wstring::npos);
  return out;
}

DWORD ExpandEnvironmentStringsW(LPCWSTR src, LPWSTR dst, DWORD size) {
  if (!src) return 0;
  const std::wstring expanded = zcwinExpandEnvironment(src);
  const auto needed = static_cast<DWORD>(expanded.size() + 1);
  if (dst && size >= needed) std::wmemcpy(dst, expanded.c_str(), needed);
  return needed;
}

DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size) {
  if (!name) return 0;
  const auto value = lookup(name);
  if (!value) return 0;
  const auto length = static_cast<DWORD>(value->size());
  if (!buffer || size <= length) return length + 1;  // the size needed, as Windows answers
  std::wmemcpy(buffer, value->c_str(), length + 1);
  return length;
}
