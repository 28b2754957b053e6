// ZcDbBlockTableRecord.h: block definitions — model space, paper space and named blocks with their origin
// and ordered entities — the block table, and the iterator over a block's entities.
#pragma once

#include "host/db/ZcDbSymbolTable.h"
#include "host/ge/ZcGePoint3d.h"

class ZcDbEntity;
class ZcDbBlockTableRecordIterator;

// Names of the two layout blocks every drawing has.
inline constexpr const wchar_t* ZCDB_MODEL_SPACE = L"*Model_Space";
inline constexpr const wchar_t* ZCDB_PAPER_SPACE = L"*Paper_Space";

class ZcDbBlockTableRecord : public ZcDbSymbolTableRecord {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbBlockTableRecord)

  // Block flags (group code 70).
  enum Flags { kAnonymous = 1, kHasAttributes = 2, kXref = 4 };

  // Adds the entity at the end (it becomes resident, owned by this block and stays open for write: close
  // it). eAlreadyInDb for an entity that is already resident.
  Zcad::ErrorStatus appendZcDbEntity(ZcDbObjectId& id, ZcDbEntity* entity);
  Zcad::ErrorStatus appendZcDbEntity(ZcDbEntity* entity) {
    ZcDbObjectId id;
    return appendZcDbEntity(id, entity);
  }
  // File reading and cloning: an entity already resident joins the block (owner set here).
  void appendEntityId(const ZcDbObjectId& id);
  void appendEntityFromFile(const ZcDbObjectId& id) { appendEntityId(id); }
  // The layout object of a layout block (340 in files).
  ZcDbObjectId layoutId() const { return m_layout; }
  void setLayoutId(const ZcDbObjectId& id) { m_layout = id; }
  // The block's entities in order, erased ones included.
  const ZcDbObjectIdArray& entityIds() const { return m_entities; }
  Zcad::ErrorStatus newIterator(ZcDbBlockTableRecordIterator*& it, bool atStart = true, bool skipErased = true) const;

  ZcGePoint3d origin() const { return m_origin; }
  void setOrigin(const ZcGePoint3d& p) {
    assertWriteEnabled();
    m_origin = p;
  }
  const wchar_t* comments() const { return m_comments.c_str(); }
  void setComments(const wchar_t* text) {
    assertWriteEnabled();
    m_comments = text ? text : L"";
  }
  const wchar_t* pathName() const { return m_path.c_str(); }
  void setPathName(const wchar_t* path) {
    assertWriteEnabled();
    m_path = path ? path : L"";
  }
  bool isLayout() const;
  bool isAnonymous() const { return (m_flags & kAnonymous) != 0; }
  // Whether any non-erased entity is an attribute definition.
  bool hasAttributeDefinitions() const;

  // Handles of the block's begin and end records in drawing files (BLOCK, ENDBLK); kept so files keep them.
  ZcDbHandle blockBeginHandle() const { return m_beginHandle; }
  ZcDbHandle blockEndHandle() const { return m_endHandle; }
  void setBlockBeginHandle(const ZcDbHandle& h) { m_beginHandle = h; }
  void setBlockEndHandle(const ZcDbHandle& h) { m_endHandle = h; }

  // 100 AcDbBlockTableRecord, 2 name, 70 flags (origin, comments and the path go in the BLOCK record).
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;
  void getOwnedIds(std::vector<ZcDbObjectId>& ids) const override;
  void translateIds(const ZcDbIdTranslator& xlate) override;

 private:
  ZcDbObjectIdArray m_entities;
  ZcGePoint3d m_origin;
  std::wstring m_comments;
  std::wstring m_path;
  ZcDbHandle m_beginHandle, m_endHandle;
  ZcDbObjectId m_layout;
};

ZCDB_DECLARE_SYMBOL_TABLE(ZcDbBlockTable, ZcDbBlockTableRecord, L"BLOCK_RECORD")

// Walks the entities a block had when the iterator was made.
class ZcDbBlockTableRecordIterator {
 public:
  ZcDbBlockTableRecordIterator(const ZcDbObjectIdArray& ids, bool skipErased) : m_ids(ids), m_skip(skipErased) {
    skip();
  }
  void start() {
    m_pos = 0;
    skip();
  }
  bool done() const { return m_pos >= m_ids.length(); }
  void step() {
    ++m_pos;
    skip();
  }
  Zcad::ErrorStatus getEntityId(ZcDbObjectId& id) const {
    if (done()) return Zcad::eInvalidIndex;
    id = m_ids[m_pos];
    return Zcad::eOk;
  }
  Zcad::ErrorStatus getEntity(ZcDbEntity*& ent, ZcDb::OpenMode mode, bool openErased = false) const;

 private:
  void skip() {
    while (m_skip && m_pos < m_ids.length() && m_ids[m_pos].isErased()) ++m_pos;
  }
  ZcDbObjectIdArray m_ids;
  bool m_skip;
  int m_pos = 0;
};
