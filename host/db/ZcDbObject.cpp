// ZcDbObject.cpp: open/close protocol, erasing, reactors and extended data of database objects.
#include "host/db/ZcDbObject.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbEntity.h"

// Runs the life of a database object: opening and closing, erasing, reactors, copying and extended
// data. An open goes through zcdbOpenObject to openAs, which counts readers and notify opens and
// keeps one write flag. Setters on a resident object pass assertWriteEnabled, which records the
// state for undo and marks the object changed; close or downgradeOpen then passes that mark to the
// database through reportChange. When the erased flag or the reactors of a resident object change,
// mirrorToStub must follow, because ids answer from the stub's copy.
ZcRxClass* ZcDbObject::desc() {
  static ZcRxClass cls(L"ZcDbObject", ZcRxObject::desc(), L"");
  return &cls;
}

// Does not return: abort ends the process without running destructors, so a broken invariant is
// never a status that a caller could handle.
void zcdbAssertFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: database invariant broken: %s\n", file, line, condition);
  std::abort();
}

ZcDbObject::~ZcDbObject() = default;

void ZcDbObject::attachStub(ZcDbStub* stub) {
  m_stub = stub;
  // A null stub detaches the object; from then on it counts as not resident and its setters run
  // without the open check.
  if (!stub) return;
  stub->flags().entity = isKindOf(ZcDbEntity::desc());
  mirrorToStub();
}

void ZcDbObject::mirrorToStub() {
  if (!m_stub) return;
  ZcDbStubFlags& flags = m_stub->flags();
  flags.erased = m_state.erased;
  flags.reactors = !m_state.reactors.isEmpty();
}

ZcDbHandle ZcDbObject::handle() const { return m_stub ? m_stub->handle : ZcDbHandle(); }

ZcDbDatabase* ZcDbObject::database() const { return m_stub ? m_stub->database() : nullptr; }

Zcad::ErrorStatus ZcDbObject::setOwnerId(const ZcDbObjectId& owner) {
  assertWriteEnabled();
  m_state.owner = owner;
  return Zcad::eOk;
}

// Write is exclusive: it needs no reader, no notify open and no other writer, while read and
// notify opens may overlap. A refused open changes no count, so there is nothing to close after a
// failure.
Zcad::ErrorStatus ZcDbObject::openAs(ZcDb::OpenMode mode) {
  if (mode == ZcDb::kForRead) {
    if (m_writeOpen) return Zcad::eWasOpenForWrite;
    // With 255 readers one more is let in; with 256 the open is refused.
    if (m_readers >= 256) return Zcad::eAtMaxReaders;
    ++m_readers;
    return Zcad::eOk;
  }
  if (mode == ZcDb::kForNotify) {
    if (m_writeOpen) return Zcad::eWasOpenForWrite;
    ++m_notifyOpen;
    return Zcad::eOk;
  }
  if (m_writeOpen) return Zcad::eWasOpenForWrite;
  if (m_readers > 0) return Zcad::eWasOpenForRead;
  if (m_notifyOpen > 0) return Zcad::eWasOpenForNotify;
  m_writeOpen = true;
  if (ZcDbDatabase* db = database()) db->undoJournal().recordChange(m_stub);
  return Zcad::eOk;
}

Zcad::ErrorStatus zcdbOpenObject(ZcDbObject*& obj, const ZcDbObjectId& id, ZcDb::OpenMode mode,
                                 bool openErased) {
  obj = nullptr;
  if (id.isNull()) return Zcad::eNullObjectId;
  ZcDbStub* stub = id.stub();
  if (!stub->object) return Zcad::eInvalidObjectId;
  ZcDbObject* o = stub->object.get();
  // Tested before openAs, so that a refused erased object is not left with an open nobody closes.
  if (o->isErased() && !openErased) return Zcad::eWasErased;
  Zcad::ErrorStatus es = o->openAs(mode);
  if (es == Zcad::eOk) obj = o;
  return es;
}

// Takes no mode and works out which open to end: write, then notify, then read. With one reader
// and one notify open, the first call ends the notify open and the second the read.
Zcad::ErrorStatus ZcDbObject::close() {
  if (!m_stub) return Zcad::eNotInDatabase;
  if (m_writeOpen) {
    // Cleared before the report, so whatever the report leads to finds the object no longer open
    // for write.
    m_writeOpen = false;
    reportChange();
    return Zcad::eOk;
  }
  if (m_notifyOpen > 0) {
    --m_notifyOpen;
    return Zcad::eOk;
  }
  if (m_readers > 0) {
    --m_readers;
    return Zcad::eOk;
  }
  return Zcad::eNotOpenForRead;
}

