// WinResources.cpp: the resource store — registered tables per module handle, string tables parsed once
// per language on registration, and the current resource handle.
#include "host/win/WinResources.h"

#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "host/win/CString.h"
#include "host/win/WinRegistry.h"

namespace {

// What registration keeps for one module: the caller's table, held by pointer and scanned again on
// each raw lookup, and the strings copied out of it in decoded form. Because every language's
// strings are parsed up front, a language switch only changes which inner map the next lookup
// reads.
struct ModuleResources {
  const ZcwinResourceTable* table = nullptr;
  std::map<std::wstring, std::map<UINT, std::wstring>> strings;  // by language
};

// One mutex covers the module map, the order and the current handle together, since a chain lookup
// reads all three.
struct Store {
  std::mutex mutex;
  std::unordered_map<HINSTANCE, ModuleResources> modules;
  std::vector<HINSTANCE> order;  // registration order: the resource chain after the current handle
  // The host setting, read once: HKEY_CURRENT_USER\SOFTWARE\Kroja "language"; the shipped edition is Polish.
  std::wstring language = zcwinRegGetString(HKEY_CURRENT_USER, L"SOFTWARE\\Kroja", L"language", L"pl");
  HINSTANCE current = nullptr;
};

// Built on first call, so modules may register during static initialisation. That first call also
// reads the language setting from the registry.
Store& store() {
  static Store s;
  return s;
}

wchar_t unescape(wchar_t c) {
  switch (c) {
    case L'n': return L'\n';
    case L't': return L'\t';
    case L'r': return L'\r';
    case L'0': return L'\0';
    default: return c;  // \\ and \" and anything else stand for themselves
  }
}

bool parseLine(const std::wstring& line, UINT& id, std::wstring& text) {
  if (line.empty() || line[0] == L'#') return false;
  const size_t tab = line.find(L'\t');
  if (tab == 0 || tab == std::wstring::npos) return false;
  unsigned long value = 0;
  for (size_t i = 0; i < tab; ++i) {
    if (line[i] < L'0' || line[i] > L'9' || value > 0xFFFFFFFFul / 10) return false;
    value = value * 10 + static_cast<unsigned long>(line[i] - L'0');
  }
  id = static_cast<UINT>(value);
  text.clear();
  for (size_t i = tab + 1; i < line.size(); ++i) {
    // A backslash that ends the line has no partner to consume and is kept as it stands.
    if (line[i] == L'\\' && i + 1 < line.size()) {
      text += unescape(line[++i]);
    } else {
      text += line[i];
    }
  }
  return true;
}

}  // namespace

std::map<UINT, std::wstring> zcwinParseStringTable(const std::string& utf8) {
  std::map<UINT, std::wstring> out;
  std::string_view rest(utf8);
  // A mark left in place would sit before the first number and make that line fail the digit test.
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  while (!rest.empty()) {
    const size_t eol = rest.find('\n');
    std::string_view raw = rest.substr(0, eol);
    // The last line may lack a line feed: substr then takes everything left, and the empty view
    // ends the loop.
    rest = eol == std::string_view::npos ? std::string_view() : rest.substr(eol + 1);
    if (raw.ends_with('\r')) raw.remove_suffix(1);
    UINT id = 0;
    std::wstring text;
    // A number that occurs twice keeps its later text.
    if (parseLine(zcwinFromUtf8(raw), id, text)) out[id] = std::move(text);
  }
  return out;
}

// A table of another version is ignored, which leaves any earlier registration of the handle in
// force. Parsing happens before the lock is taken, so lookups wait only for the final move into
// the store.
void zcwinRegisterResources(HINSTANCE module, const ZcwinResourceTable* table) {
  if (!table || table->version != kZcwinResourceTableVersion) return;
  ModuleResources res;
  res.table = table;
  for (size_t i = 0; i < table->count; ++i) {
    const ZcwinResource& item = table->items[i];
    if (std::strcmp(item.type, "strings") != 0) continue;
    res.strings[zcwinFromUtf8(item.name)] =
        zcwinParseStringTable(std::string(reinterpret_cast<const char*>(item.data), item.size));
  }
  std::lock_guard lock(store().mutex);
  // Registering a handle again keeps its old place in the chain. The assignment below frees the
  // previous strings, so text pointers obtained earlier for this module end here too.
  if (!store().modules.contains(module)) store().order.push_back(module);
  store().modules[module] = std::move(res);
}

void zcwinUnregisterResources(HINSTANCE module) {
  std::lock_guard lock(store().mutex);
  store().modules.erase(module);
  std::erase(store().order, module);
  // Without this the chain would still begin with a handle that has no resources.
  if (store().current == module) store().current = nullptr;
}

