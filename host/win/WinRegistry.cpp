// WinRegistry.cpp: the registry file — parsed into keys and values on first use (and again when the file
// or its location changes), written back whole through a temporary file after every change.
#include "host/win/WinRegistry.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <vector>

#include "host/win/CString.h"
#include "host/win/WinEnvironment.h"
#include "host/win/WinFiles.h"

namespace {

// One registry value in memory. The data is held as raw bytes whatever the type; text read from
// the file or set through RegSetValueExW is stored as wchar_t units with a terminator, so a query
// can hand the bytes out unchanged.
struct Value {
  std::wstring name;  // as first written
  DWORD type = REG_SZ;
  std::vector<BYTE> data;
};

// Keys are not linked into a tree: a subkey is a separate entry of Registry::keys under its own
// longer path.
struct Key {
  std::wstring path;                      // "HKEY_LOCAL_MACHINE\SOFTWARE\..." as first written
  std::map<std::wstring, Value> values;   // by folded name
};

// What an HKEY other than the two roots points to. It holds the path and not a pointer to the Key,
// because parseFile clears the key map on a reload and a pointer would then dangle.
struct OpenKey {
  std::wstring folded;  // folded full path
};

// The state shared by all the calls, guarded by the mutex. The loaded path, time and size tell
// refresh() whether the keys still mirror the file; a size of -1 stands for a missing file. The
// open set holds the live handles and is what makes a handle valid.
struct Registry {
  std::mutex mutex;
  std::wstring configuredPath;
  std::string loadedFrom;
  struct timespec loadedTime = {};
  off_t loadedSize = -1;
  std::map<std::wstring, Key> keys;  // by folded full path
  std::set<OpenKey*> open;
};

Registry& registry() {
  // Allocated once and not deleted, so the registry can still be used while other static objects
  // are being destroyed at exit.
  static Registry* r = new Registry;
  return *r;
}

// Null means the handle is not a predefined root; callers then treat it as one that was opened
// here.
const wchar_t* rootName(HKEY root) {
  if (root == HKEY_LOCAL_MACHINE) return L"HKEY_LOCAL_MACHINE";
  if (root == HKEY_CURRENT_USER) return L"HKEY_CURRENT_USER";
  return nullptr;
}

// "a\\b\" -> "a\b": single separators, none at either end.
std::wstring cleanSubKey(const wchar_t* subKey) {
  std::wstring out;
  for (const wchar_t* p = subKey ? subKey : L""; *p; ++p) {
    const wchar_t c = *p == L'/' ? L'\\' : *p;
    if (c == L'\\' && (out.empty() || out.back() == L'\\')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == L'\\') out.pop_back();
  return out;
}

std::string nativeRegistryPath() { return zcwinNativePath(zcwinRegistryPath()); }

// The file holds one value per line, so line breaks in the text must not reach it as they are. An
// '=' is escaped in names only, because splitLine ends the name at the first bare one and takes
// all the rest as the value.
std::wstring escape(const std::wstring& text, bool isName) {
  std::wstring out;
  for (wchar_t c : text) {
    if (c == L'\\') out += L"\\\\";
    else if (c == L'\n') out += L"\\n";
    else if (c == L'\r') out += L"\\r";
    else if (isName && c == L'=') out += L"\\=";
    else out += c;
  }
  return out;
}

std::wstring unescape(std::wstring_view text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept.
    if (text[i] != L'\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const wchar_t c = text[++i];
    // Any character but n and r stands for itself, which covers "\\" and "\=". Taking the pairs
    // from left to right matters: the stored "C:\\new" gives back "C:\new", not a line break.
    out += c == L'n' ? L'\n' : c == L'r' ? L'\r' : c;
  }
  return out;
}

// The size counts the terminator, so "ab" takes three wchar_t units and the empty text one.
std::vector<BYTE> wideBytes(const std::wstring& text) {
  std::vector<BYTE> bytes((text.size() + 1) * sizeof(wchar_t));
  std::memcpy(bytes.data(), text.c_str(), bytes.size());
  return bytes;
}

// Stops at the first null and ignores bytes too few for a whole wchar_t, so data stored with or
// without a terminator gives the same text.
std::wstring bytesText(const std::vector<BYTE>& bytes) {
  std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
  if (!text.empty()) std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
  const size_t end = text.find(L'\0');
  return end == std::wstring::npos ? text : text.substr(0, end);
}

// Writes the part of a line after the '=' in a form parseValue reads back. Text and well-formed
// numbers get a readable form; the rest falls through to hex with its type number, so type 3 with
// the bytes 01 and ff becomes "hex(3):01ff".
std::wstring formatValue(const Value& v) {
  wchar_t hex[4];
  switch (v.type) {
    case REG_SZ: return L"sz:" + escape(bytesText(v.data), false);
    case REG_EXPAND_SZ: return L"esz:" + escape(bytesText(v.data), false);
    case REG_DWORD: {
      DWORD n = 0;
      // A number of another size (a "hex(4):" line of the file, even an empty one) stays as its bytes.
      if (v.data.size() != sizeof n) break;
      std::memcpy(&n, v.data.data(), sizeof n);
      return L"dword:" + std::to_wstring(n);
    }
    default: break;
  }
  std::wstring out = L"hex(" + std::to_wstring(v.type) + L"):";
  for (BYTE b : v.data) {
    // Two digits and the terminator fit the four places of the buffer.
    std::swprintf(hex, 4, L"%02x", b);
    out += hex;
  }
  return out;
}

bool parseValue(std::wstring_view text, Value& v) {
  // Also removes the prefix from text when it matches, so each branch sees only what follows.
  auto starts = [&](std::wstring_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
  };
  if (starts(L"sz:")) {
    v.type = REG_SZ;
    v.data = wideBytes(unescape(text));
  } else if (starts(L"esz:")) {
    v.type = REG_EXPAND_SZ;
    v.data = wideBytes(unescape(text));
  } else if (starts(L"dword:")) {
    // Base 0 takes hand-written numbers such as 0x10 as well as the decimal that formatValue
    // writes.
    const DWORD n = static_cast<DWORD>(std::wcstoul(std::wstring(text).c_str(), nullptr, 0));
    v.type = REG_DWORD;
    v.data.resize(sizeof n);
    std::memcpy(v.data.data(), &n, sizeof n);
  } else if (starts(L"hex(")) {
    const size_t close = text.find(L"):");
    if (close == std::wstring_view::npos) return false;
    v.type = static_cast<DWORD>(std::wcstoul(std::wstring(text.substr(0, close)).c_str(), nullptr, 10));
    text.remove_prefix(close + 2);
    v.data.clear();
    // Reads two digits per byte; a single digit left at the end is ignored.
    for (size_t i = 0; i + 1 < text.size(); i += 2)
      v.data.push_back(static_cast<BYTE>(std::wcstoul(std::wstring(text.substr(i, 2)).c_str(), nullptr, 16)));
  } else {
    return false;
  }
  return true;
}

// Splits "name=value" at the first '=' not escaped.
bool splitLine(const std::wstring& line, std::wstring& name, std::wstring& value) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == L'\\') {
      // Steps over the escaped character, so in "a\=b=sz:x" the name ends at the second '=' and is
      // unescaped to "a=b".
      ++i;
    } else if (line[i] == L'=') {
      name = unescape(std::wstring_view(line).substr(0, i));
      value = line.substr(i + 1);
      return true;
    }
  }
  return false;
}

