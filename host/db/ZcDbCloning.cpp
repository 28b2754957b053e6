// ZcDbCloning.cpp: copying objects within a database (deep clone), from another database (wblock clone,
// bringing the records they need), and inserting a whole database as a block definition.
#include <functional>
#include <memory>
#include <unordered_set>

#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbEntity.h"
#include "host/db/ZcDbLayerTableRecord.h"

namespace {

// Objects in `ids` with everything they own, owners before what they own, each once.
std::vector<ZcDbObjectId> ownedClosure(const ZcDbObjectIdArray& ids) {
  std::vector<ZcDbObjectId> out;
  std::unordered_set<ZcDbObjectId> seen;
  std::function<void(const ZcDbObjectId&)> visit = [&](const ZcDbObjectId& id) {
    // The insert both tests and marks, so an id listed twice, or met again through its owner, is
    // visited once and a cycle of owners ends.
    if (!id.isValid() || !seen.insert(id).second) return;
    // Added before the recursion, so a block that owns two entities gives the block, then the
    // first, then the second.
    out.push_back(id);
    std::vector<ZcDbObjectId> owned;
    ZcDbDatabase::objectOf(id)->getOwnedIds(owned);
    for (const ZcDbObjectId& o : owned) visit(o);
  };
  for (const ZcDbObjectId& id : ids) visit(id);
  return out;
}

// Puts a copy of the state of `src` into `dest`; the copy is closed and recorded in the map.
ZcDbObjectId addCopy(ZcDbDatabase* dest, const ZcDbObject* src, ZcDbIdMapping& map, bool primary) {
  // The copied state still holds the source's ids; they stay that way until translateCopies runs
  // over all copies.
  ZcDbObject* copy = src->copyState();
  ZcDbObjectId id;
  dest->addZcDbObject(id, copy);
  copy->close();
  // The map entry is what later steps depend on: translateCopies finds the copy through it, and
  // WblockCloner uses it to see what is already done.
  map.assign({src->objectId(), id, /*isCloned=*/true, primary});
  return id;
}

// After all copies exist: their ids translated, reactors kept only towards objects copied along.
void translateCopies(const std::vector<ZcDbObjectId>& sources, const ZcDbIdMapping& map, bool sameDatabase) {
  // An id without a copy is kept within one database, where it still names a live target, but
  // becomes null across databases, where it would point back into the source.
  ZcDbIdTranslator xlate = [&](const ZcDbObjectId& id) {
    ZcDbObjectId t = map.lookup(id);
    return !t.isNull() ? t : (sameDatabase ? id : ZcDbObjectId());
  };
  // Runs only when the map is complete, because a copy may refer to an object that was copied
  // after it.
  for (const ZcDbObjectId& src : sources) {
    ZcDbObjectId copyId = map.lookup(src);
    if (copyId.isNull()) continue;
    ZcDbObject* copy = ZcDbDatabase::objectOf(copyId);
    copy->translateIds(xlate);
    ZcDbObjectIdArray reactors;
    for (const ZcDbObjectId& r : ZcDbDatabase::objectOf(src)->persistentReactors()) {
      ZcDbObjectId t = map.lookup(r);
      if (!t.isNull()) reactors.append(t);
    }
    copy->setReactors(reactors);
  }
}

// Requires all ids to come from one database and hands that database back. An empty list passes
// with `source` null, so callers must allow for that.
Zcad::ErrorStatus checkSources(const ZcDbObjectIdArray& ids, ZcDbDatabase*& source) {
  source = nullptr;
  for (const ZcDbObjectId& id : ids) {
    if (id.isNull()) return Zcad::eNullObjectId;
    if (!id.isValid()) return Zcad::eInvalidObjectId;
    if (source && id.database() != source) return Zcad::eWrongDatabase;
    source = id.database();
    // An object open for write may be halfway through a change, and its state is about to be
    // copied.
    if (ZcDbDatabase::objectOf(id)->isWriteEnabled()) return Zcad::eWasOpenForWrite;
  }
  return Zcad::eOk;
}

ZcDbBlockTableRecord* ownerBlock(const ZcDbObjectId& owner, ZcDbDatabase* db) {
  // A null result covers an invalid owner, one in another database and one that is not a block;
  // callers report each as eInvalidInput.
  if (!owner.isValid() || owner.database() != db) return nullptr;
  return ZcDbBlockTableRecord::cast(ZcDbDatabase::objectOf(owner));
}

// Cloning into another database: brings the records (blocks, styles, layers, applications) the copies need.
class WblockCloner {
 public:
  WblockCloner(ZcDbDatabase* dest, ZcDbIdMapping& map, ZcDb::DuplicateRecordCloning drc)
      : m_dest(dest), m_map(map), m_drc(drc) {}

