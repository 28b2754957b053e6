// KrojaCadSession.h: one run of krojacad — the install folder, the drawing, the module, the command line,
// and the files written at the end.
#pragma once

#include <string>

#include "app/KrojaCadOptions.h"

// The module's install folder as the registry names it (HKEY_LOCAL_MACHINE\SOFTWARE\KALVORY\Kroja\2017\Kroja,
// value "Path"). When the registry names none, or no module is there, the build tree's install folder is
// used and written there, so that the module reads the same folder.
std::wstring krojaInstallFolder();

// Runs the whole session; answers the program's exit code (0 done, 1 a step failed).
int runKrojaCad(const KrojaCadOptions& options);