// Rebuilds all keys from the file's text. Blank lines, comments and lines that do not parse are
// passed over and not remembered, so the next save() writes the file without them.
void parseFile(Registry& reg, const std::string& content) {
  reg.keys.clear();
  Key* key = nullptr;
  std::istringstream in(content);
  for (std::string raw; std::getline(in, raw);) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::wstring line = zcwinFromUtf8(raw);
    if (line.empty() || line[0] == L'#' || line[0] == L';') continue;
    if (line.front() == L'[' && line.back() == L']') {
      const std::wstring path = cleanSubKey(line.substr(1, line.size() - 2).c_str());
      // A section that appears twice is merged into one key, which keeps the spelling of the
      // first.
      Key& k = reg.keys[zcwinToLower(path)];
      if (k.path.empty()) k.path = path;
      // Elements of a std::map stay in place when others are inserted, so the pointer holds until
      // the next section.
      key = &k;
      continue;
    }
    std::wstring name, text;
    Value v;
    // A value line ahead of the first section has no key to belong to and is dropped.
    if (!key || !splitLine(line, name, text) || !parseValue(text, v)) continue;
    // "@" in the file stands for the key's default value, whose name is empty in memory.
    if (name == L"@") name.clear();
    v.name = name;
    // When a name is repeated within a key, ignoring case, the last line wins.
    key->values[zcwinToLower(name)] = std::move(v);
  }
}

