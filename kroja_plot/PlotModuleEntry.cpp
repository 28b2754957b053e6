// PlotModuleEntry.cpp: the exports of Kroja_Plot.zrx — its resources joined to the chain when the host
// opens the file, its command set registered at load and removed at unload.
#include <memory>

#include "host/gui/AfxModuleState.h"
#include "host/rx/ZcRxDictionary.h"
#include "host/rx/ZcRxDynamicLinker.h"
#include "kroja_plot/Exchange_Settings.h"
#include "kroja_plot/Exchange_cmds.h"

namespace {

std::unique_ptr<Exchange_cmds> g_exchangeCmds;
AFX_EXTENSION_MODULE g_extensionModule;
bool g_initialised = false;

void OnLoad(void* appId) {
  ZcRxObject* entry = zcrxSysRegistry()->at(ZCRX_DYNAMIC_LINKER);
  if (entry && entry->isKindOf(ZcRxDynamicLinker::desc())) {
    auto* linker = static_cast<ZcRxDynamicLinker*>(entry);
    linker->unlockApplication(appId);
    linker->registerAppMDIAware(appId);
  }
  g_exchangeCmds = std::make_unique<Exchange_cmds>();
  g_exchangeCmds->Register();
}

void OnUnload() {
  if (!g_exchangeCmds) return;
  g_exchangeCmds->Unregister();
  g_exchangeCmds.reset();
  Exchange_Settings::ReleaseTable();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int zcrxEntryPoint(int message, void* appId) {
  if (message == 1) OnLoad(appId);
  if (message == 2) OnUnload();
  return 0;
}

extern "C" __attribute__((visibility("default"))) int zcrxGetApiVersion() { return 0x07E00014; }

extern "C" __attribute__((visibility("default"))) int zcrxDllMain(HINSTANCE module, DWORD reason) {
  if (reason == DLL_PROCESS_ATTACH && !g_initialised) {
    g_initialised = AfxInitExtensionModule(g_extensionModule, module);
    if (g_initialised) new CDynLinkLibrary(g_extensionModule);  // owned by the chain
  }
  if (reason == DLL_PROCESS_DETACH && g_initialised) {
    AfxTermExtensionModule(g_extensionModule);
    g_initialised = false;
  }
  return 1;
}
