// FillBlockByRegion.cpp: the block's entities become the curves; the definition receives the region.
#include "toolkit/FillBlockByRegion.h"

#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"
#include "toolkit/BlockHandle.h"

namespace {
constexpr int kNoBlock = 379;
}

int FillBlockByRegion::Draw() {
  BlockHandle handle;
  if (handle.OfEntity(block) != 0 || handle.name.IsEmpty()) return kNoBlock;
  ZcDbDatabase* db = block.database();
  ZcDbObjectId found = db ? db->blockId(handle.name) : ZcDbObjectId::kNull;
  if (found.isNull()) return kNoBlock;
  ZcDbObjectPointer<ZcDbBlockTableRecord> definition(found, ZcDb::kForRead);
  if (definition.openStatus() != Zcad::eOk) return kNoBlock;
  curves.setLogicalLength(0);
  for (const ZcDbObjectId& id : definition->entityIds())
    if (!id.isErased()) curves.append(id);
  definition.close();
  // The definition receives the region even when a reference named it.
  record = found;
  return RegionByEntities::Draw();
}
