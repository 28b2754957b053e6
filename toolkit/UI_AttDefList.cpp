// UI_AttDefList.cpp: reading a block's attribute definitions.
#include "toolkit/UI_AttDefList.h"

#include "host/db/ZcDbAttributeDefinition.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "toolkit/ToolkitStatus.h"

// Walks a block record's entities in order and fills two parallel lists, so that one index means
// the same definition in both. The lists are appended to, not cleared, when Read runs again.
int UI_AttDefList::Read(const ZcDbObjectId& block) {
  ZcDbObjectPointer<ZcDbBlockTableRecord> record(block, ZcDb::kForRead);
  if (record.openStatus() != Zcad::eOk) return ToolkitStatus::kNoEntities;
  for (const ZcDbObjectId& id : record->entityIds()) {
    if (id.isErased()) continue;
    ZcDbObjectPointer<ZcDbAttributeDefinition> def(id, ZcDb::kForRead);
    // An entity of another class fails this typed open, which is how the definitions are picked
    // out.
    if (def.openStatus() != Zcad::eOk) continue;
    definitions.push_back({def->tag(), def->textString()});
    details.push_back({def->tag(), def->textString(), def->prompt(), def->isConstant()});
  }
  return 0;
}
