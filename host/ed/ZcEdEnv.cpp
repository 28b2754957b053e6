// ZcEdEnv.cpp: environment settings in memory, written through to a UTF-8 "NAME=VALUE" file when one is set.
#include "host/ed/ZcEdEnv.h"

#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <map>

#include "host/rx/ZcResBuf.h"
#include "host/win/CString.h"

namespace {

// Orders names by their upper-case characters, so "Path" and "PATH" are one key of the map.
// Assigning to a name already there replaces its value and keeps the spelling it was first stored
// with.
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

// Rewrites the whole file from memory, or does nothing while no path is set.
void writeFile() {
  const EnvStore& s = store();
  if (s.file.empty()) return;
  std::filesystem::path path(zcwinToUtf8(s.file));
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temp = path;
  // The text goes to a neighbour file first, and the rename comes only after the inner block has
  // closed the stream. A stream that fails to open or to take the text returns earlier, so the
  // previous settings file stays in place.
  temp += ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return;
    for (const auto& [name, value] : s.values) out << zcwinToUtf8(name) << '=' << zcwinToUtf8(value) << '\n';
    if (!out) return;
  }
  std::filesystem::rename(temp, path, ec);
}

}  // namespace

int zcedSetEnv(const wchar_t* name, const wchar_t* value) {
  if (!name || !*name) return RTERROR;
  // A null value is stored as empty text, not removed: zcedGetEnv then answers RTNORM with "" and
  // no longer reaches the process environment.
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
  if (const char* env = std::getenv(zcwinToUtf8(name).c_str())) {
    value = zcwinFromUtf8(env);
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
  // An empty path ends the writing but leaves the values in memory. Otherwise the file's entries
  // are merged over them, and names the file lacks keep their values.
  s.file = path;
  if (path.empty()) return;
  std::ifstream in(std::filesystem::path(zcwinToUtf8(path)), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The first '=' divides the line, so "A=b=c" gives the name A and the value "b=c". Lines
    // without '=' or with nothing before it are skipped.
    size_t eq = line.find('=');
    if (eq == 0 || eq == std::string::npos) continue;
    s.values[zcwinFromUtf8(line.substr(0, eq))] = zcwinFromUtf8(line.substr(eq + 1));
  }
}

// The path stays set and the file is not touched here; the next zcedSetEnv rewrites it from what
// memory holds by then.
void zcedClearEnv() { store().values.clear(); }
