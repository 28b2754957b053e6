// KrojaCadServe.h: krojacad --serve — the command line answered from the browser page that the program's
// local server gives, the drawing shown there live.
#pragma once

#include "app/KrojaCadOptions.h"

// Serves until QUIT or a signal (SIGINT, SIGTERM); false when the server cannot start.
bool runServedCommandLine(const KrojaCadOptions& options);
