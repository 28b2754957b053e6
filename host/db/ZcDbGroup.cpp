// ZcDbGroup.cpp: group membership kept both in the group's list and as the group's reactor on each member.
#include "host/db/ZcDbGroup.h"

#include <unordered_set>

#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbDictionary.h"
#include "host/db/ZcDbEntity.h"
#include "host/db/dxf/ZcDbDxfFiler.h"

// Keeps membership in two places that must agree: the ordered id list in the group, and a reactor
// naming the group on the member objects. Single insertions run through insertAt and single
// removals through removeAt, which change the list and then the reactor via setReactorOn. Reading
// from a file and translating ids rebuild the list alone. The group's name is not stored here; it
// is looked up in the dictionary that owns the group.
ZCRX_DEFINE_MEMBERS(ZcDbGroup, ZcDbObject, L"GROUP")

ZcDbGroup::ZcDbGroup(const wchar_t* description, bool selectable)
    : m_description(description ? description : L""), m_selectable(selectable) {}

// Searches the owning dictionary backwards, from this object's id to its key. Without a valid
// owner, or with an owner that is not a dictionary, the result is empty, and setName turns an
// empty name into eKeyNotFound.
std::wstring ZcDbGroup::name() const {
  std::wstring key;
  if (ownerId().isValid()) {
    const auto* dict = ZcDbDictionary::cast(ZcDbDatabase::objectOf(ownerId()));
    if (dict) dict->nameAt(objectId(), key);
  }
  return key;
}

Zcad::ErrorStatus ZcDbGroup::setName(const wchar_t* newName) {
  if (!ownerId().isValid()) return Zcad::eNotInDatabase;
  auto* dict = ZcDbDictionary::cast(ZcDbDatabase::objectOf(ownerId()));
  if (!dict) return Zcad::eNotInDatabase;
  std::wstring old = name();
  if (old.empty()) return Zcad::eKeyNotFound;
  // The dictionary may be closed: the rename is the group's own change, recorded on the dictionary.
  ZcDbObject* d = nullptr;
  // If this open fails but the dictionary is already write-enabled, the rename uses that existing
  // access. The flag also makes sure that only an open made here is closed here.
  bool opened = zcdbOpenObject(d, ownerId(), ZcDb::kForWrite) == Zcad::eOk;
  Zcad::ErrorStatus es = opened || dict->isWriteEnabled() ? dict->setName(old.c_str(), newName) : Zcad::eWasOpenForRead;
  if (opened) d->close();
  return es;
}

