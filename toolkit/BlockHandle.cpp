// BlockHandle.cpp: finding, loading and making block definitions.
#include "toolkit/BlockHandle.h"

#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbSideDatabase.h"
#include "host/db/ZcDbSymbolTables.h"
#include "host/win/WinFiles.h"
#include "toolkit/LoadBlockFromFile.h"
#include "toolkit/OpenedObject.h"
#include "toolkit/Printer.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/UI_Path.h"

namespace {

// Finds, loads and creates block definitions in the host's working drawing. FindBlock looks in the
// drawing's block table first and turns to a file only when the caller allows it, so a block
// already present is not read again. Results are plain ints that mix host statuses with the
// toolkit's own codes, with 0 for success.
constexpr int kBlockMissing = 379;

ZcDbDatabase* workingDrawing() { return zcdbHostApplicationServices()->workingDatabase(); }

// Folders are ruled out because FindBlock accepts a folder as `path` and then has to build the
// file name itself.
bool isDrawingFile(const CString& path) {
  std::wstring real = zcdbDrawingFilePath(path);
  return zcwinFileExists(real.c_str()) && !zcwinIsDirectory(real.c_str());
}

CString fileTitle(const CString& path) {
  UI_Path p(path);
  p.Normalize();
  return p.GetFileTitle();
}

int loadFrom(const CString& file, ZcDbObjectId& blockId) {
  int rc = LoadBlockFromFile(file, blockId);
  if (rc != 0) PrintText(L"\nIt's not possible to load file: " + file + L"\n");
  return rc;
}

}  // namespace

int BlockHandle::OfEntity(const ZcDbObjectId& id) {
  // Cleared first, so after a failure objectId() is null rather than that of the previous block.
  record = nullptr;
  name = L"";
  OpenedObject<ZcDbObject> object(id, ZcDb::kForRead);
  if (!object) return ToolkitStatus::kNothingHeld;
  ZcDbObjectId blockId = id;
  if (auto* ref = ZcDbBlockReference::cast(object.get())) blockId = ref->blockTableRecord();
  else if (!ZcDbBlockTableRecord::cast(object.get())) return ToolkitStatus::kNothingHeld;
  // When `id` is itself a block record, the next line opens the same object again, so this one is
  // closed first.
  object.close();
  ZcDbObjectPointer<ZcDbBlockTableRecord> block(blockId, ZcDb::kForRead);
  if (block.openStatus() != Zcad::eOk) return block.openStatus();
  record = block.get();
  name = block->getName();
  return 0;
}

int FindBlock(const CString& name, const CString& path, bool allowLoading, ZcDbObjectId& blockId) {
  ZcDbDatabase* db = workingDrawing();
  if (!db) return Zcad::eNoDatabase;
  CString blockName = name;
  blockId = blockName.IsEmpty() ? ZcDbObjectId::kNull : db->blockId(blockName);
  // Settles both cases that need no file: a block found gives 0, a missing one that may not be
  // loaded gives 379.
  if (!blockId.isNull() || !allowLoading) return blockId.isNull() ? kBlockMissing : 0;
  if (blockName.IsEmpty()) {
    blockName = fileTitle(path);
    blockId = db->blockId(blockName);
    if (!blockId.isNull()) return 0;
  }
  CString file = path;
  // No separator is added, so a folder must end in one: "Blocks\" and "Door" give
  // "Blocks\Door.dwg".
  if (!isDrawingFile(file)) file = path + blockName + L".dwg";
  if (!isDrawingFile(file)) {
    PrintText(L"\nIt's not possible to load file: " + file + L"\n");
    return kBlockMissing;
  }
  // The loaded block takes the file's title; a block asked for by another name must still be found.
  int rc = loadFrom(file, blockId);
  if (rc != 0) return rc;
  // Asked for "Door" from "Parts.dwg", the load yields the block Parts, so Door is looked up again
  // and 379 is returned if the file did not bring it.
  if (fileTitle(file).CompareNoCase(blockName) != 0) blockId = db->blockId(blockName);
  return blockId.isNull() ? kBlockMissing : 0;
}

int NewBlock(const CString& name, ZcDbObjectId& blockId) {
  ZcDbDatabase* db = workingDrawing();
  if (!db) return Zcad::eNoDatabase;
  ZcDbBlockTable* table = nullptr;
  Zcad::ErrorStatus es = db->getBlockTable(table, ZcDb::kForWrite);
  if (es != Zcad::eOk) return es;
  auto* record = new ZcDbBlockTableRecord;
  es = record->setName(name);
  if (es == Zcad::eOk) es = table->add(blockId, record);
  table->close();
  if (es != Zcad::eOk) {
    // The table takes ownership only when add succeeds; until then the record must be deleted
    // here.
    delete record;
    PrintText(L" invalid block name: " + name);
    PrintStatus(es);
    return es;
  }
  record->setOrigin(ZcGePoint3d::kOrigin);
  // A record that was added is still open and now belongs to the drawing, so it is closed, not
  // deleted.
  record->close();
  return 0;
}
