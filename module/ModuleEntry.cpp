// ModuleEntry.cpp: the module's two exports and what happens at load and unload — the three command sets
// created and registered, the folders published — plus the start-up of the module's resources.
#include <memory>

#include "construction/Marker_Settings.h"
#include "host/ed/ZcEdDocManager.h"
#include "host/rx/ZcRxDictionary.h"
#include "host/rx/ZcRxDynamicLinker.h"
#include "module/CommandSets.h"
#include "module/Kroja_About_cmd.h"
#include "module/ModuleInstance.h"
#include "module/ModulePaths.h"
#include "module/SiblingModules.h"
#include "ui/DataGridMessages.h"

namespace {

std::unique_ptr<ModuleKroja_cmds> g_moduleCmds;
std::unique_ptr<Construction_cmds> g_constructionCmds;
std::unique_ptr<Plot_cmds> g_plotCmds;

ZcRxDynamicLinker* DynamicLinker() {
  ZcRxObject* entry = zcrxSysRegistry()->at(ZCRX_DYNAMIC_LINKER);
  if (!entry || !entry->isKindOf(ZcRxDynamicLinker::desc())) return nullptr;
  return static_cast<ZcRxDynamicLinker*>(entry);
}

void LoadSiblings() {
  for (const wchar_t* file : {L"\\Kroja_Construction.zrx", L"\\Kroja_Plot.zrx", L"\\Base.zrx"}) {
    LoadSiblingModule(DynamicLinker(), GetInstallPath() + file);
  }
}

// The module's resources are current while the sets are built; popped however the building ends.
class ModuleResourceScope {
 public:
  ModuleResourceScope() { zcDocManagerPtr()->pushResourceHandle(KrojaModuleInstance()); }
  ~ModuleResourceScope() { zcDocManagerPtr()->popResourceHandle(); }
  ModuleResourceScope(const ModuleResourceScope&) = delete;
  ModuleResourceScope& operator=(const ModuleResourceScope&) = delete;
};

template <class Set>
void CreateAndRegister(std::unique_ptr<Set>& set) {
  set = std::make_unique<Set>();
  set->Register();
}

template <class Set>
void UnregisterAndDelete(std::unique_ptr<Set>& set) {
  if (!set) return;
  set->Unregister();
  set.reset();
}

void InitModule() {
  Kroja_About_cmd().Execute();
  DataGridMsg();  // the grid messages are registered by name at load
  ModuleResourceScope resources;
  CreateAndRegister(g_moduleCmds);
  CreateAndRegister(g_constructionCmds);
  CreateAndRegister(g_plotCmds);
  SetPathEnvironment();
}

void OnLoad(void* appId) {
  if (ZcRxDynamicLinker* linker = DynamicLinker()) {
    linker->unlockApplication(appId);
    linker->registerAppMDIAware(appId);
  }
  LoadSiblings();
  InitModule();
}

void OnUnload() {
  UnregisterAndDelete(g_moduleCmds);
  UnregisterAndDelete(g_constructionCmds);
  UnregisterAndDelete(g_plotCmds);
  ForgetMarkerSettings();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int zcrxEntryPoint(int message, void* appId) {
  if (message == 1) OnLoad(appId);
  if (message == 2) OnUnload();
  return 0;
}

extern "C" __attribute__((visibility("default"))) int zcrxGetApiVersion() { return 0x07E00014; }
