// Drawable.cpp: cloning entities within their drawing.
#include "toolkit/Drawable.h"

#include "toolkit/ReportFailure.h"
#include "toolkit/UI_Entity.h"

namespace {
constexpr int kNotCloned = 356;
}

// Appends to ids without clearing it, so a second Draw adds further copies; after a skipped source
// the indexes of ids and sources no longer match.
int CloneByDatabase::Draw() {
  for (const ZcDbObjectId& source : sources) {
    ZcDbObjectId copy = UI_Entity(source).clone();
    if (copy.isNull()) {
      ReportFailure(L"CloneByDatabase::Draw", kNotCloned);
      continue;
    }
    ids.append(copy);
  }
  return 0;
}
