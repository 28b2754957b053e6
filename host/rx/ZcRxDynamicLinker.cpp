// ZcRxDynamicLinker.cpp: opening .zrx modules with dlopen, their version check, resources, load and unload
// messages, locks, and the module records that serve as application ids.
#include "host/rx/ZcRxDynamicLinker.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

#include "host/rx/ZcEdCommandStack.h"
#include "host/win/CString.h"
#include "host/win/WinFiles.h"
#include "host/win/WinResources.h"

// Loads host extension modules as shared libraries and keeps one heap-allocated record for each
// while it stays open. The record's address doubles as the application id handed to the module,
// and calls by id look it up in the list before using it. Loading goes through symbol and version
// check, record, resources, start-up hook and load message; a refusal at the last step takes the
// same close path as an unload. Lookups by file name share one finder, and the record's lock flag
// decides whether an unload by name may proceed.
ZCRX_DEFINE_MEMBERS(ZcRxDynamicLinker, ZcRxObject, L"")

struct ZcRxDynamicLinker::Module {
  std::wstring path;    // absolute, host style
  std::wstring name;    // file name
  void* handle = nullptr;
  ZcRxEntryPointFn entry = nullptr;
  ZcRxDllMainFn dllMain = nullptr;
  // Starts true, so after a successful start a module that is never unlocked is closed only by
  // unloadAll.
  bool locked = true;
  bool mdiAware = false;
};

namespace {

std::wstring absolutePath(const wchar_t* fileName) {
  std::error_code ec;
  const std::filesystem::path native(zcwinNativePath(fileName));
  // weakly_canonical also accepts a path whose last parts do not exist, and it resolves dot
  // segments and links, so two spellings of one file compare equal in find.
  const auto abs = std::filesystem::weakly_canonical(std::filesystem::absolute(native, ec), ec);
  return zcwinFromUtf8((ec ? native : abs).string());
}

std::wstring fileNameOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"/\\");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

bool hasFolder(const wchar_t* fileName) { return std::wcspbrk(fileName, L"/\\") != nullptr; }

// Makes the module the owner of commands added while its entry point runs.
class OwnerScope {
 public:
  explicit OwnerScope(void* owner) { ZcEdCommandStack::setLoadingOwner(owner); }
  ~OwnerScope() { ZcEdCommandStack::setLoadingOwner(nullptr); }
  OwnerScope(const OwnerScope&) = delete;
  OwnerScope& operator=(const OwnerScope&) = delete;
};

HINSTANCE instanceOf(void* handle) { return reinterpret_cast<HINSTANCE>(handle); }

// Nothing may unwind through the module boundary: an exception counts as a refusal. While the module
// handles the message its own resources are the current ones.
template <class Module>
int sendMessage(Module* module, int msg) {
  // Declared before the resource guard, so on the way out the resource handle is restored first
  // and the owner cleared last, on a normal return and on an exception alike.
  OwnerScope owner(module);
  const HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(instanceOf(module->handle));
  struct Restore {
    HINSTANCE handle;
    ~Restore() { AfxSetResourceHandle(handle); }
  } restore{previous};
  try {
    return module->entry(msg, module);
  } catch (...) {
    return kRetError;
  }
}

}  // namespace

ZcRxDynamicLinker::ZcRxDynamicLinker() = default;

// Frees only the records. No unload message is sent and no library is closed here; that is the
// work of unloadAll, which has to run earlier.
ZcRxDynamicLinker::~ZcRxDynamicLinker() {
  for (Module* m : m_modules) delete m;
}

void ZcRxDynamicLinker::setPrinter(std::function<void(const std::wstring&)> printer) { m_printer = std::move(printer); }

void ZcRxDynamicLinker::print(const std::wstring& text) const {
  if (m_printer) m_printer(text);
}

ZcRxDynamicLinker::Module* ZcRxDynamicLinker::find(const wchar_t* fileName) const {
  if (!fileName || !*fileName) return nullptr;
  if (hasFolder(fileName)) {
    const std::wstring abs = absolutePath(fileName);
    for (Module* m : m_modules) {
      if (m->path == abs) return m;
    }
    return nullptr;
  }
  // A bare name matches the first loaded module of that name in any folder, ignoring case: with
  // /a/x.zrx loaded, X.ZRX finds it, and loadModule then answers true without opening anything.
  for (Module* m : m_modules) {
    if (zcwinCompareNoCase(m->name.c_str(), fileName) == 0) return m;
  }
  return nullptr;
}

ZcRxDynamicLinker::Module* ZcRxDynamicLinker::fromAppId(void* appId) const {
  const auto it = std::find(m_modules.begin(), m_modules.end(), static_cast<Module*>(appId));
  return it == m_modules.end() ? nullptr : *it;
}

