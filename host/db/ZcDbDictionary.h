// ZcDbDictionary.h: dictionaries — named entries (keys without regard to case, in insertion order) that own
// the objects stored in them — with their iterator; the named-objects dictionary is one of them.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/db/ZcDbObject.h"

class ZcDbDictionaryIterator;

class ZcDbDictionary : public ZcDbObject {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbDictionary)

  ZcDbDictionary() = default;

  Zcad::ErrorStatus getAt(const wchar_t* key, ZcDbObjectId& id) const;
  Zcad::ErrorStatus getAt(const wchar_t* key, ZcDbObject*& obj, ZcDb::OpenMode mode) const;
  bool has(const wchar_t* key) const;
  bool has(const ZcDbObjectId& id) const;
  // The key of an entry; eKeyNotFound when the id is not an entry.
  Zcad::ErrorStatus nameAt(const ZcDbObjectId& id, std::wstring& key) const;
  int numEntries() const { return static_cast<int>(m_entries.size()); }

  // Stores `obj` under the key; a new object becomes resident (open for write: close it). An object that
  // was stored under the key before is erased. eInvalidInput for an empty key.
  Zcad::ErrorStatus setAt(const wchar_t* key, ZcDbObject* obj, ZcDbObjectId& id);
  // Removes an entry (the object stays, without owner).
  Zcad::ErrorStatus remove(const wchar_t* key);
  Zcad::ErrorStatus remove(const wchar_t* key, ZcDbObjectId& removedId);
  Zcad::ErrorStatus remove(const ZcDbObjectId& id);
  // Renames an entry: eKeyNotFound, eDuplicateKey.
  Zcad::ErrorStatus setName(const wchar_t* oldKey, const wchar_t* newKey);
  ZcDbDictionaryIterator* newIterator() const;
  const std::vector<std::pair<std::wstring, ZcDbObjectId>>& entries() const { return m_entries; }
  // File reading and cloning: an entry of a resident object (owner set by the caller).
  void appendEntry(const std::wstring& key, const ZcDbObjectId& id);

  // Whether the entries are owned hard (files write them with 360 instead of 350).
  bool isHardOwner() const { return m_hardOwner; }
  void setHardOwner(bool hard) {
    assertWriteEnabled();
    m_hardOwner = hard;
  }
  int mergeStyle() const { return m_mergeStyle; }
  void setMergeStyle(int style) {
    assertWriteEnabled();
    m_mergeStyle = style;
  }

  // 100 AcDbDictionary, 280 hard owner, 281 merge style, then 3 key and 350 (360) handle per entry.
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;
  void getOwnedIds(std::vector<ZcDbObjectId>& ids) const override;
  void translateIds(const ZcDbIdTranslator& xlate) override;

 private:
  int indexOf(const wchar_t* key) const;
  void reindex();

  std::vector<std::pair<std::wstring, ZcDbObjectId>> m_entries;
  std::unordered_map<std::wstring, size_t> m_index;  // upper-case key -> entry
  bool m_hardOwner = false;
  int m_mergeStyle = 1;
};

class ZcDbDictionaryIterator {
 public:
  explicit ZcDbDictionaryIterator(std::vector<std::pair<std::wstring, ZcDbObjectId>> entries);
  bool done() const { return m_pos >= m_entries.size(); }
  bool next();
  const wchar_t* name() const { return done() ? L"" : m_entries[m_pos].first.c_str(); }
  ZcDbObjectId objectId() const { return done() ? ZcDbObjectId() : m_entries[m_pos].second; }
  Zcad::ErrorStatus getObject(ZcDbObject*& obj, ZcDb::OpenMode mode) const;

 private:
  void skip();
  std::vector<std::pair<std::wstring, ZcDbObjectId>> m_entries;
  size_t m_pos = 0;
};
