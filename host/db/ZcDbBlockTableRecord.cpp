// ZcDbBlockTableRecord.cpp: block entities in order, their iterator, and the block record's file fields.
#include "host/db/ZcDbBlockTableRecord.h"

#include "host/db/ZcDbAttributeDefinition.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbEntity.h"
#include "host/db/dxf/ZcDbDxfFiler.h"

// Keeps a block's entities as one ordered list of ids, while the objects themselves are held by
// the database. appendZcDbEntity makes a new entity resident before listing it; appendEntityId
// lists one that already is. Copying relies on getOwnedIds to find the entities and on
// translateIds to point the copied list at their copies.
ZCRX_DEFINE_MEMBERS(ZcDbBlockTableRecord, ZcDbSymbolTableRecord, L"BLOCK_RECORD")
ZCRX_DEFINE_MEMBERS(ZcDbBlockTable, ZcDbSymbolTable, L"TABLE")

Zcad::ErrorStatus ZcDbBlockTableRecord::appendZcDbEntity(ZcDbObjectId& id, ZcDbEntity* entity) {
  id = ZcDbObjectId();
  if (!entity) return Zcad::eNullEntityPointer;
  if (!isDatabaseResident()) return Zcad::eNotInDatabase;
  if (entity->isDatabaseResident()) return Zcad::eAlreadyInDb;
  assertWriteEnabled();
  // The id exists only once the entity is resident, so owner, layer and list wait for this call;
  // if it fails the list is unchanged.
  Zcad::ErrorStatus es = database()->addZcDbObject(id, entity);
  if (es != Zcad::eOk) return es;
  entity->setOwnerId(objectId());
  // The entity holds its layer by name, so a missing layer is created here to give that name a
  // record in this database.
  if (database()->layerId(entity->layer().c_str()).isNull()) database()->getOrCreateLayer(entity->layer().c_str());
  m_entities.append(id);
  return Zcad::eOk;
}

void ZcDbBlockTableRecord::appendEntityId(const ZcDbObjectId& id) {
  if (id.isValid()) ZcDbDatabase::objectOf(id)->setOwnerByDatabase(objectId());
  // Recorded before the list grows. Unlike appendZcDbEntity, nothing here asserts that the block
  // is open for write.
  database()->undoJournal().recordChange(objectId().stub());
  m_entities.append(id);
}

Zcad::ErrorStatus ZcDbBlockTableRecord::newIterator(ZcDbBlockTableRecordIterator*& it, bool, bool skipErased) const {
  it = new ZcDbBlockTableRecordIterator(m_entities, skipErased);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbBlockTableRecordIterator::getEntity(ZcDbEntity*& ent, ZcDb::OpenMode mode, bool openErased) const {
  ent = nullptr;
  if (done()) return Zcad::eInvalidIndex;
  return zcdbOpenObject(ent, m_ids[m_pos], mode, openErased);
}

bool ZcDbBlockTableRecord::isLayout() const {
  // Twelve characters are the whole of "*Paper_Space", so "*Paper_Space0" counts as a layout too,
  // while model space must match in full.
  return wcscasecmp(m_name.c_str(), ZCDB_MODEL_SPACE) == 0 || wcsncasecmp(m_name.c_str(), ZCDB_PAPER_SPACE, 12) == 0;
}

bool ZcDbBlockTableRecord::hasAttributeDefinitions() const {
  for (const ZcDbObjectId& id : m_entities)
    if (id.isValid() && !id.isErased() && id.objectClass() == ZcDbAttributeDefinition::desc()) return true;
  return false;
}

Zcad::ErrorStatus ZcDbBlockTableRecord::dxfOutFields(ZcDbDxfFiler* f) const {
  ZcDbSymbolTableRecord::dxfOutFields(f);
  f->writeString(100, L"AcDbBlockTableRecord");
  f->writeString(2, m_name);
  f->writeHandle(340, m_layout.handle().value());
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbBlockTableRecord::dxfInFields(ZcDbDxfFiler* f) {
  ZcDbSymbolTableRecord::dxfInFields(f);
  f->atSubclassData("AcDbBlockTableRecord");
  ZcDbDxfItem it;
  while (f->next(it)) {
    if (readNameOrFlags(f, it.code, it)) continue;
    // The layout may not have been read yet, so create=true asks for an id even for a handle not
    // met so far.
    if (it.code == 340 && f->database()) m_layout = f->database()->idForHandle(f->asHandle(it), /*create=*/true);
  }
  return f->status();
}

void ZcDbBlockTableRecord::getOwnedIds(std::vector<ZcDbObjectId>& ids) const {
  ZcDbObject::getOwnedIds(ids);
  for (const ZcDbObjectId& id : m_entities) ids.push_back(id);
}

void ZcDbBlockTableRecord::translateIds(const ZcDbIdTranslator& xlate) {
  ZcDbObject::translateIds(xlate);
  ZcDbObjectIdArray kept;
  for (const ZcDbObjectId& id : m_entities) {
    ZcDbObjectId t = xlate(id);
    // Entities without a translation drop out and the rest keep their order: a list of three whose
    // second is unmapped becomes the copies of the first and third.
    if (!t.isNull()) kept.append(t);
  }
  m_entities = kept;
  // The layout and the begin and end handles belong to the block that was copied, so the copy
  // starts without them.
  m_layout = ZcDbObjectId();
  m_beginHandle = m_endHandle = ZcDbHandle();
}