struct FileStamp {
  bool exists = false;
  struct timespec time = {};
  off_t size = -1;
};

FileStamp stampOf(const std::string& path) {
  struct stat st {};
  // A file that cannot be examined gives the default stamp with size -1, which differs from that
  // of an empty file.
  if (stat(path.c_str(), &st) != 0) return {};
  return {true, st.st_mtim, st.st_size};
}

// Brings the in-memory registry up to date with its file. Caller holds the mutex.
void refresh(Registry& reg) {
  const std::string path = nativeRegistryPath();
  const FileStamp stamp = stampOf(path);
  // The file is parsed again when its path, size or modification time differs from what was last
  // loaded. The first call always loads, since loadedFrom starts out empty.
  if (path == reg.loadedFrom && stamp.size == reg.loadedSize && stamp.time.tv_sec == reg.loadedTime.tv_sec &&
      stamp.time.tv_nsec == reg.loadedTime.tv_nsec)
    return;
  reg.loadedFrom = path;
  // This stamp was taken before reading. If the file is written to in the meantime, the newer time
  // makes the next call read it again.
  reg.loadedTime = stamp.time;
  reg.loadedSize = stamp.size;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  // A missing file leaves the content empty, so parseFile clears the keys and the registry starts
  // out empty.
  if (in) content << in.rdbuf();
  parseFile(reg, content.str());
}

// Writes every key to a temporary file beside the real one and renames it into place, so a write
// that fails midway leaves the old file whole. Needs loadedFrom to be set, which refresh() does,
// and the mutex held.
bool save(Registry& reg) {
  std::wstring text = L"# Kroja host registry: [ROOT\\key] sections, name=type:value lines.\n";
  for (const auto& [folded, key] : reg.keys) {
    text += L"[" + key.path + L"]\n";
    for (const auto& [fname, v] : key.values) text += (v.name.empty() ? L"@" : escape(v.name, true)) + L"=" + formatValue(v) + L"\n";
  }
  const std::filesystem::path path(reg.loadedFrom);
  std::error_code ec;
  // An error here is not tested, because opening the temporary file below then fails and reports
  // it.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  const std::string temp = reg.loadedFrom + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << zcwinToUtf8(text);
    // Flushing brings write errors to light before the rename; the end of the block then closes
    // the file.
    if (!out.flush()) return false;
  }
  if (std::rename(temp.c_str(), reg.loadedFrom.c_str()) != 0) return false;
  // Takes over the stamp of the file just written, so the next refresh() does not parse our own
  // change again.
  const FileStamp stamp = stampOf(reg.loadedFrom);
  reg.loadedTime = stamp.time;
  reg.loadedSize = stamp.size;
  return true;
}

// The folded full path of root\subKey, or empty when the root is not one the host keeps.
std::wstring fullPath(Registry& reg, HKEY root, const wchar_t* subKey, std::wstring* display = nullptr) {
  std::wstring base;
  if (const wchar_t* name = rootName(root)) {
    base = name;
  } else {
    const auto* open = reinterpret_cast<OpenKey*>(root);
    // The pointer is only looked up in the set, not followed, until it is known to be live; a
    // closed or foreign handle gives the empty path.
    if (!reg.open.contains(const_cast<OpenKey*>(open))) return L"";
    // Prefers the key's stored spelling, so a subkey created through the handle shows it. If the
    // key has been deleted since, only the folded path is left.
    base = reg.keys.contains(open->folded) ? reg.keys[open->folded].path : open->folded;
  }
  const std::wstring sub = cleanSubKey(subKey);
  const std::wstring path = sub.empty() ? base : base + L"\\" + sub;
  if (display) *display = path;
  return zcwinToLower(path);
}

