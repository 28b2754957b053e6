// ZcDbSymbolTable.cpp: record names, lookups and additions common to every symbol table.
#include "host/db/ZcDbSymbolTable.h"

#include <cwchar>
#include <cwctype>

#include "host/db/ZcDbDatabase.h"
#include "host/db/dxf/ZcDbDxfFiler.h"

// Checks record names, finds records by name, adds them to a table and moves the fields shared by
// records and tables in and out of drawing files. setName and add both refuse a name that
// zcdbSymbolNameFault objects to, and both look for duplicates through getAt, a scan of m_records
// in table order. That list is the state the table methods share; erased records stay in it and
// are passed over by lookups and by the written count. Records read from a file reach the list by
// another way, without the checks in add.
ZCRX_DEFINE_MEMBERS(ZcDbSymbolTableRecord, ZcDbObject, L"")
ZCRX_DEFINE_MEMBERS(ZcDbSymbolTable, ZcDbObject, L"TABLE")

std::wstring zcdbSymbolNameFault(const wchar_t* name, bool allowAnonymousStar) {
  // Null counts as empty, so n is at least 1 below and name[n - 1] is a valid index.
  if (!name || !*name) return L"is empty";
  size_t n = std::wcslen(name);
  if (n > 255) return L"is longer than 255 characters";
  if (std::iswspace(name[0]) || std::iswspace(name[n - 1])) return L"begins or ends with a blank";
  for (size_t i = 0; i < n; ++i) {
    wchar_t c = name[i];
    if (c < 32 || c == 127) return L"holds a control character";
    // With allowAnonymousStar, "*T1" passes because its star is at index 0, while "T*1" fails;
    // without it both fail.
    if (std::wcschr(L"<>/\\\":;?,=`", c) || (c == L'*' && !(allowAnonymousStar && i == 0)))
      return std::wstring(L"holds the character \"") + c + L"\"";
  }
  return L"";
}

bool zcdbIsValidSymbolName(const wchar_t* name, bool allowAnonymousStar) {
  return zcdbSymbolNameFault(name, allowAnonymousStar).empty();
}

