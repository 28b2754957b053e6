// ZcDbDictionary.cpp: keyed entries, ownership of stored objects, extension dictionaries and file fields.
#include "host/db/ZcDbDictionary.h"

#include <cwctype>

#include "host/db/ZcDbDatabase.h"
#include "host/db/dxf/ZcDbDxfFiler.h"

// Keeps the entries in a vector in insertion order, with a hash map beside it from upper-case key
// to position in that vector. Lookups by key go through the map and lookups by id scan the vector,
// so each change of the vector has to bring the map along: an append adds one position, while
// removal, renaming and id translation rebuild it. An erased object keeps its entry, which getAt,
// has, the iterator and the file output pass over. The extension dictionary of an object is
// created here too, as a hard-owning dictionary.
ZCRX_DEFINE_MEMBERS(ZcDbDictionary, ZcDbObject, L"DICTIONARY")

static std::wstring upperKey(const wchar_t* key) {
  // Folds character by character, so "Plan" and "PLAN" both give "PLAN". The key must not be null;
  // indexOf tests for that first.
  std::wstring k = key;
  for (wchar_t& c : k) c = static_cast<wchar_t>(std::towupper(c));
  return k;
}

// The position of an entry, or -1 for a null or unknown key. Entries of erased objects are found
// as well, which lets setAt reuse their place.
int ZcDbDictionary::indexOf(const wchar_t* key) const {
  if (!key) return -1;
  auto it = m_index.find(upperKey(key));
  return it == m_index.end() ? -1 : static_cast<int>(it->second);
}

void ZcDbDictionary::reindex() {
  m_index.clear();
  // emplace does not overwrite: if two keys folded alike, the earlier entry would stay the one
  // found.
  for (size_t i = 0; i < m_entries.size(); ++i) m_index.emplace(upperKey(m_entries[i].first.c_str()), i);
}

