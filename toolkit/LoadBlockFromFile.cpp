// LoadBlockFromFile.cpp: reading the template into a side database and inserting its model space.
#include "toolkit/LoadBlockFromFile.h"

#include <set>

#include "host/db/ZcDbAttributeDefinition.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbSideDatabase.h"
#include "host/win/WinFiles.h"
#include "toolkit/Printer.h"
#include "toolkit/UI_Path.h"

namespace {

// Tags of the invisible attribute definitions of a block record, upper-cased.
std::set<CString> invisibleTags(const ZcDbObjectId& recordId) {
  std::set<CString> tags;
  ZcDbObjectPointer<ZcDbBlockTableRecord> record(recordId, ZcDb::kForRead);
  if (record.openStatus() != Zcad::eOk) return tags;
  for (const ZcDbObjectId& id : record->entityIds()) {
    if (id.isErased()) continue;
    ZcDbObjectPointer<ZcDbAttributeDefinition> def(id, ZcDb::kForRead);
    // Opening by the exact class filters the entities: anything that is not an attribute
    // definition fails to open and is passed over.
    if (def.openStatus() != Zcad::eOk || !def->isInvisible()) continue;
    CString tag = def->tag();
    tag.MakeUpper();
    tags.insert(tag);
  }
  return tags;
}

// Hides every attribute definition of the block whose upper-cased tag is in the set, and answers
// the first failure, or 0. With no tags the block is not even opened.
int hideAttributes(const ZcDbObjectId& blockId, const std::set<CString>& tags) {
  if (tags.empty()) return 0;
  ZcDbObjectPointer<ZcDbBlockTableRecord> block(blockId, ZcDb::kForRead);
  if (block.openStatus() != Zcad::eOk) return block.openStatus();
  // The ids are copied so that the block can be closed before its entities are opened for write.
  ZcDbObjectIdArray ids = block->entityIds();
  block.close();
  int first = 0;
  for (const ZcDbObjectId& id : ids) {
    if (id.isErased()) continue;
    ZcDbObjectPointer<ZcDbAttributeDefinition> probe(id, ZcDb::kForRead);
    if (probe.openStatus() != Zcad::eOk) continue;  // not an attribute definition
    CString tag = probe->tag();
    tag.MakeUpper();
    // The read open must end before the write open below, which the host would refuse on an object
    // still open for read.
    probe.close();
    if (!tags.count(tag)) continue;
    ZcDbObjectPointer<ZcDbAttributeDefinition> def(id, ZcDb::kForWrite);
    Zcad::ErrorStatus es = def.openStatus();
    if (es == Zcad::eOk) es = def->setInvisible(true);
    if (es != Zcad::eOk) {
      PrintStatus(es);
      // Later failures are printed but do not replace the first one: if the second and fourth
      // definitions fail, the second one's status is returned.
      if (first == 0) first = es;
    }
  }
  return first;
}

}  // namespace

int LoadBlockFromFile(const CString& path, ZcDbObjectId& blockId, ZcDbDatabase* db) {
  if (!db) db = zcdbHostApplicationServices()->workingDatabase();
  if (!db) return Zcad::eNoDatabase;
  UI_Path title(path);
  title.Normalize();
  CString name = title.GetFileTitle();
  blockId = db->blockId(name);
  // A block found by name ends the work before the file is looked at, so this succeeds even when
  // the file is gone, and its attributes are left as they are.
  if (!blockId.isNull()) return 0;
  std::wstring file = zcdbDrawingFilePath(path);
  if (!zcwinFileExists(file.c_str()) || zcwinIsDirectory(file.c_str())) return Zcad::eFileMissing;
  ZcDbSideDatabase side;
  Zcad::ErrorStatus es = side.read(path);
  if (es != Zcad::eOk) return es;
  // Collected from the template's own model space, since hideAttributes later matches the inserted
  // definitions by tag.
  std::set<CString> hidden = invisibleTags(side.database()->modelSpaceId());
  es = db->insert(blockId, name, side.database());
  if (es != Zcad::eOk) {
    // After a failed insert, blockId is whatever the drawing now holds under that name, null if
    // nothing.
    blockId = db->blockId(name);
    return es;
  }
  // A non-zero status from here still comes with a valid blockId, because the block has already
  // been inserted.
  return hideAttributes(blockId, hidden);
}