void zcrxSetLanguage(const wchar_t* language) {
  std::lock_guard lock(store().mutex);
  store().language = language ? language : L"pl";
}

const wchar_t* zcrxGetLanguage() { return store().language.c_str(); }

namespace {

// The caller must hold the mutex, which is not recursive, so helpers of this kind must not call
// the public functions that lock. The result points into the stored string. There is no fallback
// to another language: a missing table counts as a missing text.
const wchar_t* findStringLocked(HINSTANCE module, UINT id) {
  const auto mod = store().modules.find(module);
  if (mod == store().modules.end()) return nullptr;
  const auto table = mod->second.strings.find(store().language);
  if (table == mod->second.strings.end()) return nullptr;
  const auto text = table->second.find(id);
  return text == table->second.end() ? nullptr : text->second.c_str();
}

bool findResourceLocked(HINSTANCE module, const std::string& t, const std::string& n, const unsigned char** data,
                        size_t* size) {
  const auto mod = store().modules.find(module);
  if (mod == store().modules.end()) return false;
  const ZcwinResourceTable* table = mod->second.table;
  for (size_t i = 0; i < table->count; ++i) {
    const ZcwinResource& item = table->items[i];
    // Type and name must match exactly, including case, and the first match wins. The outputs are
    // written only on success, and either may be null.
    if (t == item.type && n == item.name) {
      if (data) *data = item.data;
      if (size) *size = item.size;
      return true;
    }
  }
  return false;
}

// The current handle first, then the others in registration order.
std::vector<HINSTANCE> chainLocked() {
  std::vector<HINSTANCE> chain;
  if (store().current) chain.push_back(store().current);
  for (HINSTANCE h : store().order) {
    // The current handle is skipped here so it isn't searched twice. With order A, B, C and B
    // current, the chain is B, A, C.
    if (h != store().current) chain.push_back(h);
  }
  return chain;
}

}  // namespace

const wchar_t* zcwinFindString(HINSTANCE module, UINT id) {
  std::lock_guard lock(store().mutex);
  return findStringLocked(module, id);
}

const wchar_t* zcwinFindStringInChain(UINT id) {
  std::lock_guard lock(store().mutex);
  for (HINSTANCE h : chainLocked()) {
    if (const wchar_t* text = findStringLocked(h, id)) return text;
  }
  return nullptr;
}

bool zcwinFindResourceInChain(const wchar_t* type, const wchar_t* name, const unsigned char** data, size_t* size,
                              HINSTANCE* foundIn) {
  if (!type || !name) return false;
  const std::string t = zcwinToUtf8(type), n = zcwinToUtf8(name);
  std::lock_guard lock(store().mutex);
  for (HINSTANCE h : chainLocked()) {
    if (findResourceLocked(h, t, n, data, size)) {
      if (foundIn) *foundIn = h;
      return true;
    }
  }
  return false;
}

bool zcwinFindResource(HINSTANCE module, const wchar_t* type, const wchar_t* name, const unsigned char** data,
                       size_t* size) {
  if (!type || !name) return false;
  const std::string t = zcwinToUtf8(type), n = zcwinToUtf8(name);
  std::lock_guard lock(store().mutex);
  return findResourceLocked(module, t, n, data, size);
}

HINSTANCE AfxGetResourceHandle() {
  std::lock_guard lock(store().mutex);
  return store().current;
}

// The handle isn't checked against the registered modules: an unknown one simply finds nothing and
// the chain moves on. Null leaves plain registration order.
void AfxSetResourceHandle(HINSTANCE module) {
  std::lock_guard lock(store().mutex);
  store().current = module;
}

// There is no separate instance handle, so this answer changes with AfxSetResourceHandle.
HINSTANCE AfxGetInstanceHandle() { return AfxGetResourceHandle(); }

int LoadStringW(HINSTANCE module, UINT id, wchar_t* buffer, int bufferMax) {
  const wchar_t* text = zcwinFindString(module, id);
  if (!buffer) return 0;
  // In this mode buffer is really the address of a pointer, which becomes null when the text is
  // missing. The length returned leaves out the terminator.
  if (bufferMax == 0) {
    *reinterpret_cast<const wchar_t**>(buffer) = text;
    return text ? static_cast<int>(std::wcslen(text)) : 0;
  }
  // The buffer is terminated even for a missing text, so the caller can use it as an empty string.
  if (!text) {
    buffer[0] = L'\0';
    return 0;
  }
  // One place is reserved for the terminator, so bufferMax must be at least 1 here. "Hello" with
  // bufferMax 3 stores "He" and returns 2.
  const int n = std::min(static_cast<int>(std::wcslen(text)), bufferMax - 1);
  std::wmemcpy(buffer, text, static_cast<size_t>(n));
  buffer[n] = L'\0';
  return n;
}