OpenKey* openedKey(Registry& reg, HKEY key) {
  auto* open = reinterpret_cast<OpenKey*>(key);
  return reg.open.contains(open) ? open : nullptr;
}

// Every open makes a new object, even for the same key; RegCloseKey frees it.
HKEY newHandle(Registry& reg, const std::wstring& folded) {
  auto* open = new OpenKey{folded};
  reg.open.insert(open);
  return reinterpret_cast<HKEY>(open);
}

}  // namespace

// Only records the path. The next registry call sees in refresh() that it differs from loadedFrom
// and loads the new file.
void zcwinSetRegistryPath(const std::wstring& path) {
  std::lock_guard lock(registry().mutex);
  registry().configuredPath = path;
}

// The environment variable wins over the configured path, which wins over the default. It takes no
// lock because refresh() calls it with the mutex already held, and a std::mutex must not be locked
// twice by one thread.
std::wstring zcwinRegistryPath() {
  if (const char* env = std::getenv("KROJA_REGISTRY"); env && *env) return zcwinFromUtf8(env);
  if (!registry().configuredPath.empty()) return registry().configuredPath;
  return zcwinAppDataFolder() + L"/kroja/registry.txt";
}

LONG RegOpenKeyExW(HKEY root, LPCWSTR subKey, DWORD, REGSAM, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  Registry& reg = registry();
  std::lock_guard lock(reg.mutex);
  refresh(reg);
  const std::wstring folded = fullPath(reg, root, subKey);
  if (folded.empty()) return ERROR_INVALID_HANDLE;
  // Opening does not create: the key must have its own section in the file.
  if (!reg.keys.contains(folded)) return ERROR_FILE_NOT_FOUND;
  *result = newHandle(reg, folded);
  return ERROR_SUCCESS;
}

LONG RegCreateKeyExW(HKEY root, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM, void*, PHKEY result,
                     LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  Registry& reg = registry();
  std::lock_guard lock(reg.mutex);
  refresh(reg);
  std::wstring display;
  const std::wstring folded = fullPath(reg, root, subKey, &display);
  if (folded.empty()) return ERROR_INVALID_HANDLE;
  const bool existed = reg.keys.contains(folded);
  if (!existed) {
    reg.keys[folded].path = display;
    if (!save(reg)) {
      // Takes the new key out again when the file could not be written, so memory does not show a
      // key the file lacks.
      reg.keys.erase(folded);
      return ERROR_WRITE_FAULT;
    }
  }
  if (disposition) *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
  *result = newHandle(reg, folded);
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  // The predefined roots were not allocated here, so closing one succeeds and does nothing.
  if (rootName(key)) return ERROR_SUCCESS;
  Registry& reg = registry();
  std::lock_guard lock(reg.mutex);
  OpenKey* open = openedKey(reg, key);
  if (!open) return ERROR_INVALID_HANDLE;
  reg.open.erase(open);
  delete open;
  return ERROR_SUCCESS;
}

