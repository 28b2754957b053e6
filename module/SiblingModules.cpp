// SiblingModules.cpp: the sibling-module step of the load sequence.
#include "module/SiblingModules.h"

#include "host/rx/ZcRxDynamicLinker.h"
#include "host/win/WinFiles.h"

int LoadSiblingModule(ZcRxDynamicLinker* linker, const CString& path) {
  if (!linker) return 3;
  bool loaded = zcrxAppIsLoaded(path);
  // A sibling that is not installed is simply absent: asking the linker would print a failure at every start.
  if (!loaded && !PathFileExists(path)) return 3;
  // A first load prints and registers it as a command-loaded module; the second asks for it quietly.
  if (!loaded) loaded = linker->loadModule(path, /*printit=*/true, /*asCmd=*/true);
  if (!loaded) return 3;
  return linker->loadModule(path, /*printit=*/false, /*asCmd=*/false) ? 0 : 3;
}
