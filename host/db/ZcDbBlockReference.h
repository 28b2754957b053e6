// ZcDbBlockReference.h: block references (inserts) — the block, position, scale, rotation and normal, with
// their attributes in order.
#pragma once

#include <memory>
#include <vector>

#include "host/db/ZcDbEntity.h"
#include "host/db/ZcGeScale3d.h"

class ZcDbAttribute;
class ZcDbObjectIterator;

class ZcDbBlockReference : public ZcDbEntity {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbBlockReference)
  ZcDbBlockReference() = default;
  ZcDbBlockReference(const ZcGePoint3d& position, const ZcDbObjectId& block) : m_position(position), m_block(block) {}

  ZcDbObjectId blockTableRecord() const { return m_block; }
  Zcad::ErrorStatus setBlockTableRecord(const ZcDbObjectId& block);
  ZcGePoint3d position() const { return m_position; }
  Zcad::ErrorStatus setPosition(const ZcGePoint3d& p);
  ZcGeScale3d scaleFactors() const { return m_scale; }
  Zcad::ErrorStatus setScaleFactors(const ZcGeScale3d& s);
  double rotation() const { return m_rotation; }
  Zcad::ErrorStatus setRotation(double a);
  ZcGeVector3d normal() const { return m_normal; }
  Zcad::ErrorStatus setNormal(const ZcGeVector3d& n);
  // From block coordinates (origin of the block at the position) to world coordinates.
  ZcGeMatrix3d blockTransform() const;

  // Adds an attribute, owned by the reference. For a resident reference the attribute becomes resident and
  // stays open for write (close it); a reference not yet in a database keeps it until it is added.
  Zcad::ErrorStatus appendAttribute(ZcDbObjectId& id, ZcDbAttribute* attribute);
  Zcad::ErrorStatus appendAttribute(ZcDbAttribute* attribute) {
    ZcDbObjectId id;
    return appendAttribute(id, attribute);
  }
  // The attributes in order (the caller deletes the iterator).
  ZcDbObjectIterator* attributeIterator() const;
  const ZcDbObjectIdArray& attributeIds() const { return m_attributes; }
  // Attributes kept by a reference that is not resident yet (a clone's copies), in order.
  int numPendingAttributes() const { return static_cast<int>(m_pending.items.size()); }
  const ZcDbAttribute* pendingAttribute(int i) const { return m_pending.items[size_t(i)].get(); }

  // A copy outside the database: its attributes are copies too, added with it.
  ZcRxObject* clone() const override;
  void subAddedToDatabase() override;

  Zcad::ErrorStatus getGeomExtents(ZcDbExtents& extents) const override;
  Zcad::ErrorStatus transformBy(const ZcGeMatrix3d& m) override;
  // Transformed copies of the block's entities (attribute definitions left out).
  Zcad::ErrorStatus explode(ZcDbVoidPtrArray& entities) const override;
  Zcad::ErrorStatus getGripPoints(ZcGePoint3dArray& points) const override;
  void subEntityIds(std::vector<ZcDbObjectId>& ids) const override;
  bool appendSubEntityFromFile(const ZcDbObjectId& id) override;
  void forEachSubentity(const std::function<void(ZcDbEntity*)>& fn) override;
  void getOwnedIds(std::vector<ZcDbObjectId>& ids) const override;
  void getHardReferences(std::vector<ZcDbObjectId>& ids) const override;
  void translateIds(const ZcDbIdTranslator& xlate) override;
  // 100 AcDbBlockReference, 66 1 (with attributes), 2 block name, 10 position, 41/42/43 scale, 50 rotation
  // (degrees), 210 normal.
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 private:
  ZcGePoint3d m_position;
  ZcDbObjectId m_block;
  ZcGeScale3d m_scale;
  double m_rotation = 0.0;
  ZcGeVector3d m_normal{0, 0, 1};
  ZcDbObjectIdArray m_attributes;
  // Owned attributes of a reference outside any database; copies copy them.
  struct Pending {
    std::vector<std::unique_ptr<ZcDbAttribute>> items;
    Pending();
    Pending(const Pending& other);
    Pending& operator=(const Pending& other);
    ~Pending();
  } m_pending;
};

// Walks a list of objects (attributes of a reference), skipping erased ones.
class ZcDbObjectIterator {
 public:
  explicit ZcDbObjectIterator(const ZcDbObjectIdArray& ids) : m_ids(ids) { skip(); }
  void start() {
    m_pos = 0;
    skip();
  }
  bool done() const { return m_pos >= m_ids.length(); }
  void step() {
    ++m_pos;
    skip();
  }
  ZcDbObjectId objectId() const { return done() ? ZcDbObjectId() : m_ids[m_pos]; }
  Zcad::ErrorStatus entity(ZcDbEntity*& ent, ZcDb::OpenMode mode) const {
    ent = nullptr;
    return done() ? Zcad::eInvalidIndex : zcdbOpenObject(ent, m_ids[m_pos], mode);
  }

 private:
  void skip() {
    while (m_pos < m_ids.length() && m_ids[m_pos].isErased()) ++m_pos;
  }
  ZcDbObjectIdArray m_ids;
  int m_pos = 0;
};