Zcad::ErrorStatus ZcDbObject::upgradeOpen() {
  if (m_writeOpen) return Zcad::eWasOpenForWrite;
  // Only a sole reader can upgrade: two readers give eWasOpenForRead, none gives eNotOpenForRead.
  if (m_readers != 1 || m_notifyOpen > 0) return m_readers > 1 ? Zcad::eWasOpenForRead : Zcad::eNotOpenForRead;
  m_readers = 0;
  m_writeOpen = true;
  if (ZcDbDatabase* db = database()) db->undoJournal().recordChange(m_stub);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbObject::downgradeOpen() {
  if (!m_writeOpen) return Zcad::eNotOpenForWrite;
  m_writeOpen = false;
  // The read open stands before the report goes out, and the caller still owes one close for it.
  m_readers = 1;
  reportChange();
  return Zcad::eOk;
}

// Call it before touching the state: the journal must record the object as it was, not as it
// becomes.
void ZcDbObject::assertWriteEnabled() {
  if (!m_stub) return;  // not in a database yet: the creator changes it freely
  ZCDB_ASSERT(m_writeOpen);
  m_stub->database()->undoJournal().recordChange(m_stub);
  m_changedInOpen = true;
}

void ZcDbObject::reportChange() {
  if (!m_changedInOpen) return;
  // Cleared before the call, so a nested close or report does not announce the same change twice.
  m_changedInOpen = false;
  m_stub->database()->noteObjectModified(this);
}

void ZcDbObject::changedByDatabase() {
  if (!m_stub) return;
  m_changedInOpen = true;
  if (!m_writeOpen) reportChange();  // else when it is closed
}

Zcad::ErrorStatus ZcDbObject::erase(bool erasing) {
  if (!m_stub) return Zcad::eNotInDatabase;
  if (!m_writeOpen) return Zcad::eNotOpenForWrite;
  if (erasing == m_state.erased) return erasing ? Zcad::eWasErased : Zcad::eWasNotErased;
  assertWriteEnabled();
  m_state.erased = erasing;
  // The stub must be up to date before the subErase hook runs, since ZcDbObjectId::isErased reads
  // the stub and not the object.
  mirrorToStub();
  subErase(erasing);
  return Zcad::eOk;
}

void ZcDbObject::addPersistentReactor(const ZcDbObjectId& reactor) {
  assertWriteEnabled();
  if (!m_state.reactors.contains(reactor)) m_state.reactors.append(reactor);
  mirrorToStub();
}

Zcad::ErrorStatus ZcDbObject::removePersistentReactor(const ZcDbObjectId& reactor) {
  assertWriteEnabled();
  const bool removed = m_state.reactors.remove(reactor);
  mirrorToStub();
  return removed ? Zcad::eOk : Zcad::eKeyNotFound;
}

bool ZcDbObject::hasPersistentReactor(const ZcDbObjectId& reactor) const {
  return m_state.reactors.contains(reactor);
}

// The copy has no stub, so its state can be stripped without opening it. Extended data is the one
// part of the state that stays; the owner, reactors, extension dictionary and erased flag belong
// to the source's place in its database.
ZcRxObject* ZcDbObject::clone() const {
  ZcDbObject* copy = copyState();
  copy->m_state.owner = ZcDbObjectId();
  copy->m_state.reactors.removeAll();
  copy->m_state.extDict = ZcDbObjectId();
  copy->m_state.erased = false;
  return copy;
}

Zcad::ErrorStatus ZcDbObject::dxfOutFields(ZcDbDxfFiler*) const { return Zcad::eOk; }
Zcad::ErrorStatus ZcDbObject::dxfInFields(ZcDbDxfFiler*) { return Zcad::eOk; }

void ZcDbObject::getOwnedIds(std::vector<ZcDbObjectId>& ids) const {
  if (!m_state.extDict.isNull()) ids.push_back(m_state.extDict);
}

void ZcDbObject::getHardReferences(std::vector<ZcDbObjectId>&) const {}

void ZcDbObject::translateIds(const ZcDbIdTranslator& xlate) {
  m_state.owner = m_state.owner.isNull() ? m_state.owner : xlate(m_state.owner);
  ZcDbObjectIdArray kept;
  for (const ZcDbObjectId& r : m_state.reactors) {
    // A reactor whose translation is null is left out of the list, while a null owner is kept
    // without asking the translator.
    ZcDbObjectId t = xlate(r);
    if (!t.isNull()) kept.append(t);
  }
  m_state.reactors = kept;
  mirrorToStub();
  if (!m_state.extDict.isNull()) m_state.extDict = xlate(m_state.extDict);
}

// ---- extended data

static bool isXDataCode(short code) { return code >= 1000 && code <= 1071; }

resbuf* ZcDbObject::xData(const wchar_t* appName) const {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const auto& [app, items] : m_state.xdata) {
    // Application names match without regard to case, here as in setXData.
    if (appName && wcscasecmp(appName, app.c_str()) != 0) continue;
    resbuf* rb = zcutNewRb(1001);
    zcutRbSetString(rb, app.c_str());
    rb->rbnext = items.duplicate();
    *tail = rb;
    while (*tail) tail = &(*tail)->rbnext;
  }
  return head;
}

