// ModuleFolders.cpp: the folder readers over the host environment variables, each with its own cache.
#include "toolkit/ModuleFolders.h"

#include "host/ed/ZcEdEnv.h"
#include "host/rx/ZcResBuf.h"

#include <string>

namespace {

CString& InstallCache() {
  static CString cache;
  return cache;
}

CString& DataCache() {
  static CString cache;
  return cache;
}

// The first of the two variables the host has a value for, cached once found; read whole, whatever its
// length (a folder deep in a user's profile may pass 260 characters).
CString ReadCached(CString& cache, const wchar_t* first, const wchar_t* second) {
  if (!cache.IsEmpty()) return cache;
  for (const wchar_t* name : {first, second}) {
    std::wstring value;
    if (zcedGetEnv(name, value) == RTNORM) {
      cache = CString(std::move(value));
      return cache;
    }
  }
  return CString();
}

bool IsAbsolute(const CString& path) {
  if (path.IsEmpty()) return false;
  const wchar_t first = path.GetAt(0);
  return first == L'\\' || first == L'/' || (path.GetLength() > 1 && path.GetAt(1) == L':');
}

}  // namespace

CString GetModulePath() { return ReadCached(InstallCache(), L"Kroja_Construction_Path", L"Kroja_Plot_Path"); }

CString GetModuleDataPath() {
  return ReadCached(DataCache(), L"Kroja_Construction_AppdataPath", L"Kroja_Plot_AppdataPath");
}

void ForgetModuleFolders() {
  InstallCache().Empty();
  DataCache().Empty();
}

CString InstallFilePath(const CString& path) {
  if (path.IsEmpty() || IsAbsolute(path)) return path;
  return GetModulePath() + L"\\" + path;
}
