// ZcDbDatabase.cpp: objects by handle, the default drawing, symbol lookups and drawing defaults.
#include "host/db/ZcDbDatabase.h"

#include <algorithm>

#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabaseReactor.h"
#include "host/db/ZcDbDictionary.h"
#include "host/db/ZcDbLayerTableRecord.h"
#include "host/db/ZcDbSymbolTables.h"
#include "host/db/ZcDbTextStyleTableRecord.h"

// The instance is made on the first call and shared by the whole process; callers get a pointer
// they must not delete.
ZcDbHostApplicationServices* zcdbHostApplicationServices() {
  static ZcDbHostApplicationServices services;
  return &services;
}

// The journal is made in the initializer list because buildDefaultDrawing suspends it and
// addZcDbObject records into it.
ZcDbDatabase::ZcDbDatabase(bool buildDefault, bool noDocument)
    : m_noDocument(noDocument), m_journal(std::make_unique<ZcDbUndoJournal>(this)) {
  if (buildDefault) buildDefaultDrawing();
}

ZcDbDatabase::~ZcDbDatabase() {
  // Walks a copy of the list, so a reactor may call removeReactor from inside the callback without
  // upsetting the loop.
  for (ZcDbDatabaseReactor* r : std::vector<ZcDbDatabaseReactor*>(m_reactors)) r->databaseToBeDestroyed(this);
  m_reactors.clear();
  // The services hold a plain pointer, which would dangle if this database were still the working
  // one.
  if (zcdbHostApplicationServices()->workingDatabase() == this)
    zcdbHostApplicationServices()->setWorkingDatabase(nullptr);
  // Released by hand so that the journal goes while the stubs and the objects behind them still
  // exist.
  m_journal.reset();
}

// Null and repeated pointers are ignored, so a reactor is told once per change however often it
// was added. The database does not own reactors: one that dies first has to be removed beforehand.
void ZcDbDatabase::addReactor(ZcDbDatabaseReactor* reactor) {
  if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
    m_reactors.push_back(reactor);
}

