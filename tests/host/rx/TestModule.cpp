// TestModule.cpp: a small .zrx module for the dynamic linker's tests. Variants (by definition): a module
// that refuses its load message, one of another interface version, one that stays locked.
#include <stdexcept>
#include <string>

#include "host/rx/ZcEdCommandStack.h"
#include "host/rx/ZcRxDictionary.h"
#include "host/rx/ZcRxDynamicLinker.h"
#include "host/win/CString.h"
#include "host/win/WinResources.h"

namespace {

// A loadable module whose behaviour the host's tests can observe. On the init message it notes
// which resource handle is current, unlocks itself unless built to stay locked, and registers
// commands in two groups; on the unload message it removes only the first group. What happened is
// kept in globals, which the exported functions at the end hand to the tests. Preprocessor
// definitions choose the variant.
void* g_appId = nullptr;
std::wstring g_lastText;
int g_attached = 0;
int g_ownHandleCurrentAtLoad = 0;

// Only the number 1 is given, so the text depends on the resources and language current when the
// command runs.
void hello() {
  CString text;
  text.LoadString(1);
  g_lastText = text.str();
}

void fail() { throw std::runtime_error("command failed"); }

// Finds the stack by its registry key and checks its class before the static_cast; the answer may
// be null, which both callers test.
ZcEdCommandStack* commandStack() {
  ZcRxObject* obj = zcrxSysRegistry()->at(ZCRX_COMMAND_STACK);
  return obj && obj->isKindOf(ZcEdCommandStack::desc()) ? static_cast<ZcEdCommandStack*>(obj) : nullptr;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int zcrxGetApiVersion() {
#ifdef TEST_MODULE_OTHER_VERSION
  // Needs only to differ from ZCRX_API_VERSION.
  return 0x07E00001;
#else
  return ZCRX_API_VERSION;
#endif
}

extern "C" __attribute__((visibility("default"))) int zcrxDllMain(HINSTANCE, DWORD reason) {
  // Any reason other than attach sets this back to 0.
  g_attached = reason == DLL_PROCESS_ATTACH ? 1 : 0;
  return 1;
}

extern "C" __attribute__((visibility("default"))) int zcrxEntryPoint(int msg, void* appId) {
  if (msg == kInitAppMsg) {
#ifdef TEST_MODULE_REFUSE
    return kRetError;
#endif
    g_appId = appId;
    // Has to be compared here, during the message, because the host restores the previous handle
    // after the load.
    g_ownHandleCurrentAtLoad = AfxGetResourceHandle() == zcrxGetModuleHandle(appId) ? 1 : 0;
#ifndef TEST_MODULE_STAY_LOCKED
    zcrxDynamicLinker()->unlockApplication(appId);
#endif
    zcrxDynamicLinker()->registerAppMDIAware(appId);
    if (ZcEdCommandStack* stack = commandStack()) {
      stack->addCommand(L"TEST_GROUP", L"Witaj", L"Hello", ZCRX_CMD_TRANSPARENT, hello, nullptr, -1,
                        zcrxGetModuleHandle(appId));
      stack->addCommand(L"TEST_GROUP", L"Porazka", L"Fail", ZCRX_CMD_MODAL, fail);
      // Left behind on unload on purpose: the host must remove it.
      stack->addCommand(L"TEST_LEFTOVER", L"Zostaje", L"Stays", ZCRX_CMD_MODAL, hello);
    }
  } else if (msg == kUnloadAppMsg) {
    if (ZcEdCommandStack* stack = commandStack()) stack->removeGroup(L"TEST_GROUP");
  }
  return kRetOK;
}

// The pointer leads into g_lastText, so it holds until the next hello or the unload; callers ask
// again after each command.
extern "C" __attribute__((visibility("default"))) const wchar_t* testModuleLastText() { return g_lastText.c_str(); }
extern "C" __attribute__((visibility("default"))) int testModuleAttached() { return g_attached; }
extern "C" __attribute__((visibility("default"))) int testModuleOwnHandleAtLoad() { return g_ownHandleCurrentAtLoad; }