  // Copies the whole closure before looking at what it needs, so references among these objects
  // are already mapped when bringNeeds meets them. Calls itself indirectly: bringNeeds may bring a
  // block, whose entities come back through here.
  void cloneObjects(const std::vector<ZcDbObjectId>& closure, const std::unordered_set<ZcDbObjectId>& primary) {
    for (const ZcDbObjectId& id : closure) {
      if (m_map.contains(id)) continue;
      addCopy(m_dest, ZcDbDatabase::objectOf(id), m_map, primary.count(id) != 0);
      m_all.push_back(id);
    }
    for (const ZcDbObjectId& id : closure) bringNeeds(id);
  }
  const std::vector<ZcDbObjectId>& all() const { return m_all; }

 private:
  void bringNeeds(const ZcDbObjectId& id) {
    const ZcDbObject* src = ZcDbDatabase::objectOf(id);
    // Layers and applications are held by name, not by id, so getHardReferences is not relied on
    // for them.
    if (const ZcDbEntity* ent = ZcDbEntity::cast(src)) bringLayer(id.database(), ent->layer());
    for (const std::wstring& app : src->xDataApplications()) m_dest->registerApp(app.c_str());
    std::vector<ZcDbObjectId> refs;
    src->getHardReferences(refs);
    for (const ZcDbObjectId& r : refs) bringRecord(r);
  }

  void bringLayer(ZcDbDatabase* source, const std::wstring& name) {
    if (!m_dest->layerId(name.c_str()).isNull()) return;
    ZcDbObjectId srcLayer = source->layerId(name.c_str());
    // The source has no record to copy, so the destination gets a newly created layer of that
    // name.
    if (srcLayer.isNull()) {
      m_dest->getOrCreateLayer(name.c_str());
      return;
    }
    bringRecord(srcLayer);
  }

  // A named record: the destination's record of that name, or a copy of the source's.
  void bringRecord(const ZcDbObjectId& r) {
    // A mapped record is settled. A block is mapped by addCopy before its entities are visited, so
    // blocks that refer to each other stop here instead of recursing for ever.
    if (!r.isValid() || m_map.contains(r)) return;
    auto* rec = ZcDbSymbolTableRecord::cast(ZcDbDatabase::objectOf(r));
    // Only named records are brought. A reference to any other object that is not in the map
    // becomes null in the copy.
    if (!rec) return;
    auto* srcTable = ZcDbSymbolTable::cast(ZcDbDatabase::objectOf(rec->ownerId()));
    ZcDbSymbolTable* destTable = destTableLike(srcTable);
    if (!destTable) return;
    ZcDbObjectId existing;
    // Unless replacing, a record already in the destination wins: a source style "Notes" is mapped
    // to the destination's own "Notes" and nothing is copied. When the name is not found,
    // `existing` stays null and the code goes on to copy.
    if (destTable->getAt(rec->getName(), existing) == Zcad::eOk && m_drc != ZcDb::kDrcReplace) {
      m_map.assign({r, existing, /*isCloned=*/false, /*isPrimary=*/false});
      return;
    }
    if (!existing.isNull()) {
      // Replace: the destination record takes the source's state (its own entities stay its own).
      ZcDbObject* dst = ZcDbDatabase::objectOf(existing);
      // Recorded ahead of restoreState, while the record still has its old contents.
      m_dest->undoJournal().recordChange(existing.stub());
      m_map.assign({r, existing, /*isCloned=*/false, /*isPrimary=*/false});
      // A block is only mapped, not overwritten, because the source state would bring a list of
      // the source's entity ids.
      if (!ZcDbBlockTableRecord::cast(dst)) {
        // Saved and put back around restoreState, so the record stays under the destination's
        // table.
        ZcDbObjectId owner = dst->ownerId();
        dst->restoreState(*rec);
        dst->setOwnerByDatabase(owner);
      }
      return;
    }
    ZcDbObjectId copy = addCopy(m_dest, rec, m_map, /*primary=*/false);
    // Listed so that translateCopies also reaches this record; for a block that is what turns its
    // entity list into the copies' ids.
    m_all.push_back(r);
    ZcDbDatabase::objectOf(copy)->setOwnerByDatabase(destTable->objectId());
    m_dest->undoJournal().recordChange(destTable->objectId().stub());
    destTable->appendRecordId(copy);
    // A block brings its entities along.
    if (auto* block = ZcDbBlockTableRecord::cast(rec)) {
      std::vector<ZcDbObjectId> closure = ownedClosure(block->entityIds());
      // The empty set marks none of these as primary, since the caller did not ask for them by id.
      cloneObjects(closure, {});
    }
  }

  // Finds the counterpart by the table's class. With no match the result is null and bringRecord
  // leaves the record out.
  ZcDbSymbolTable* destTableLike(const ZcDbSymbolTable* srcTable) {
    if (!srcTable) return nullptr;
    const ZcDbObjectId tables[] = {m_dest->blockTableId(),   m_dest->layerTableId(),  m_dest->textStyleTableId(),
                                   m_dest->linetypeTableId(), m_dest->viewTableId(),   m_dest->regAppTableId(),
                                   m_dest->dimStyleTableId()};
    for (const ZcDbObjectId& t : tables)
      if (t.isValid() && t.objectClass() == srcTable->isA()) return ZcDbSymbolTable::cast(ZcDbDatabase::objectOf(t));
    return nullptr;
  }

