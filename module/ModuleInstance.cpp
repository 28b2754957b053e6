// ModuleInstance.cpp: the module's start-up and clean-up routine, called by the host when it opens and
// closes the module file: the extension module joins the resource chain, so the module's texts and
// dialog templates are found while its commands run.
#include "module/ModuleInstance.h"

#include "host/gui/AfxModuleState.h"
#include "host/rx/ZcRxDynamicLinker.h"

namespace {

AFX_EXTENSION_MODULE g_extensionModule;
bool g_initialised = false;
HINSTANCE g_instance = nullptr;

void Attach(HINSTANCE module) {
  if (g_initialised) return;
  g_initialised = AfxInitExtensionModule(g_extensionModule, module);
  if (!g_initialised) return;
  g_instance = module;
  new CDynLinkLibrary(g_extensionModule);  // owned by the chain; deleted when the module terminates
}

void Detach() {
  if (!g_initialised) return;
  AfxTermExtensionModule(g_extensionModule);
  g_initialised = false;
}

}  // namespace

HINSTANCE KrojaModuleInstance() { return g_instance; }

extern "C" __attribute__((visibility("default"))) int zcrxDllMain(HINSTANCE module, DWORD reason) {
  if (reason == DLL_PROCESS_ATTACH) Attach(module);
  if (reason == DLL_PROCESS_DETACH) Detach();
  return 1;
}
