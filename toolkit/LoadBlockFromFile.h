// LoadBlockFromFile.h: a template drawing file made a block definition of the working drawing, named by
// the file's title and keeping which attribute definitions the file hides.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "host/win/CString.h"

class ZcDbDatabase;

// A block of the file's title already there is used as it is. 76 when there is no file; otherwise the
// status of the first failing step: the reader's when the file is no readable drawing (blockId stays
// null), then inserting, then hiding (attribute definitions that cannot be changed are reported and the
// others still processed). Into the working drawing unless `db` is given.
int LoadBlockFromFile(const CString& path, ZcDbObjectId& blockId, ZcDbDatabase* db = nullptr);
