// ZcDbSymbolTable.h: the base of the symbol tables (named records in table order, looked up without regard
// to case) and of their records, with the table iterator.
#pragma once

#include <string>

#include "host/db/ZcDbObject.h"

class ZcDbSymbolTableRecord : public ZcDbObject {
 public:
  static ZcRxClass* desc();
  ZcRxClass* isA() const override { return desc(); }
  static ZcDbSymbolTableRecord* cast(const ZcRxObject* obj) {
    return obj && obj->isKindOf(desc()) ? static_cast<ZcDbSymbolTableRecord*>(const_cast<ZcRxObject*>(obj))
                                        : nullptr;
  }

  const wchar_t* getName() const { return m_name.c_str(); }
  Zcad::ErrorStatus getName(std::wstring& name) const {
    name = m_name;
    return Zcad::eOk;
  }
  // eInvalidSymbolTableName for an empty name or one with characters names may not hold (<>/\":;?*,=`; "|" is allowed: layout piece blocks are named with it);
  // eDuplicateRecordName when another record of the owning table has the name.
  Zcad::ErrorStatus setName(const wchar_t* name);
  int flags() const { return m_flags; }
  void setFlags(int flags) {
    assertWriteEnabled();
    m_flags = flags;
  }

  // 100 AcDbSymbolTableRecord; subclasses follow with their marker, 2 name and 70 flags.
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 protected:
  // Writes "100 subclass, 2 name, 70 flags" (the start of every record's own data).
  void writeNameAndFlags(ZcDbDxfFiler* filer, const char* subclass) const;
  // Takes a 2 or 70 item while reading; false for other codes.
  bool readNameOrFlags(ZcDbDxfFiler* filer, int code, const struct ZcDbDxfItem& item);

  std::wstring m_name;
  int m_flags = 0;
};

class ZcDbSymbolTableIterator;

class ZcDbSymbolTable : public ZcDbObject {
 public:
  static ZcRxClass* desc();
  ZcRxClass* isA() const override { return desc(); }
  static ZcDbSymbolTable* cast(const ZcRxObject* obj) {
    return obj && obj->isKindOf(desc()) ? static_cast<ZcDbSymbolTable*>(const_cast<ZcRxObject*>(obj)) : nullptr;
  }

  // The table's name in drawing files ("LAYER", "BLOCK_RECORD") and the class of its records.
  virtual const wchar_t* tableName() const = 0;
  virtual ZcRxClass* recordClass() const = 0;

  // Looks a record up by name without regard to case; erased records only with getErased.
  Zcad::ErrorStatus getAt(const wchar_t* name, ZcDbObjectId& id, bool getErased = false) const;
  Zcad::ErrorStatus getAt(const wchar_t* name, ZcDbSymbolTableRecord*& rec, ZcDb::OpenMode mode,
                          bool openErased = false) const;
  bool has(const wchar_t* name) const;
  bool has(const ZcDbObjectId& id) const;
  // Adds a record of the table's kind (the record becomes resident and stays open for write: close it).
  // eDuplicateRecordName, eInvalidSymbolTableName, eWrongObjectType.
  Zcad::ErrorStatus add(ZcDbObjectId& id, ZcDbSymbolTableRecord* record);
  Zcad::ErrorStatus add(ZcDbSymbolTableRecord* record) {
    ZcDbObjectId id;
    return add(id, record);
  }
  // File reading: a record read from the file joins the table as it is (no checks beyond its kind).
  void appendRecordId(const ZcDbObjectId& id) { m_records.append(id); }
  void appendRecordFromFile(const ZcDbObjectId& id, const wchar_t* = nullptr) { appendRecordId(id); }
  // Records in table order, erased ones included.
  const ZcDbObjectIdArray& recordIds() const { return m_records; }
  Zcad::ErrorStatus newIterator(ZcDbSymbolTableIterator*& it, bool atBeginning = true, bool skipErased = true) const;

  // 100 AcDbSymbolTable, 70 number of records (the records are separate records of the file).
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;
  void getOwnedIds(std::vector<ZcDbObjectId>& ids) const override;
  void translateIds(const ZcDbIdTranslator& xlate) override;

 protected:
  ZcDbObjectIdArray m_records;
};

class ZcDbSymbolTableIterator {
 public:
  ZcDbSymbolTableIterator(const ZcDbObjectIdArray& ids, bool skipErased) : m_ids(ids), m_skipErased(skipErased) {
    skip();
  }
  bool done() const { return m_pos >= m_ids.length(); }
  void step() {
    ++m_pos;
    skip();
  }
  Zcad::ErrorStatus getRecordId(ZcDbObjectId& id) const {
    if (done()) return Zcad::eInvalidIndex;
    id = m_ids[m_pos];
    return Zcad::eOk;
  }
  template <class T>
  Zcad::ErrorStatus getRecord(T*& rec, ZcDb::OpenMode mode, bool openErased = false) const {
    rec = nullptr;
    if (done()) return Zcad::eInvalidIndex;
    return zcdbOpenObject(rec, m_ids[m_pos], mode, openErased);
  }

 private:
  void skip() {
    while (m_skipErased && m_pos < m_ids.length() && m_ids[m_pos].isErased()) ++m_pos;
  }
  ZcDbObjectIdArray m_ids;
  bool m_skipErased;
  int m_pos = 0;
};

// Declares a concrete symbol table whose records are RECORD.
#define ZCDB_DECLARE_SYMBOL_TABLE(TABLE, RECORD, NAME)                       \
  class TABLE : public ZcDbSymbolTable {                                     \
   public:                                                                   \
    ZCDB_DECLARE_MEMBERS(TABLE)                                              \
    const wchar_t* tableName() const override { return NAME; }               \
    ZcRxClass* recordClass() const override { return RECORD::desc(); }      \
    Zcad::ErrorStatus getAt(const wchar_t* name, ZcDbObjectId& id, bool getErased = false) const { \
      return ZcDbSymbolTable::getAt(name, id, getErased);                    \
    }                                                                        \
    Zcad::ErrorStatus getAt(const wchar_t* name, RECORD*& rec, ZcDb::OpenMode mode, bool openErased = false) const { \
      rec = nullptr;                                                         \
      ZcDbObjectId id;                                                       \
      Zcad::ErrorStatus es = ZcDbSymbolTable::getAt(name, id, openErased);   \
      return es != Zcad::eOk ? es : zcdbOpenObject(rec, id, mode, openErased); \
    }                                                                        \
  };

// Whether a record name is acceptable: not empty, no control or forbidden characters, no blanks at either end,
// '*' only first (anonymous blocks).
bool zcdbIsValidSymbolName(const wchar_t* name, bool allowAnonymousStar = true);
// Why a name is not acceptable, as words that follow "it" in a message ("is empty", "holds the character
// \"<\""); empty when it is acceptable.
std::wstring zcdbSymbolNameFault(const wchar_t* name, bool allowAnonymousStar = true);
