// AfxModuleState.cpp: extension-module records and the resource chain.
#include "host/gui/AfxModuleState.h"

#include <algorithm>

// The state is built on the first call, so a CDynLinkLibrary constructed during static
// initialisation of another file already finds a list to join.
AFX_MODULE_STATE* AfxGetModuleState() {
  static AFX_MODULE_STATE state;
  return &state;
}

AFX_MODULE_STATE* AfxGetStaticModuleState() { return AfxGetModuleState(); }

// Fills the record only; the module joins the resource chain when a CDynLinkLibrary is constructed
// from it. A null module leaves the record as it was.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module) {
  if (!module) return FALSE;
  state.hModule = module;
  state.hResource = module;
  state.bInitialized = TRUE;
  return TRUE;
}

// Deletes each library registered for this module, so those objects must have been created with
// new. Clearing bInitialized makes a second call do nothing.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL) {
  if (!state.bInitialized) return;
  auto& list = AfxGetModuleState()->m_libraryList;
  // The matches are collected first because each delete runs the destructor, which erases from
  // m_libraryList and would invalidate a loop running over it.
  std::vector<CDynLinkLibrary*> doomed;
  for (CDynLinkLibrary* library : list)
    if (library->m_hModule == state.hModule) doomed.push_back(library);
  for (CDynLinkLibrary* library : doomed) delete library;
  state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL)
    : m_hModule(state.hModule), m_hResource(state.hResource) {
  AfxGetModuleState()->m_libraryList.push_back(this);
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE module, HINSTANCE resource) : m_hModule(module), m_hResource(resource) {
  AfxGetModuleState()->m_libraryList.push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
  auto& list = AfxGetModuleState()->m_libraryList;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<HINSTANCE> AfxResourceChain() {
  std::vector<HINSTANCE> chain;
  // A handle keeps its first place. With libraries A then B and A as current resource handle, the
  // order is A, B, host instance.
  auto add = [&chain](HINSTANCE h) {
    if (h && std::find(chain.begin(), chain.end(), h) == chain.end()) chain.push_back(h);
  };
  add(AfxGetResourceHandle());
  const auto& list = AfxGetModuleState()->m_libraryList;
  for (auto it = list.rbegin(); it != list.rend(); ++it) add((*it)->m_hResource);
  add(AfxGetInstanceHandle());
  return chain;
}

HINSTANCE AfxFindResourceHandle(LPCTSTR name, LPCTSTR type) {
  // The first hit wins, so a later library hides a resource of the same type and name in an
  // earlier one.
  for (HINSTANCE module : AfxResourceChain()) {
    const unsigned char* data = nullptr;
    size_t size = 0;
    if (zcwinFindResource(module, type, name, &data, &size)) return module;
  }
  return nullptr;
}
