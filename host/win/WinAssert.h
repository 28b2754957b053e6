// WinAssert.h: an assert that stays on in release builds, for broken invariants of the Windows services
// (an index outside a string or an array is the caller's fault and must not pass silently).
#pragma once

#include <cstdio>
#include <cstdlib>

#define ZCWIN_ASSERT(cond)                                                              \
  do {                                                                                  \
    if (!(cond)) {                                                                      \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                     \
    }                                                                                   \
  } while (0)
