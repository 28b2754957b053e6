// ZcEdEnv.cpp: environment settings in memory, written through to a UTF-8 "NAME=VALUE" file when one is set.
#include "host/ed/ZcEdEnv.h"

#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <map>

#include "host/rx/ZcResBuf.h"

namespace {

struct Caseless {
  bool operator()(const std::wstring& a, const std::wstring& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](wchar_t x, wchar_t y) {
      return std::towupper(x) < std::towupper(y);
    });
  }
};

struct EnvStore {
  std::map<std::wstring, std::wstring, Caseless> values;
  std::wstring file;
};

EnvStore& store() {
  static EnvStore s;
  return s;
}

std::string toUtf8(const std::wstring& w) {
  std::string out;
  for (wchar_t wc : w) {
    char32_t c = static_cast<char32_t>(wc);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::wstring fromUtf8(const std::string& s) {
  std::wstring out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out += static_cast<wchar_t>(cp);
    i += 1 + extra;
  }
  return out;
}

void writeFile() {
  const EnvStore& s = store();
  if (s.file.empty()) return;
  std::filesystem::path path(toUtf8(s.file));
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temp = path;
  temp += ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return;
    for (const auto& [name, value] : s.values) out << toUtf8(name) << '=' << toUtf8(value) << '\n';
    if (!out) return;
  }
  std::filesystem::rename(temp, path, ec);
}

}  // namespace

int zcedSetEnv(const wchar_t* name, const wchar_t* value) {
  if (!name || !*name) return RTERROR;
  store().values[name] = value ? value : L"";
  writeFile();
  return RTNORM;
}

int zcedGetEnv(const wchar_t* name, std::wstring& value) {
  if (!name || !*name) return RTERROR;
  auto it = store().values.find(name);
  if (it != store().values.end()) {
    value = it->second;
    return RTNORM;
  }
  if (const char* env = std::getenv(toUtf8(name).c_str())) {
    value = fromUtf8(env);
    return RTNORM;
  }
  return RTERROR;
}

int zcedGetEnv(const wchar_t* name, wchar_t* buffer, size_t length) {
  std::wstring value;
  int rc = zcedGetEnv(name, value);
  if (rc == RTNORM && buffer && length > 0) {
    size_t n = std::min(value.size(), length - 1);
    std::wmemcpy(buffer, value.data(), n);
    buffer[n] = L'\0';
  }
  return rc;
}

void zcedSetEnvFile(const std::wstring& path) {
  EnvStore& s = store();
  s.file = path;
  if (path.empty()) return;
  std::ifstream in(std::filesystem::path(toUtf8(path)), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t eq = line.find('=');
    if (eq == 0 || eq == std::string::npos) continue;
    s.values[fromUtf8(line.substr(0, eq))] = fromUtf8(line.substr(eq + 1));
  }
}

void zcedClearEnv() { store().values.clear(); }