Zcad::ErrorStatus ZcDbGroup::setDescription(const wchar_t* text) {
  assertWriteEnabled();
  m_description = text ? text : L"";
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbGroup::setSelectable(bool selectable) {
  assertWriteEnabled();
  m_selectable = selectable;
  return Zcad::eOk;
}

// The order gives each failure its own code and protects the later steps: null is told apart from
// invalid, and the object is looked up only once the id is known to be valid and to belong to this
// database.
Zcad::ErrorStatus ZcDbGroup::checkMember(const ZcDbObjectId& id) const {
  if (!isDatabaseResident()) return Zcad::eNotInDatabase;
  if (id.isNull()) return Zcad::eNullObjectId;
  if (!id.isValid()) return Zcad::eInvalidObjectId;
  if (id.database() != database()) return Zcad::eWrongDatabase;
  if (!ZcDbEntity::cast(ZcDbDatabase::objectOf(id))) return Zcad::eNotThatKindOfClass;
  return Zcad::eOk;
}

// Ids that are no longer valid are skipped, so clearing or erasing a group copes with members that
// have gone. The member is reached directly by its id and is not opened here.
void ZcDbGroup::setReactorOn(const ZcDbObjectId& member, bool add) {
  if (member.isValid()) ZcDbDatabase::objectOf(member)->setReactorByDatabase(objectId(), add);
}

Zcad::ErrorStatus ZcDbGroup::insertAt(int index, const ZcDbObjectId& id) {
  // An index equal to the length is allowed because append passes it: with 3 members, 0 to 3 are
  // accepted. The checks come before assertWriteEnabled, so a refused id leaves the group
  // untouched.
  if (index < 0 || index > m_ids.length()) return Zcad::eInvalidIndex;
  Zcad::ErrorStatus es = checkMember(id);
  if (es != Zcad::eOk) return es;
  if (m_ids.contains(id)) return Zcad::eDuplicateKey;
  assertWriteEnabled();
  m_ids.insertAt(index, id);
  setReactorOn(id, true);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbGroup::append(const ZcDbObjectId& id) { return insertAt(m_ids.length(), id); }
Zcad::ErrorStatus ZcDbGroup::prepend(const ZcDbObjectId& id) { return insertAt(0, id); }

Zcad::ErrorStatus ZcDbGroup::append(const ZcDbObjectIdArray& ids) {
  // Large groups are filled in one call: membership is checked against a set, not by scanning the list.
  std::unordered_set<ZcDbObjectId> present(m_ids.begin(), m_ids.end());
  // The whole array is checked before anything changes, so the call adds every id or none. The set
  // also catches repeats inside the array: adding B, B to a group holding A fails at the second B
  // with eDuplicateKey, and the group still holds just A.
  for (const ZcDbObjectId& id : ids) {
    Zcad::ErrorStatus es = checkMember(id);
    if (es != Zcad::eOk) return es;
    if (!present.insert(id).second) return Zcad::eDuplicateKey;
  }
  assertWriteEnabled();
  for (const ZcDbObjectId& id : ids) {
    m_ids.append(id);
    setReactorOn(id, true);
  }
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbGroup::remove(const ZcDbObjectId& id) {
  int i = m_ids.find(id);
  return i < 0 ? Zcad::eNotInGroup : removeAt(i);
}

Zcad::ErrorStatus ZcDbGroup::removeAt(int index) {
  if (index < 0 || index >= m_ids.length()) return Zcad::eInvalidIndex;
  assertWriteEnabled();
  // The id is copied out first, because the reactor is taken off after the list slot has gone.
  ZcDbObjectId id = m_ids[index];
  m_ids.removeAt(index);
  setReactorOn(id, false);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbGroup::clear() {
  assertWriteEnabled();
  // Reactors must go while the list still says which objects carry them.
  for (const ZcDbObjectId& id : m_ids) setReactorOn(id, false);
  m_ids.removeAll();
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbGroup::getIndex(const ZcDbObjectId& id, int& index) const {
  // On a miss the caller's index is overwritten with the negative search result, so it must not be
  // used unless the status is eOk.
  index = m_ids.find(id);
  return index < 0 ? Zcad::eNotInGroup : Zcad::eOk;
}

// The count can be smaller than the stored list: 5 ids with 2 erased give 3. Don't use it as the
// upper bound for removeAt or getIndex, which work on stored positions.
int ZcDbGroup::numEntities() const {
  int n = 0;
  for (const ZcDbObjectId& id : m_ids) n += id.isValid() && !id.isErased() ? 1 : 0;
  return n;
}

// Adds to the caller's array without emptying it; the return value counts just the ids added by
// this call.
int ZcDbGroup::allEntityIds(ZcDbObjectIdArray& ids) const {
  int n = 0;
  for (const ZcDbObjectId& id : m_ids) {
    if (!id.isValid() || id.isErased()) continue;
    ids.append(id);
    ++n;
  }
  return n;
}

Zcad::ErrorStatus ZcDbGroup::dxfOutFields(ZcDbDxfFiler* f) const {
  f->writeString(100, L"AcDbGroup");
  f->writeString(300, m_description);
  f->writeInt16(70, m_anonymous ? 1 : 0);
  f->writeInt16(71, m_selectable ? 1 : 0);
  // Erased members are left out, so the positions of later members close up when the file is read
  // back.
  for (const ZcDbObjectId& id : m_ids)
    if (id.isValid() && !id.isErased()) f->writeHandle(340, id.handle().value());
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbGroup::dxfInFields(ZcDbDxfFiler* f) {
  f->atSubclassData("AcDbGroup");
  m_ids.removeAll();
  std::unordered_set<uint64_t> seen;
  ZcDbDxfItem it;
  while (f->next(it)) {
    switch (it.code) {
      case 300: m_description = f->asString(it); break;
      case 70: m_anonymous = f->asInt16(it) != 0; break;
      case 71: m_selectable = f->asInt16(it) != 0; break;
      case 340: {
        uint64_t h = f->asHandle(it);
        // The id is requested with create set, so a handle can be listed before the database has
        // an id for it. Zero and repeated handles are dropped: 2A, 0, 2A, 2B gives two members in
        // that order.
        if (h && f->database() && seen.insert(h).second) m_ids.append(f->database()->idForHandle(h, /*create=*/true));
        break;
      }
      default: break;
    }
  }
  return f->status();
}

void ZcDbGroup::translateIds(const ZcDbIdTranslator& xlate) {
  ZcDbObject::translateIds(xlate);
  ZcDbObjectIdArray kept;
  for (const ZcDbObjectId& id : m_ids) {
    ZcDbObjectId t = xlate(id);
    // Members that translate to null drop out and the rest keep their order. No reactors are
    // changed here.
    if (!t.isNull()) kept.append(t);
  }
  m_ids = kept;
}

void ZcDbGroup::subErase(bool erasing) {
  // The list itself survives erasing, and that is what lets an unerase put the same reactors back.
  for (const ZcDbObjectId& id : m_ids) setReactorOn(id, !erasing);
}
