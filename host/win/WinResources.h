// WinResources.h: the resource store — per module handle, string tables by language and raw named
// resources (dialog templates and the like) embedded in the module and registered when it loads.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "host/win/WinTypes.h"

extern "C" {
// One embedded resource file: type is its folder ("strings", "dialogs", ...), name its file stem
// ("pl", "IDD_ABOUT"). Strings files are UTF-8 "NUMBER<TAB>TEXT" lines.
struct ZcwinResource {
  const char* type;
  const char* name;
  const unsigned char* data;
  size_t size;
};
struct ZcwinResourceTable {
  int version;  // kZcwinResourceTableVersion
  size_t count;
  const ZcwinResource* items;
};
}
constexpr int kZcwinResourceTableVersion = 1;
// The symbol the build puts in every module with embedded resources; the dynamic linker looks it up.
constexpr const char* kZcwinResourceSymbol = "zcrxModuleResources";

// Registers (or replaces) a module's resources under its handle; the data must outlive the registration.
void zcwinRegisterResources(HINSTANCE module, const ZcwinResourceTable* table);
void zcwinUnregisterResources(HINSTANCE module);

// The language whose string table is used: "pl" or "en"; unknown languages give no texts. It starts as the
// host setting HKEY_CURRENT_USER\SOFTWARE\Kroja "language" (default "pl"); setting it is for this run only.
void zcrxSetLanguage(const wchar_t* language);
const wchar_t* zcrxGetLanguage();

// Text number id of the module, or nullptr. Valid until the module is unregistered.
const wchar_t* zcwinFindString(HINSTANCE module, UINT id);

// Text number id along the resource chain: the current resource handle, then every registered module in
// registration order, as an extension module's resources join the chain. nullptr when none has it.
const wchar_t* zcwinFindStringInChain(UINT id);

// A raw resource of the module by type and name; false when there is none.
bool zcwinFindResource(HINSTANCE module, const wchar_t* type, const wchar_t* name, const unsigned char** data,
                       size_t* size);

// The same along the resource chain; *foundIn (if given) receives the module that had it.
bool zcwinFindResourceInChain(const wchar_t* type, const wchar_t* name, const unsigned char** data, size_t* size,
                              HINSTANCE* foundIn = nullptr);

// The handle resources are taken from. Modules and the document manager switch it around their work.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
HINSTANCE AfxGetInstanceHandle();

// Copies text number id into buffer (at most bufferMax-1 characters, always terminated) and answers the
// length copied; 0 when missing. With bufferMax 0, *buffer receives a read-only pointer to the text.
int LoadStringW(HINSTANCE module, UINT id, wchar_t* buffer, int bufferMax);

// Parses one strings file ("NUMBER<TAB>TEXT" lines, C escapes \n \t \\, '#' comments) into (id, text)
// pairs; malformed lines are skipped.
std::map<UINT, std::wstring> zcwinParseStringTable(const std::string& utf8);