bool ZcRxDynamicLinker::loadModule(const wchar_t* fileName, bool printit, bool /*asCmd*/) {
  if (!fileName || !*fileName) return false;
  if (find(fileName)) return true;
  const std::wstring path = absolutePath(fileName);
  const std::string native = zcwinToUtf8(path);
  void* handle = dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    if (printit) print(L"Unable to load " + path + L": " + zcwinFromUtf8(dlerror()));
    return false;
  }
  const auto version = reinterpret_cast<ZcRxApiVersionFn>(dlsym(handle, "zcrxGetApiVersion"));
  const auto entry = reinterpret_cast<ZcRxEntryPointFn>(dlsym(handle, "zcrxEntryPoint"));
  // The order of the tests matters: version is called only after both symbols are known to exist.
  // Nothing has been registered yet, so dlclose alone undoes the load.
  if (!version || !entry || version() != ZCRX_API_VERSION) {
    if (printit) print(L"Unable to load " + path + L": not a module of this host version");
    dlclose(handle);
    return false;
  }
  auto* module = new Module{path, fileNameOf(path), handle, entry,
                            reinterpret_cast<ZcRxDllMainFn>(dlsym(handle, "zcrxDllMain"))};
  // Listed before the entry point runs, so that a call it makes with its application id, such as
  // unlockApplication, finds the record.
  m_modules.push_back(module);
  if (const void* table = dlsym(handle, kZcwinResourceSymbol)) {
    zcwinRegisterResources(instanceOf(handle), static_cast<const ZcwinResourceTable*>(table));
  }
  if (module->dllMain) module->dllMain(instanceOf(handle), DLL_PROCESS_ATTACH);
  const int answer = sendMessage(module, kInitAppMsg);
  if (answer != kRetOK) {
    if (printit) print(L"Unable to load " + path + L": the module refused to start");
    module->locked = false;
    // Uses close rather than unloadModule because a module that refused is not sent the unload
    // message; commands it added before refusing are still removed.
    close(module, /*printit=*/false);
    return false;
  }
  if (printit) print(module->name + L" successfully loaded.");
  return true;
}

void ZcRxDynamicLinker::close(Module* module, bool printit) {
  // Order matters: the commands go while the module's code is still mapped, the detach hook needs
  // that code too, and dlclose follows both. The record is freed last because its name is still
  // printed after the library is closed.
  zcedRegisteredCommands()->removeCommandsOf(module);
  if (module->dllMain) module->dllMain(instanceOf(module->handle), DLL_PROCESS_DETACH);
  zcwinUnregisterResources(instanceOf(module->handle));
  dlclose(module->handle);
  if (printit) print(module->name + L" unloaded.");
  std::erase(m_modules, module);
  delete module;
}

bool ZcRxDynamicLinker::unloadModule(const wchar_t* fileName, bool printit, bool /*asCmd*/) {
  Module* module = find(fileName);
  if (!module) return false;
  if (module->locked) {
    if (printit) print(L"Unable to unload " + module->name + L": the application is locked");
    return false;
  }
  // The answer is ignored: once the lock is open, a module cannot veto its unload.
  sendMessage(module, kUnloadAppMsg);
  close(module, printit);
  return true;
}

void ZcRxDynamicLinker::unloadAll() {
  while (!m_modules.empty()) {
    Module* module = m_modules.back();
    // unloadModule refuses locked modules, and the loop ends only when the list is empty, so the
    // lock is cleared first.
    module->locked = false;
    unloadModule(module->path.c_str(), /*printit=*/false);
  }
}

bool ZcRxDynamicLinker::unlockApplication(void* appId) const {
  Module* m = fromAppId(appId);
  // Possible in a const method because m_modules stores pointers; the record itself is not const.
  if (m) m->locked = false;
  return m != nullptr;
}

bool ZcRxDynamicLinker::lockApplication(void* appId) const {
  Module* m = fromAppId(appId);
  if (m) m->locked = true;
  return m != nullptr;
}

bool ZcRxDynamicLinker::isApplicationLocked(const wchar_t* fileName) const {
  const Module* m = find(fileName);
  return m && m->locked;
}

bool ZcRxDynamicLinker::registerAppMDIAware(void* appId) const {
  Module* m = fromAppId(appId);
  if (m) m->mdiAware = true;
  return m != nullptr;
}

bool ZcRxDynamicLinker::registerAppNotMDIAware(void* appId) const {
  Module* m = fromAppId(appId);
  if (m) m->mdiAware = false;
  return m != nullptr;
}

bool ZcRxDynamicLinker::isAppMDIAware(const wchar_t* fileName) const {
  const Module* m = find(fileName);
  return m && m->mdiAware;
}

std::vector<std::wstring> ZcRxDynamicLinker::loadedModules() const {
  std::vector<std::wstring> paths;
  for (const Module* m : m_modules) paths.push_back(m->path);
  return paths;
}

void* ZcRxDynamicLinker::appIdOf(const wchar_t* fileName) const { return find(fileName); }

bool zcrxAppIsLoaded(const wchar_t* fileName) { return zcrxDynamicLinker()->appIdOf(fileName) != nullptr; }

HINSTANCE ZcRxDynamicLinker::moduleHandle(void* appId) const {
  const Module* m = fromAppId(appId);
  return m ? instanceOf(m->handle) : nullptr;
}

std::wstring ZcRxDynamicLinker::modulePath(void* appId) const {
  const Module* m = fromAppId(appId);
  return m ? m->path : std::wstring();
}

HINSTANCE zcrxGetModuleHandle(void* appId) { return zcrxDynamicLinker()->moduleHandle(appId); }

std::wstring zcrxGetModulePath(void* appId) { return zcrxDynamicLinker()->modulePath(appId); }
