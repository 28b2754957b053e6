// BlockReferenceCounts.h: how many references of each block the current drawing holds, anywhere in it —
// counted in one walk over the drawing, so that a whole list of remaining counts costs one walk.
#pragma once

#include <map>

#include "host/win/CString.h"

class BlockReferenceCounts {
 public:
  // Counts the references of the working drawing as it is now.
  BlockReferenceCounts();
  // The number of references of the block of that name (0 for a name the drawing has no block of).
  int Of(const CString& blockName) const;

 private:
  std::map<CString, int> counts_;
};