Zcad::ErrorStatus ZcDbSymbolTableRecord::setName(const wchar_t* name) {
  if (!zcdbIsValidSymbolName(name)) return Zcad::eInvalidSymbolTableName;
  // A record with no owner has no table to compare with, so a clash is found later, when add
  // checks the name again.
  if (ownerId().isValid()) {
    const auto* table = ZcDbSymbolTable::cast(ZcDbDatabase::objectOf(ownerId()));
    ZcDbObjectId other;
    // Finding the record itself is no clash, so "Walls" can become "WALLS". Erased records are
    // left out, which frees their names.
    if (table && table->getAt(name, other, /*getErased=*/false) == Zcad::eOk && other != objectId())
      return Zcad::eDuplicateRecordName;
  }
  assertWriteEnabled();
  m_name = name;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSymbolTableRecord::dxfOutFields(ZcDbDxfFiler* f) const {
  f->writeString(100, L"AcDbSymbolTableRecord");
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSymbolTableRecord::dxfInFields(ZcDbDxfFiler* f) {
  f->atSubclassData("AcDbSymbolTableRecord");
  return f->status();
}

// The base call is qualified on purpose: a virtual call would land in the subclass's dxfOutFields,
// which calls this method, and recurse without end.
void ZcDbSymbolTableRecord::writeNameAndFlags(ZcDbDxfFiler* f, const char* subclass) const {
  ZcDbSymbolTableRecord::dxfOutFields(f);
  f->writeUtf8(100, subclass);
  f->writeString(2, m_name);
  f->writeInt16(70, m_flags);
}

// A true result means the item is used up; on false the subclass reader tests the code against its
// own fields.
bool ZcDbSymbolTableRecord::readNameOrFlags(ZcDbDxfFiler* f, int code, const ZcDbDxfItem& item) {
  if (code == 2) m_name = f->asString(item);
  else if (code == 70) m_flags = f->asInt16(item);
  else return false;
  return true;
}

// ---- tables

Zcad::ErrorStatus ZcDbSymbolTable::getAt(const wchar_t* name, ZcDbObjectId& id, bool getErased) const {
  // Cleared first, so a failed lookup leaves a null id rather than the caller's old value.
  id = ZcDbObjectId();
  if (!name) return Zcad::eInvalidInput;
  for (const ZcDbObjectId& r : m_records) {
    // With getErased the first match in table order wins, whether it is erased or not.
    if (!r.isValid() || (!getErased && r.isErased())) continue;
    const auto* rec = ZcDbSymbolTableRecord::cast(ZcDbDatabase::objectOf(r));
    if (rec && wcscasecmp(rec->getName(), name) == 0) {
      id = r;
      return Zcad::eOk;
    }
  }
  return Zcad::eKeyNotFound;
}

Zcad::ErrorStatus ZcDbSymbolTable::getAt(const wchar_t* name, ZcDbSymbolTableRecord*& rec, ZcDb::OpenMode mode,
                                         bool openErased) const {
  rec = nullptr;
  ZcDbObjectId id;
  // openErased goes to the lookup and to the opening alike, so an erased record that is found may
  // also be opened.
  Zcad::ErrorStatus es = getAt(name, id, openErased);
  return es != Zcad::eOk ? es : zcdbOpenObject(rec, id, mode, openErased);
}

bool ZcDbSymbolTable::has(const wchar_t* name) const {
  ZcDbObjectId id;
  return getAt(name, id) == Zcad::eOk;
}

bool ZcDbSymbolTable::has(const ZcDbObjectId& id) const { return m_records.contains(id) && !id.isErased(); }

Zcad::ErrorStatus ZcDbSymbolTable::add(ZcDbObjectId& id, ZcDbSymbolTableRecord* record) {
  // The checks run before anything changes, so a refused record still belongs to the caller, who
  // may correct and add it again or delete it.
  id = ZcDbObjectId();
  if (!record) return Zcad::eNullObjectPointer;
  if (!record->isKindOf(recordClass())) return Zcad::eWrongObjectType;
  if (!isDatabaseResident()) return Zcad::eNotInDatabase;
  if (record->isDatabaseResident()) return Zcad::eAlreadyInDb;
  if (!zcdbIsValidSymbolName(record->getName())) return Zcad::eInvalidSymbolTableName;
  if (has(record->getName())) return Zcad::eDuplicateRecordName;
  assertWriteEnabled();
  // The database gives the record its id, so this precedes the append; if it fails, the table's
  // list is unchanged.
  Zcad::ErrorStatus es = database()->addZcDbObject(id, record);
  if (es != Zcad::eOk) return es;
  record->setOwnerId(objectId());
  m_records.append(id);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSymbolTable::newIterator(ZcDbSymbolTableIterator*& it, bool, bool skipErased) const {
  // The iterator holds its own copy of the ids, so records added later do not show up in it. The
  // caller deletes it.
  it = new ZcDbSymbolTableIterator(m_records, skipErased);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSymbolTable::dxfOutFields(ZcDbDxfFiler* f) const {
  int live = 0;
  // Counts live records: five ids with two erased give 3.
  for (const ZcDbObjectId& r : m_records) live += r.isValid() && !r.isErased() ? 1 : 0;
  f->writeString(100, L"AcDbSymbolTable");
  f->writeInt16(70, live);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSymbolTable::dxfInFields(ZcDbDxfFiler* f) {
  ZcDbDxfItem item;
  // Reads the remaining items without using them, so the filer moves past this table's data.
  while (f->next(item)) {
  }  // the count is not trusted: records join as they are read
  return f->status();
}

void ZcDbSymbolTable::getOwnedIds(std::vector<ZcDbObjectId>& ids) const {
  ZcDbObject::getOwnedIds(ids);
  for (const ZcDbObjectId& r : m_records) ids.push_back(r);
}

void ZcDbSymbolTable::translateIds(const ZcDbIdTranslator& xlate) {
  ZcDbObject::translateIds(xlate);
  // Ids that translate to null are dropped and the rest keep their order.
  ZcDbObjectIdArray kept;
  for (const ZcDbObjectId& r : m_records) {
    ZcDbObjectId t = xlate(r);
    if (!t.isNull()) kept.append(t);
  }
  m_records = kept;
}
