// BlockReferenceCounts.cpp: one walk over every block record's entities, references counted by block.
#include "plot/BlockReferenceCounts.h"

#include <unordered_map>

#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"
#include "toolkit/OpenedObject.h"

// References are counted by block id during the walk and turned into names only at the end. A
// reference nested in a block's definition counts once, however often that block is itself
// inserted. Without a working database or block table the counts stay empty, and Of answers 0 for
// every name.
BlockReferenceCounts::BlockReferenceCounts() {
  ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
  ZcDbBlockTable* table = nullptr;
  if (!db || db->getBlockTable(table, ZcDb::kForRead) != Zcad::eOk) return;
  const ZcDbObjectIdArray records = table->recordIds();
  table->close();
  std::unordered_map<ZcDbObjectId, int> byBlock;
  std::unordered_map<ZcDbObjectId, CString> names;
  for (const ZcDbObjectId& recordId : records) {
    if (recordId.isErased()) continue;
    OpenedObject<ZcDbBlockTableRecord> record(recordId, ZcDb::kForRead);
    if (!record) continue;
    names[recordId] = record->getName();
    const ZcDbObjectIdArray entities = record->entityIds();
    // The ids are a copy, so the record need not stay open while its entities are read.
    record.close();
    for (const ZcDbObjectId& id : entities) {
      if (id.isErased()) continue;
      OpenedObject<ZcDbBlockReference> reference(id, ZcDb::kForRead);
      if (reference) ++byBlock[reference->blockTableRecord()];
    }
  }
  for (const auto& [block, count] : byBlock) {
    const auto name = names.find(block);
    // A block whose record was erased or did not open has no name here, and its references are
    // left out.
    if (name != names.end()) counts_[name->second] += count;
  }
}

int BlockReferenceCounts::Of(const CString& blockName) const {
  const auto found = counts_.find(blockName);
  return found == counts_.end() ? 0 : found->second;
}