void ZcDbDatabase::removeReactor(ZcDbDatabaseReactor* reactor) {
  m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

void ZcDbDatabase::tellModified(const ZcDbObject* obj) const {
  // Goes by index and reads the size afresh each round, since a callback that adds a reactor may
  // reallocate the vector and would invalidate iterators.
  for (size_t i = 0; i < m_reactors.size(); ++i) m_reactors[i]->objectModified(this, obj);
}

// Makes a stub without an object and enters it in the handle map. The map keeps the stub's
// address, so stubs must not move within the store. emplace does not replace an existing entry, so
// callers make sure beforehand that the handle is free: allocateHandle skips used ones,
// idForHandle looks first.
ZcDbStub* ZcDbDatabase::newStub(const ZcDbHandle& handle) {
  m_stubs.emplace_back();
  ZcDbStub* s = &m_stubs.back();
  s->handle = handle;
  m_byHandle.emplace(handle.value(), s);
  if (handle.value() > m_maxHandle) m_maxHandle = handle.value();
  return s;
}

// Steps the seed past null and handles in use, then leaves it one beyond the result. With seed 5
// and handles 5 and 6 taken, it returns 7 and the seed becomes 8. No stub is made, so the handle
// stays unregistered until newStub gets it.
ZcDbHandle ZcDbDatabase::allocateHandle() {
  while (m_handseed.isNull() || m_byHandle.count(m_handseed.value())) ++m_handseed;
  ZcDbHandle h = m_handseed;
  ++m_handseed;
  return h;
}

void ZcDbDatabase::setHandseed(const ZcDbHandle& seed) {
  // A seed equal to the largest handle is ignored too: with 47 in use, 47 changes nothing and 48
  // is taken. Once UINT64_MAX is in use, no seed can pass this test.
  if (seed.value() > m_maxHandle) m_handseed = seed;
}

int ZcDbDatabase::numberOfObjects() const {
  int n = 0;
  // Placeholders add nothing, so three stubs of which one waits for its object give 2. The erased
  // flag is not consulted.
  for (const ZcDbStub& s : m_stubs) n += s.object ? 1 : 0;
  return n;
}

ZcDbObject* ZcDbDatabase::objectOf(const ZcDbObjectId& id) {
  ZCDB_ASSERT(id.isValid());
  return id.stub()->object.get();
}

// On an error return the object has not been taken over and still belongs to the caller;
// afterwards its stub owns it.
Zcad::ErrorStatus ZcDbDatabase::addZcDbObject(ZcDbObjectId& id, ZcDbObject* obj) {
  if (!obj) return Zcad::eNullObjectPointer;
  if (obj->isDatabaseResident()) return Zcad::eAlreadyInDb;
  ZcDbStub* stub = newStub(allocateHandle());
  stub->object.reset(obj);
  obj->attachStub(stub);
  obj->setOpenForWriteByDatabase();
  // Recorded once the stub holds the object, so that the journal gets a complete entry;
  // buildDefaultDrawing suspends the journal around its own calls.
  m_journal->recordCreated(stub);
  id = ZcDbObjectId::fromStub(stub);
  // The hook runs last, when the object has its stub, is open for write and the caller's id is
  // set.
  obj->subAddedToDatabase();
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDatabase::getObjectId(ZcDbObjectId& id, bool create, const ZcDbHandle& handle) {
  id = idForHandle(handle.value(), create);
  return id.isNull() ? Zcad::eKeyNotFound : Zcad::eOk;
}

ZcDbObjectId ZcDbDatabase::idForHandle(uint64_t handle, bool create) {
  // Zero is the null handle and gets no placeholder even with create, so getObjectId answers
  // eKeyNotFound for it.
  if (handle == 0) return ZcDbObjectId();
  auto it = m_byHandle.find(handle);
  if (it != m_byHandle.end()) return ZcDbObjectId::fromStub(it->second);
  if (!create) return ZcDbObjectId();
  // The new stub may push the seed up: with seed 10, handle 20 moves it to 21, while an unused
  // handle 5 leaves it at 10.
  ZcDbStub* s = newStub(ZcDbHandle(handle));
  // A file may use the largest handle there is: the seed then stays and later handles fill the gaps.
  if (handle >= m_handseed.value() && handle != UINT64_MAX) m_handseed = ZcDbHandle(handle + 1);
  return ZcDbObjectId::fromStub(s);
}

// Unlike addZcDbObject, this makes no journal entry and does not call subAddedToDatabase. On an
// error the caller keeps the object.
Zcad::ErrorStatus ZcDbDatabase::addObjectWithHandle(ZcDbObject* obj, const ZcDbHandle& handle,
                                                    const ZcDbObjectId& owner, ZcDbObjectId* outId) {
  if (!obj) return Zcad::eNullObjectPointer;
  if (obj->isDatabaseResident()) return Zcad::eAlreadyInDb;
  ZcDbHandle h = handle.isNull() ? allocateHandle() : handle;
  // Finds the placeholder that an earlier reference to this handle may have left, or makes a stub
  // now. Ids handed out for the placeholder thus lead to the object once it is filled in.
  ZcDbObjectId id = idForHandle(h.value(), /*create=*/true);
  if (id.stub()->object) return Zcad::eDuplicateKey;
  id.stub()->object.reset(obj);
  obj->attachStub(id.stub());
  obj->setOpenForWriteByDatabase();
  obj->setOwnerId(owner);
  obj->close();
  if (outId) *outId = id;
  return Zcad::eOk;
}

// ---- tables

template <class T>
static Zcad::ErrorStatus openRoot(const ZcDbObjectId& id, T*& out, ZcDb::OpenMode mode) {
  // Cleared first, so the caller's pointer is null when the root is missing, as in a database
  // built without default contents.
  out = nullptr;
  if (id.isNull()) return Zcad::eNullObjectId;
  return zcdbOpenObject(out, id, mode);
}

Zcad::ErrorStatus ZcDbDatabase::getBlockTable(ZcDbBlockTable*& t, ZcDb::OpenMode m) const {
  return openRoot(m_blockTable, t, m);
}
Zcad::ErrorStatus ZcDbDatabase::getLayerTable(ZcDbLayerTable*& t, ZcDb::OpenMode m) const {
  return openRoot(m_layerTable, t, m);
}
Zcad::ErrorStatus ZcDbDatabase::getTextStyleTable(ZcDbTextStyleTable*& t, ZcDb::OpenMode m) const {
  return openRoot(m_textStyleTable, t, m);
}
Zcad::ErrorStatus ZcDbDatabase::getLinetypeTable(ZcDbLinetypeTable*& t, ZcDb::OpenMode m) const {
  return openRoot(m_linetypeTable, t, m);
}
Zcad::ErrorStatus ZcDbDatabase::getViewTable(ZcDbViewTable*& t, ZcDb::OpenMode m) const {
  return openRoot(m_viewTable, t, m);
}
Zcad::ErrorStatus ZcDbDatabase::getRegAppTable(ZcDbRegAppTable*& t, ZcDb::OpenMode m) const {
  return openRoot(m_regAppTable, t, m);
}
Zcad::ErrorStatus ZcDbDatabase::getDimStyleTable(ZcDbDimStyleTable*& t, ZcDb::OpenMode m) const {
  return openRoot(m_dimStyleTable, t, m);
}
Zcad::ErrorStatus ZcDbDatabase::getNamedObjectsDictionary(ZcDbDictionary*& d, ZcDb::OpenMode m) const {
  return openRoot(m_nod, d, m);
}
Zcad::ErrorStatus ZcDbDatabase::getGroupDictionary(ZcDbDictionary*& d, ZcDb::OpenMode m) const {
  return openRoot(groupDictionaryId(), d, m);
}

// Picks the member by exact class through a table of member pointers. A dictionary matches no slot
// and gives eWrongObjectType; it is set through setNamedObjectsDictionary.
Zcad::ErrorStatus ZcDbDatabase::setSymbolTable(const ZcDbObjectId& id) {
  ZcRxClass* cls = id.objectClass();
  if (!cls) return Zcad::eInvalidObjectId;
  struct Slot {
    ZcRxClass* cls;
    ZcDbObjectId ZcDbDatabase::*member;
  };
  const Slot slots[] = {
      {ZcDbBlockTable::desc(), &ZcDbDatabase::m_blockTable},
      {ZcDbLayerTable::desc(), &ZcDbDatabase::m_layerTable},
      {ZcDbTextStyleTable::desc(), &ZcDbDatabase::m_textStyleTable},
      {ZcDbLinetypeTable::desc(), &ZcDbDatabase::m_linetypeTable},
      {ZcDbViewTable::desc(), &ZcDbDatabase::m_viewTable},
      {ZcDbRegAppTable::desc(), &ZcDbDatabase::m_regAppTable},
      {ZcDbDimStyleTable::desc(), &ZcDbDatabase::m_dimStyleTable},
  };
  for (const Slot& s : slots) {
    if (cls == s.cls) {
      this->*s.member = id;
      return Zcad::eOk;
    }
  }
  return Zcad::eWrongObjectType;
}

// Reads the table through objectOf instead of opening it, so a lookup does not depend on the
// table's open state. The static_cast relies on the table ids being set by buildDefaultDrawing or
// by setSymbolTable, which checks the class.
ZcDbObjectId ZcDbDatabase::symbolIdIn(const ZcDbObjectId& table, const wchar_t* name) const {
  if (!table.isValid() || !name) return ZcDbObjectId();
  const auto* t = static_cast<const ZcDbSymbolTable*>(objectOf(table));
  ZcDbObjectId id;
  return t->getAt(name, id) == Zcad::eOk ? id : ZcDbObjectId();
}

ZcDbObjectId ZcDbDatabase::layerId(const wchar_t* name) const { return symbolIdIn(m_layerTable, name); }
ZcDbObjectId ZcDbDatabase::blockId(const wchar_t* name) const { return symbolIdIn(m_blockTable, name); }
ZcDbObjectId ZcDbDatabase::textStyleId(const wchar_t* name) const { return symbolIdIn(m_textStyleTable, name); }
bool ZcDbDatabase::isRegApp(const wchar_t* name) const { return !symbolIdIn(m_regAppTable, name).isNull(); }
ZcDbObjectId ZcDbDatabase::modelSpaceId() const { return blockId(ZCDB_MODEL_SPACE); }
ZcDbObjectId ZcDbDatabase::paperSpaceId() const { return blockId(ZCDB_PAPER_SPACE); }
ZcDbObjectId ZcDbDatabase::layerZero() const { return layerId(L"0"); }

ZcDbObjectId ZcDbDatabase::groupDictionaryId() const {
  if (!m_nod.isValid()) return ZcDbObjectId();
  ZcDbObjectId id;
  // setNamedObjectsDictionary accepts any id, hence the checked cast here.
  if (const auto* nod = ZcDbDictionary::cast(objectOf(m_nod))) nod->getAt(L"ACAD_GROUP", id);
  return id;
}

Zcad::ErrorStatus ZcDbDatabase::setClayer(const ZcDbObjectId& layer) {
  if (layer.objectClass() != ZcDbLayerTableRecord::desc() || layer.database() != this) return Zcad::eInvalidLayer;
  if (layer.isErased()) return Zcad::eWasErased;
  // Choosing the layer that is current already leaves no entry in the journal.
  if (layer != m_header.clayer) changeHeader().clayer = layer;
  return Zcad::eOk;
}

// Takes over `rec` whatever happens: it is closed inside the table on success and deleted on
// failure, so callers must not touch it afterwards.
template <class Table, class Record>
static Zcad::ErrorStatus addRecord(const ZcDbObjectId& tableId, Record* rec, ZcDbObjectId* outId = nullptr) {
  Table* table = nullptr;
  Zcad::ErrorStatus es = zcdbOpenObject(table, tableId, ZcDb::kForWrite);
  if (es != Zcad::eOk) {
    delete rec;
    return es;
  }
  ZcDbObjectId id;
  es = table->add(id, rec);
  if (es == Zcad::eOk) rec->close();
  else delete rec;
  table->close();
  if (outId) *outId = id;
  return es;
}

Zcad::ErrorStatus ZcDbDatabase::registerApp(const wchar_t* name) {
  if (isRegApp(name)) return Zcad::eOk;
  auto* rec = new ZcDbRegAppTableRecord;
  // Until addRecord is called the record still belongs to this function, so a refused name means
  // deleting it here.
  Zcad::ErrorStatus es = rec->setName(name);
  if (es != Zcad::eOk) {
    delete rec;
    return es;
  }
  return addRecord<ZcDbRegAppTable>(m_regAppTable, rec);
}

ZcDbObjectId ZcDbDatabase::getOrCreateLayer(const wchar_t* name) {
  ZcDbObjectId id = layerId(name);
  if (!id.isNull()) return id;
  auto* rec = new ZcDbLayerTableRecord;
  if (rec->setName(name) != Zcad::eOk) {
    delete rec;
    return ZcDbObjectId();
  }
  addRecord<ZcDbLayerTable>(m_layerTable, rec, &id);
  return id;
}

// ---- the default drawing

template <class T>
static ZcDbObjectId addRoot(ZcDbDatabase* db, T* obj) {
  ZcDbObjectId id;
  db->addZcDbObject(id, obj);
  // addZcDbObject leaves the object open for write; it must be closed before addRecord can open
  // the table again.
  obj->close();
  return id;
}

void ZcDbDatabase::buildDefaultDrawing() {
  // Keeps the default contents out of the undo journal. Any early return added below must lift the
  // suspension again.
  m_journal->setSuspended(true);
  // The roots come first because the records below go into them. Their order also decides their
  // handles: on a fresh database the seed is 1, so the block table gets handle 1.
  m_blockTable = addRoot(this, new ZcDbBlockTable);
  m_layerTable = addRoot(this, new ZcDbLayerTable);
  m_textStyleTable = addRoot(this, new ZcDbTextStyleTable);
  m_linetypeTable = addRoot(this, new ZcDbLinetypeTable);
  m_viewTable = addRoot(this, new ZcDbViewTable);
  m_regAppTable = addRoot(this, new ZcDbRegAppTable);
  m_dimStyleTable = addRoot(this, new ZcDbDimStyleTable);
  m_nod = addRoot(this, new ZcDbDictionary);

  for (const wchar_t* lt : {L"ByBlock", L"ByLayer", L"Continuous"}) {
    auto* rec = new ZcDbLinetypeTableRecord;
    rec->setName(lt);
    if (std::wstring(lt) == L"Continuous") rec->setComments(L"Solid line");
    addRecord<ZcDbLinetypeTable>(m_linetypeTable, rec);
  }
  for (const wchar_t* name : {L"0", L"DEFPOINTS"}) {
    auto* rec = new ZcDbLayerTableRecord;
    rec->setName(name);
    if (std::wstring(name) == L"DEFPOINTS") rec->setIsPlottable(false);
    addRecord<ZcDbLayerTable>(m_layerTable, rec);
  }
  // Written straight to the header, without setClayer and its journal entry; layer "0" has to
  // exist by now.
  m_header.clayer = layerZero();
  for (const wchar_t* name : {ZCDB_MODEL_SPACE, ZCDB_PAPER_SPACE}) {
    auto* rec = new ZcDbBlockTableRecord;
    rec->setName(name);
    addRecord<ZcDbBlockTable>(m_blockTable, rec);
  }
  auto* style = new ZcDbTextStyleTableRecord;
  style->setName(L"Standard");
  // The new style's id goes directly into the header as the current text style.
  addRecord<ZcDbTextStyleTable>(m_textStyleTable, style, &m_header.textstyle);
  auto* dim = new ZcDbDimStyleTableRecord;
  dim->setName(L"Standard");
  addRecord<ZcDbDimStyleTable>(m_dimStyleTable, dim);
  registerApp(L"ACAD");

  ZcDbDictionary* nod = nullptr;
  zcdbOpenObject(nod, m_nod, ZcDb::kForWrite);
  ZcDbObjectId groups;
  auto* groupDict = new ZcDbDictionary;
  nod->setAt(L"ACAD_GROUP", groupDict, groups);
  // setAt leaves the new dictionary open, so both it and its parent are closed here.
  groupDict->close();
  nod->close();
  m_journal->setSuspended(false);
}

// Reactors, journals, the noDocument flag and the last file error stay with their database; the
// handle seed and transient count travel with the stubs they describe.
void ZcDbDatabase::swapContents(ZcDbDatabase& o) {
  std::swap(m_stubs, o.m_stubs);
  std::swap(m_byHandle, o.m_byHandle);
  std::swap(m_handseed, o.m_handseed);
  std::swap(m_maxHandle, o.m_maxHandle);
  std::swap(m_transientObjects, o.m_transientObjects);
  // Stubs find their database through the store, so each store must be pointed at its new holder
  // before reactors look at the objects.
  m_stubs.setOwner(this);
  o.m_stubs.setOwner(&o);
  std::swap(m_blockTable, o.m_blockTable);
  std::swap(m_layerTable, o.m_layerTable);
  std::swap(m_textStyleTable, o.m_textStyleTable);
  std::swap(m_linetypeTable, o.m_linetypeTable);
  std::swap(m_viewTable, o.m_viewTable);
  std::swap(m_regAppTable, o.m_regAppTable);
  std::swap(m_dimStyleTable, o.m_dimStyleTable);
  std::swap(m_nod, o.m_nod);
  std::swap(m_header, o.m_header);
  std::swap(m_thumbnail, o.m_thumbnail);
  std::swap(m_filename, o.m_filename);
  // The journals speak of the objects that were here before: neither applies any more.
  m_journal->clear();
  o.m_journal->clear();
  // Reactors stay with their database and start over with what it holds now.
  for (ZcDbDatabaseReactor* r : std::vector<ZcDbDatabaseReactor*>(m_reactors)) r->contentsReplaced(this);
  for (ZcDbDatabaseReactor* r : std::vector<ZcDbDatabaseReactor*>(o.m_reactors)) r->contentsReplaced(&o);
}