  ZcDbDatabase* m_dest;
  ZcDbIdMapping& m_map;
  ZcDb::DuplicateRecordCloning m_drc;
  std::vector<ZcDbObjectId> m_all;
};

}  // namespace

Zcad::ErrorStatus ZcDbDatabase::deepCloneObjects(const ZcDbObjectIdArray& ids, const ZcDbObjectId& owner,
                                                 ZcDbIdMapping& idMap, bool) {
  ZcDbDatabase* source = nullptr;
  Zcad::ErrorStatus es = checkSources(ids, source);
  if (es != Zcad::eOk) return es;
  // `source` is null for an empty list, which is let through and copies nothing.
  if (source && source != this) return Zcad::eWrongDatabase;
  ZcDbBlockTableRecord* block = ownerBlock(owner, this);
  if (!block) return Zcad::eInvalidInput;
  idMap.setDbs(this, this);
  std::vector<ZcDbObjectId> closure = ownedClosure(ids);
  const std::unordered_set<ZcDbObjectId> primary(ids.begin(), ids.end());
  for (const ZcDbObjectId& id : closure) addCopy(this, objectOf(id), idMap, primary.count(id) != 0);
  translateCopies(closure, idMap, /*sameDatabase=*/true);
  // Only the listed objects join the block; what they own was copied with them but stays under its
  // owner. Appending sets the new owner, so it follows the translation of ids.
  for (const ZcDbObjectId& id : ids) block->appendEntityId(idMap.lookup(id));
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDatabase::wblockCloneObjects(const ZcDbObjectIdArray& ids, const ZcDbObjectId& owner,
                                                   ZcDbIdMapping& idMap, ZcDb::DuplicateRecordCloning drc, bool) {
  ZcDbDatabase* source = nullptr;
  Zcad::ErrorStatus es = checkSources(ids, source);
  if (es != Zcad::eOk) return es;
  // Within one database the records are already there, so nothing needs to be brought and ids
  // without a copy may stay.
  if (source == this) return deepCloneObjects(ids, owner, idMap);
  ZcDbBlockTableRecord* block = ownerBlock(owner, this);
  if (!block) return Zcad::eInvalidInput;
  if (ids.isEmpty()) return Zcad::eOk;
  idMap.setDbs(source, this);
  idMap.setDuplicateRecordCloning(drc);
  WblockCloner cloner(this, idMap, drc);
  std::unordered_set<ZcDbObjectId> primary(ids.begin(), ids.end());
  cloner.cloneObjects(ownedClosure(ids), primary);
  // Uses the cloner's full list rather than the closure, since the records and block contents
  // brought along need their ids translated too.
  translateCopies(cloner.all(), idMap, /*sameDatabase=*/false);
  for (const ZcDbObjectId& id : ids) block->appendEntityId(idMap.lookup(id));
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDatabase::insert(ZcDbObjectId& blockId, const wchar_t* blockName, ZcDbDatabase* source, bool) {
  blockId = ZcDbObjectId();
  if (!source) return Zcad::eNoDatabase;
  if (source == this) return Zcad::eSelfReference;
  if (!zcdbIsValidSymbolName(blockName, /*allowAnonymousStar=*/false)) return Zcad::eInvalidBlockName;
  // An existing definition is not redefined; the caller must choose a free name.
  if (!this->blockId(blockName).isNull()) return Zcad::eDuplicateRecordName;
  ZcDbObjectId ms = source->modelSpaceId();
  if (ms.isNull()) return Zcad::eNoLayoutBlock;

  ZcDbBlockTable* table = nullptr;
  Zcad::ErrorStatus es = getBlockTable(table, ZcDb::kForWrite);
  if (es != Zcad::eOk) return es;
  auto* rec = new ZcDbBlockTableRecord;
  rec->setName(blockName);
  es = table->add(blockId, rec);
  table->close();
  if (es != Zcad::eOk) {
    // The table did not take the record, so it is still ours to delete.
    delete rec;
    return es;
  }
  // Can be closed before the entities arrive, because wblockCloneObjects reaches the block through
  // objectOf and appendEntityId, not by opening it.
  rec->close();

  const auto* space = ZcDbBlockTableRecord::cast(objectOf(ms));
  if (!space) return Zcad::eNoLayoutBlock;
  ZcDbObjectIdArray entities;
  // entityIds includes erased entities, which would otherwise be copied into the new block.
  for (const ZcDbObjectId& id : space->entityIds())
    if (id.isValid() && !id.isErased()) entities.append(id);
  ZcDbIdMapping map;
  // With kDrcIgnore the destination's records win: if both drawings have a layer "Walls", the
  // inserted entities take on the destination's. An empty model space gives an empty block and
  // eOk.
  return wblockCloneObjects(entities, blockId, map, ZcDb::kDrcIgnore);
}
