// AfxModuleState.h: the extension-module records and the resource chain — every CDynLinkLibrary adds
// its module to the chain that dialog templates and texts are looked up along, after the current
// resource handle and before the host's own resources.
#pragma once

#include <vector>

#include "host/win/WinResources.h"
#include "host/win/WinTypes.h"

class CDynLinkLibrary;

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized = FALSE;
  HMODULE hModule = nullptr;
  HMODULE hResource = nullptr;
};

struct AFX_MODULE_STATE {
  HINSTANCE m_hCurrentInstanceHandle = nullptr;
  LPCTSTR m_lpszCurrentAppName = L"krojacad";
  std::vector<CDynLinkLibrary*> m_libraryList;  // in creation order
};

AFX_MODULE_STATE* AfxGetModuleState();
AFX_MODULE_STATE* AfxGetStaticModuleState();
// Switching module states is a no-op in one process with one state.
struct AFX_MAINTAIN_STATE {
  explicit AFX_MAINTAIN_STATE(AFX_MODULE_STATE*) {}
};
#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE kroja_manage_state_(p)

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all = FALSE);

class CDynLinkLibrary {
 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system = FALSE);
  CDynLinkLibrary(HINSTANCE module, HINSTANCE resource);
  virtual ~CDynLinkLibrary();
  CDynLinkLibrary(const CDynLinkLibrary&) = delete;
  CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

  HMODULE m_hModule = nullptr;
  HMODULE m_hResource = nullptr;
};

// The module handles searched for a resource, in order: the current resource handle, the libraries of
// the chain (latest first), the host's own instance. Duplicates and null handles are left out.
std::vector<HINSTANCE> AfxResourceChain();
// The first module of the chain holding the raw resource (type, name); null when none does.
HINSTANCE AfxFindResourceHandle(LPCTSTR name, LPCTSTR type);