Zcad::ErrorStatus ZcDbDictionary::getAt(const wchar_t* key, ZcDbObjectId& id) const {
  int i = indexOf(key);
  id = i < 0 ? ZcDbObjectId() : m_entries[size_t(i)].second;
  // The id is cleared again here so that a caller never receives an erased object's id along with
  // eKeyNotFound.
  if (i < 0 || id.isErased()) {
    id = ZcDbObjectId();
    return Zcad::eKeyNotFound;
  }
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDictionary::getAt(const wchar_t* key, ZcDbObject*& obj, ZcDb::OpenMode mode) const {
  obj = nullptr;
  ZcDbObjectId id;
  Zcad::ErrorStatus es = getAt(key, id);
  return es != Zcad::eOk ? es : zcdbOpenObject(obj, id, mode);
}

bool ZcDbDictionary::has(const wchar_t* key) const {
  ZcDbObjectId id;
  return getAt(key, id) == Zcad::eOk;
}

bool ZcDbDictionary::has(const ZcDbObjectId& id) const {
  for (const auto& e : m_entries)
    if (e.second == id) return !id.isErased();
  return false;
}

// Erased objects are found too, unlike in getAt, so remove by id can still take out their entries.
// On failure the key is left as it was.
Zcad::ErrorStatus ZcDbDictionary::nameAt(const ZcDbObjectId& id, std::wstring& key) const {
  for (const auto& e : m_entries) {
    if (e.second == id) {
      key = e.first;
      return Zcad::eOk;
    }
  }
  return Zcad::eKeyNotFound;
}

Zcad::ErrorStatus ZcDbDictionary::setAt(const wchar_t* key, ZcDbObject* obj, ZcDbObjectId& id) {
  id = ZcDbObjectId();
  if (!key || !*key) return Zcad::eInvalidInput;
  if (!obj) return Zcad::eNullObjectPointer;
  if (!isDatabaseResident()) return Zcad::eNotInDatabase;
  if (obj == this) return Zcad::eSelfReference;
  assertWriteEnabled();
  // A new object gets its id from the database; a resident one must already belong to this
  // dictionary's database. Either failure returns before the entries are touched.
  if (!obj->isDatabaseResident()) {
    Zcad::ErrorStatus es = database()->addZcDbObject(id, obj);
    if (es != Zcad::eOk) return es;
  } else {
    if (obj->database() != database()) return Zcad::eWrongDatabase;
    id = obj->objectId();
  }
  obj->setOwnerId(objectId());
  int i = indexOf(key);
  if (i >= 0) {
    ZcDbObjectId old = m_entries[size_t(i)].second;
    // Storing an object again under its own key must not erase it, hence the comparison with the
    // new id.
    if (old != id && old.isValid() && !old.isErased()) {
      ZcDbObject* o = nullptr;
      if (zcdbOpenObject(o, old, ZcDb::kForWrite) == Zcad::eOk) {
        o->erase();
        o->close();
      }
    }
    // The entry keeps its position and takes the new spelling of the key. The map needs no change,
    // since both spellings fold to the same upper-case key.
    m_entries[size_t(i)] = {key, id};
  } else {
    // The size before the append is the new entry's position: with three entries (0 to 2) it is 3.
    // The map must therefore be filled first.
    m_index.emplace(upperKey(key), m_entries.size());
    m_entries.emplace_back(key, id);
  }
  return Zcad::eOk;
}

// Neither asserts write access, sets an owner nor erases anything. A repeated key replaces the id
// but keeps the first spelling and position.
void ZcDbDictionary::appendEntry(const std::wstring& key, const ZcDbObjectId& id) {
  int i = indexOf(key.c_str());
  if (i >= 0) {
    m_entries[size_t(i)].second = id;
    return;
  }
  m_index.emplace(upperKey(key.c_str()), m_entries.size());
  m_entries.emplace_back(key, id);
}

Zcad::ErrorStatus ZcDbDictionary::remove(const wchar_t* key, ZcDbObjectId& removedId) {
  int i = indexOf(key);
  removedId = ZcDbObjectId();
  if (i < 0) return Zcad::eKeyNotFound;
  assertWriteEnabled();
  removedId = m_entries[size_t(i)].second;
  m_entries.erase(m_entries.begin() + i);
  // Later entries have moved down by one: with position 1 of four gone, 2 and 3 become 1 and 2, so
  // the stored positions are stale.
  reindex();
  if (removedId.isValid()) ZcDbDatabase::objectOf(removedId)->setOwnerByDatabase(ZcDbObjectId());
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDictionary::remove(const wchar_t* key) {
  ZcDbObjectId id;
  return remove(key, id);
}

Zcad::ErrorStatus ZcDbDictionary::remove(const ZcDbObjectId& id) {
  // The key is copied into a local string, so it stays good while the entry it came from is
  // erased.
  std::wstring key;
  if (nameAt(id, key) != Zcad::eOk) return Zcad::eKeyNotFound;
  return remove(key.c_str());
}

Zcad::ErrorStatus ZcDbDictionary::setName(const wchar_t* oldKey, const wchar_t* newKey) {
  if (!newKey || !*newKey) return Zcad::eInvalidInput;
  int i = indexOf(oldKey);
  if (i < 0) return Zcad::eKeyNotFound;
  int j = indexOf(newKey);
  // Finding the entry itself is no duplicate, so a change of case alone, "plan" to "PLAN", is
  // allowed.
  if (j >= 0 && j != i) return Zcad::eDuplicateKey;
  assertWriteEnabled();
  m_entries[size_t(i)].first = newKey;
  reindex();
  return Zcad::eOk;
}

// The iterator works on a copy of the entries, so the dictionary may change during the walk. The
// caller deletes it.
ZcDbDictionaryIterator* ZcDbDictionary::newIterator() const { return new ZcDbDictionaryIterator(m_entries); }

ZcDbDictionaryIterator::ZcDbDictionaryIterator(std::vector<std::pair<std::wstring, ZcDbObjectId>> entries)
    : m_entries(std::move(entries)) {
  // Moves to the first live entry, so done() is true at once when there is none.
  skip();
}

void ZcDbDictionaryIterator::skip() {
  while (m_pos < m_entries.size() && (!m_entries[m_pos].second.isValid() || m_entries[m_pos].second.isErased()))
    ++m_pos;
}

bool ZcDbDictionaryIterator::next() {
  if (done()) return false;
  ++m_pos;
  skip();
  return !done();
}

Zcad::ErrorStatus ZcDbDictionaryIterator::getObject(ZcDbObject*& obj, ZcDb::OpenMode mode) const {
  obj = nullptr;
  if (done()) return Zcad::eInvalidIndex;
  return zcdbOpenObject(obj, m_entries[m_pos].second, mode);
}

Zcad::ErrorStatus ZcDbDictionary::dxfOutFields(ZcDbDxfFiler* f) const {
  f->writeString(100, L"AcDbDictionary");
  f->writeInt16(280, m_hardOwner ? 1 : 0);
  f->writeInt16(281, m_mergeStyle);
  for (const auto& [key, id] : m_entries) {
    if (!id.isValid() || id.isErased()) continue;
    f->writeString(3, key);
    f->writeHandle(m_hardOwner ? 360 : 350, id.handle().value());
  }
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDictionary::dxfInFields(ZcDbDxfFiler* f) {
  // The result is not tested: the items are read whether or not the marker was found.
  f->atSubclassData("AcDbDictionary");
  m_entries.clear();
  m_index.clear();
  ZcDbDxfItem it;
  std::wstring key;
  bool haveKey = false;
  while (f->next(it)) {
    switch (it.code) {
      case 280: m_hardOwner = f->asInt16(it) != 0; break;
      case 281: m_mergeStyle = f->asInt16(it); break;
      case 3: key = f->asString(it); haveKey = true; break;
      case 350:
      case 360: {
        uint64_t h = f->asHandle(it);
        if (!haveKey || !f->database() || h == 0) break;  // an entry without key or target is dropped
        // Asks for an id even if the handle is not known yet, so an entry can precede its object.
        appendEntry(key, f->database()->idForHandle(h, /*create=*/true));
        // A key serves one handle; a second handle without a new code 3 is dropped.
        haveKey = false;
        break;
      }
      default: break;
    }
  }
  return f->status();
}

void ZcDbDictionary::getOwnedIds(std::vector<ZcDbObjectId>& ids) const {
  ZcDbObject::getOwnedIds(ids);
  for (const auto& e : m_entries) ids.push_back(e.second);
}

// Entries whose id translates to null are left out. If the second of three goes, the third moves
// from position 2 to 1, so the map is rebuilt.
void ZcDbDictionary::translateIds(const ZcDbIdTranslator& xlate) {
  ZcDbObject::translateIds(xlate);
  std::vector<std::pair<std::wstring, ZcDbObjectId>> kept;
  for (const auto& e : m_entries) {
    ZcDbObjectId t = xlate(e.second);
    if (!t.isNull()) kept.emplace_back(e.first, t);
  }
  m_entries = std::move(kept);
  reindex();
}

// ---- extension dictionaries live here: they are dictionaries owned by their object.
Zcad::ErrorStatus ZcDbObject::createExtensionDictionary() {
  if (!isDatabaseResident()) return Zcad::eNotInDatabase;
  if (!extensionDictionary().isNull()) return Zcad::eAlreadyInDb;
  assertWriteEnabled();
  auto* dict = new ZcDbDictionary;
  ZcDbObjectId id;
  Zcad::ErrorStatus es = database()->addZcDbObject(id, dict);
  // The database did not take the dictionary, so it is still ours to delete.
  if (es != Zcad::eOk) {
    delete dict;
    return es;
  }
  // Both settings are made before close(), while the new dictionary is still open for write, as
  // setHardOwner asserts.
  dict->setHardOwner(true);
  dict->setOwnerId(objectId());
  dict->close();
  setExtensionDictionary(id);
  return Zcad::eOk;
}
