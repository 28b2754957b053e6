// ModuleInstance.cpp: the module's start-up and clean-up routine, called by the host when it opens and
// closes the module file: it remembers the instance handle the module's resources are found under.
#include "module/ModuleInstance.h"

#include "host/rx/ZcRxDynamicLinker.h"

namespace {

HINSTANCE g_instance = nullptr;

}  // namespace

HINSTANCE KrojaModuleInstance() { return g_instance; }

extern "C" __attribute__((visibility("default"))) int zcrxDllMain(HINSTANCE module, DWORD reason) {
  if (reason == DLL_PROCESS_ATTACH) g_instance = module;
  if (reason == DLL_PROCESS_DETACH) g_instance = nullptr;
  return 1;
}