// Finds the key by its path on each call, so a handle whose key was deleted answers
// ERROR_FILE_NOT_FOUND. The size is used both ways: the caller passes the buffer's capacity in
// bytes and gets back the bytes needed. A call without a buffer just asks for type and size.
LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
  Registry& reg = registry();
  std::lock_guard lock(reg.mutex);
  refresh(reg);
  const std::wstring folded = fullPath(reg, key, L"");
  if (folded.empty()) return ERROR_INVALID_HANDLE;
  const auto k = reg.keys.find(folded);
  if (k == reg.keys.end()) return ERROR_FILE_NOT_FOUND;
  const auto v = k->second.values.find(zcwinToLower(valueName ? valueName : L""));
  if (v == k->second.values.end()) return ERROR_FILE_NOT_FOUND;
  if (type) *type = v->second.type;
  const DWORD needed = static_cast<DWORD>(v->second.data.size());
  if (!data) {
    if (size) *size = needed;
    return ERROR_SUCCESS;
  }
  if (!size) return ERROR_INVALID_PARAMETER;
  // With a capacity of 4 for a value of 12 bytes, the caller gets 12 back and no data, and can
  // call again with enough room.
  if (*size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  if (needed > 0) std::memcpy(data, v->second.data.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
  Registry& reg = registry();
  std::lock_guard lock(reg.mutex);
  refresh(reg);
  if (!openedKey(reg, key)) return ERROR_INVALID_HANDLE;
  const std::wstring folded = reinterpret_cast<OpenKey*>(key)->folded;
  Key& k = reg.keys[folded];
  // The key may have been deleted while this handle was open; setting a value brings it back, with
  // the folded path as its spelling.
  if (k.path.empty()) k.path = folded;
  Value v;
  v.name = valueName ? valueName : L"";
  v.type = type;
  // Null data makes both ends of the range null, so the value is stored empty whatever size says.
  v.data.assign(data, data + (data ? size : 0));
  // Brings text to the form it would have after a reload: cut at the first null, then given
  // exactly one terminator.
  if (type == REG_SZ || type == REG_EXPAND_SZ) v.data = wideBytes(bytesText(v.data));
  // Replaces the whole value, so the name takes on the spelling of the latest write.
  k.values[zcwinToLower(v.name)] = std::move(v);
  return save(reg) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LONG RegDeleteValueW(HKEY key, LPCWSTR valueName) {
  Registry& reg = registry();
  std::lock_guard lock(reg.mutex);
  refresh(reg);
  if (!openedKey(reg, key)) return ERROR_INVALID_HANDLE;
  const auto k = reg.keys.find(reinterpret_cast<OpenKey*>(key)->folded);
  // Nothing was removed if the key or the value is absent, so the file is not written.
  if (k == reg.keys.end() || k->second.values.erase(zcwinToLower(valueName ? valueName : L"")) == 0)
    return ERROR_FILE_NOT_FOUND;
  return save(reg) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LONG RegDeleteKeyW(HKEY root, LPCWSTR subKey) {
  Registry& reg = registry();
  std::lock_guard lock(reg.mutex);
  refresh(reg);
  const std::wstring folded = fullPath(reg, root, subKey);
  if (folded.empty()) return ERROR_INVALID_HANDLE;
  // Handles to the key stay open; they hold only its path, and queries through them then find
  // nothing.
  if (reg.keys.erase(folded) == 0) return ERROR_FILE_NOT_FOUND;
  return save(reg) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

std::wstring zcwinErrorText(LONG code) {
  static const struct {
    LONG code;
    const wchar_t* text;
  } kTexts[] = {
      {ERROR_SUCCESS, L"The operation completed successfully."},
      {ERROR_FILE_NOT_FOUND, L"The system cannot find the file specified."},
      {ERROR_ACCESS_DENIED, L"Access is denied."},
      {ERROR_INVALID_HANDLE, L"The handle is invalid."},
      {ERROR_WRITE_FAULT, L"The system cannot write to the specified device."},
      {ERROR_INVALID_PARAMETER, L"The parameter is incorrect."},
      {ERROR_MORE_DATA, L"More data is available."},
      {ERROR_NO_MORE_ITEMS, L"No more data is available."},
  };
  for (const auto& row : kTexts) {
    if (row.code == code) return row.text;
  }
  return L"Unknown error " + std::to_wstring(code) + L".";
}

// Asks for the size first and then for the data. The lock is released between the two calls, so
// the value may have grown by then; the second call fails in that case and the fallback is
// returned. Values that are not text give the fallback too.
std::wstring zcwinRegGetString(HKEY root, const std::wstring& key, const std::wstring& name,
                               const std::wstring& fallback) {
  HKEY hkey = nullptr;
  if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &hkey) != ERROR_SUCCESS) return fallback;
  DWORD type = 0, size = 0;
  std::wstring result = fallback;
  if (RegQueryValueExW(hkey, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    std::vector<BYTE> data(size);
    if (RegQueryValueExW(hkey, name.c_str(), nullptr, &type, data.data(), &size) == ERROR_SUCCESS)
      result = bytesText(data);
  }
  RegCloseKey(hkey);
  return result;
}

// Creates the key if it is missing, which writes the file once, and then sets the value, which
// writes it again.
bool zcwinRegSetString(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& value) {
  HKEY hkey = nullptr;
  if (RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &hkey, nullptr) != ERROR_SUCCESS)
    return false;
  // The size is in bytes and includes the terminator.
  const LONG rc = RegSetValueExW(hkey, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(hkey);
  return rc == ERROR_SUCCESS;
}
