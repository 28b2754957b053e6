// ZcEdAssert.h: an assert that stays on in release builds, for broken invariants inside the editor.
#pragma once

#include <cstdio>
#include <cstdlib>

#define ZC_ED_ASSERT(cond)                                                                  \
  do {                                                                                      \
    if (!(cond)) {                                                                          \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #cond);     \
      std::abort();                                                                         \
    }                                                                                       \
  } while (0)
