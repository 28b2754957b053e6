// LoadBlockFromFile.h: a template drawing file made a block definition of the working drawing, named by
// the file's title and keeping which attribute definitions the file hides.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "host/win/CString.h"

// A block of the file's title already there is used as it is. 76 when the file cannot be opened; otherwise
// the status of the first failing step (attribute definitions that cannot be changed are reported and the
// others still processed).
int LoadBlockFromFile(const CString& path, ZcDbObjectId& blockId);
