// BlockHandle.h: block definitions of the working drawing — finding one by name (loading it from a
// template drawing when allowed), the block of an entity, and new empty blocks.
#pragma once

#include "host/db/ZcDbBlockTableRecord.h"
#include "host/win/CString.h"

class BlockHandle {
 public:
  // A reference's block or a block record itself: keeps the (closed) record and its name; 374 otherwise.
  int OfEntity(const ZcDbObjectId& id);
  ZcDbObjectId objectId() const { return record ? record->objectId() : ZcDbObjectId::kNull; }

  ZcDbBlockTableRecord* record = nullptr;  // kept closed
  CString name;
};

// The block `name` of the working drawing. When it is missing and loading is allowed: the block named by
// the file title of `path` (when `name` is empty), else read from the drawing file `path`, or from `path` +
// name + ".dwg" (path a folder). 379 when still missing; file failures print which file could not be loaded.
int FindBlock(const CString& name, const CString& path, bool allowLoading, ZcDbObjectId& blockId);
// An empty block with origin (0, 0, 0); a name the host refuses prints it with the status.
int NewBlock(const CString& name, ZcDbObjectId& blockId);
