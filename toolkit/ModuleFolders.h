// ModuleFolders.h: the two folders of the module as the rest of the module finds them — the install
// folder and the per-user data folder, read from the host environment variables set at load, and cached.
#pragma once

#include "host/win/CString.h"

// "Kroja_Construction_Path", else "Kroja_Plot_Path"; empty (and not cached) when neither is set.
CString GetModulePath();
// "Kroja_Construction_AppdataPath", else "Kroja_Plot_AppdataPath", cached the same way.
CString GetModuleDataPath();
// Forgets both cached folders (module unload; tests that move the folders).
void ForgetModuleFolders();

// A file named by a setting: a relative path is taken from the install folder, an absolute one ("\x",
// "/x", "C:...") as it is, the empty text stays empty.
CString InstallFilePath(const CString& path);