// Works in two passes: the whole chain is checked first, then split at its 1001 items and stored.
// A refused chain therefore changes nothing. For 1001 A, 1000 x, 1070 5, 1001 B, application A
// gets two items and B, having none, loses its entry.
Zcad::ErrorStatus ZcDbObject::setXData(const resbuf* xdata) {
  if (!xdata || xdata->restype != 1001) return Zcad::eInvalidResBuf;
  for (const resbuf* rb = xdata; rb; rb = rb->rbnext)
    if (!isXDataCode(rb->restype)) return Zcad::eInvalidResBuf;
  ZcDbDatabase* db = database();
  for (const resbuf* rb = xdata; rb; rb = rb->rbnext) {
    // Without a database there is no list of applications to ask, so only a missing name is
    // refused.
    if (rb->restype == 1001 && (!rb->resval.rstring || (db && !db->isRegApp(rb->resval.rstring))))
      return Zcad::eRegappIdNotFound;
  }
  assertWriteEnabled();
  const resbuf* rb = xdata;
  while (rb) {
    std::wstring app = rb->resval.rstring;
    const resbuf* first = rb->rbnext;
    const resbuf* end = first;
    while (end && end->restype != 1001) end = end->rbnext;
    // Copy [first, end) into a chain of its own.
    resbuf* head = nullptr;
    resbuf** tail = &head;
    for (const resbuf* it = first; it != end; it = it->rbnext) {
      // The duplicate call copies a whole chain, so the item is cut off from its successor for the
      // copy and joined again afterwards. The caller's chain is written to for that moment,
      // despite the const.
      resbuf* one = const_cast<resbuf*>(it);
      resbuf* saved = one->rbnext;
      one->rbnext = nullptr;
      *tail = zcutDupRbChain(one);
      one->rbnext = saved;
      tail = &(*tail)->rbnext;
    }
    auto found = m_state.xdata.begin();
    while (found != m_state.xdata.end() && wcscasecmp(found->first.c_str(), app.c_str()) != 0) ++found;
    if (!head) {
      if (found != m_state.xdata.end()) m_state.xdata.erase(found);
    } else if (found != m_state.xdata.end()) {
      // The entry keeps its position and the spelling of the name under which it was first stored.
      found->second.reset(head);
    } else {
      m_state.xdata.emplace_back(app, ZcDbRbChain(head));
    }
    rb = end;
  }
  return Zcad::eOk;
}

std::vector<std::wstring> ZcDbObject::xDataApplications() const {
  std::vector<std::wstring> names;
  for (const auto& entry : m_state.xdata) names.push_back(entry.first);
  return names;
}

// Does not go through assertWriteEnabled, which would abort on a closed object, so it records the
// undo state itself before the owner changes.
void ZcDbObject::setOwnerByDatabase(const ZcDbObjectId& owner) {
  if (m_stub) m_stub->database()->undoJournal().recordChange(m_stub);
  m_state.owner = owner;
  changedByDatabase();
}

void ZcDbObject::setReactorByDatabase(const ZcDbObjectId& reactor, bool present) {
  // A request that changes nothing stops here, without an undo record or a notice to the database.
  if (present == m_state.reactors.contains(reactor)) return;
  if (m_stub) m_stub->database()->undoJournal().recordChange(m_stub);
  if (present) m_state.reactors.append(reactor);
  else m_state.reactors.remove(reactor);
  mirrorToStub();
  changedByDatabase();
}
