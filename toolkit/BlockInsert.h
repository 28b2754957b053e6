// BlockInsert.h: block references — inserting one of a named block with an attribute per attribute
// definition, moving it, and erasing an entity.
#pragma once

#include "host/db/ZcDbEntity.h"
#include "host/win/CString.h"

// A reference of the block `name` of the working drawing at `position`, added to `record` (null: model
// space), with the database defaults and one attribute per definition of the block. 379 when the block
// is missing.
int InsertBlock(const CString& name, const ZcGePoint3d& position, const ZcGeVector3d& normal, double scale,
                double rotation, ZcDbObjectId& reference, const ZcDbObjectId& record = ZcDbObjectId::kNull);
int MoveBlock(const ZcDbObjectId& reference, const ZcGePoint3d& position);
// 374 when the entity cannot be opened.
int EraseEntity(const ZcDbObjectId& id);
