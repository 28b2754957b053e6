// ZcDbBlockReference.cpp: block references — transform, attributes, explosion and file fields.
#include "host/db/ZcDbBlockReference.h"

#include <cmath>
#include <numbers>

#include "host/db/ZcDbAttribute.h"
#include "host/db/ZcDbAttributeDefinition.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/dxf/ZcDbDxfFiler.h"

// Places a block definition in the drawing: blockTransform() maps the block's entities to their
// place, and extents and explosion apply it to each usable entity of the block. Attributes are
// separate objects already held in drawing coordinates, so moving or transforming the reference
// must carry them along through forEachSubentity(). They wait in a pending list until the
// reference joins a database, and are then tracked by id.
ZCRX_DEFINE_MEMBERS(ZcDbBlockReference, ZcDbEntity, L"INSERT")

namespace {
constexpr double kDeg = 180.0 / std::numbers::pi;

// Gives null both for an invalid id and for an object that is no block, so callers need a single
// test.
const ZcDbBlockTableRecord* blockOf(const ZcDbObjectId& id) {
  return id.isValid() ? ZcDbBlockTableRecord::cast(ZcDbDatabase::objectOf(id)) : nullptr;
}
}  // namespace

Zcad::ErrorStatus ZcDbBlockReference::setBlockTableRecord(const ZcDbObjectId& block) {
  if (!blockOf(block)) return Zcad::eInvalidBlockName;
  assertWriteEnabled();
  m_block = block;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbBlockReference::setPosition(const ZcGePoint3d& p) {
  assertWriteEnabled();
  // The offset must be taken before m_position is overwritten. Moving from (1, 2, 0) to (4, 2, 0)
  // shifts each attribute by (3, 0, 0).
  ZcGeVector3d move = p - m_position;
  m_position = p;
  forEachSubentity([&](ZcDbEntity* a) { a->transformBy(ZcGeMatrix3d::translation(move)); });
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbBlockReference::setScaleFactors(const ZcGeScale3d& s) {
  // A zero factor would flatten the block and leave a transform that cannot be inverted. Negative
  // factors pass, since they express mirroring.
  if (s.sx == 0 || s.sy == 0 || s.sz == 0) return Zcad::eInvalidInput;
  assertWriteEnabled();
  m_scale = s;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbBlockReference::setRotation(double a) {
  assertWriteEnabled();
  m_rotation = a;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbBlockReference::setNormal(const ZcGeVector3d& n) {
  // A zero vector has no direction to normalise; other lengths are accepted and reduced to a unit
  // vector.
  if (n.isZeroLength()) return Zcad::eInvalidInput;
  assertWriteEnabled();
  m_normal = n.normal();
  return Zcad::eOk;
}

ZcGeMatrix3d ZcDbBlockReference::blockTransform() const {
  const ZcDbBlockTableRecord* b = blockOf(m_block);
  ZcGePoint3d origin = b ? b->origin() : ZcGePoint3d();
  ZcGeMatrix3d scale;
  scale(0, 0) = m_scale.sx;
  scale(1, 1) = m_scale.sy;
  scale(2, 2) = m_scale.sz;
  // Applied from right to left: the base point goes to zero, then scale, rotation and position
  // follow. With origin (1, 0, 0), scale 2, rotation 90 degrees and position (10, 0, 0), the block
  // point (3, 0, 0) becomes (2, 0, 0), (4, 0, 0), (0, 4, 0) and finally (10, 4, 0).
  return ZcGeMatrix3d::translation(m_position.asVector()) * ZcGeMatrix3d::rotation(m_rotation, {0, 0, 1}) * scale *
         ZcGeMatrix3d::translation(-origin.asVector());
}

ZcDbBlockReference::Pending::Pending(const Pending& other) { *this = other; }

ZcDbBlockReference::Pending& ZcDbBlockReference::Pending::operator=(const Pending& other) {
  if (this == &other) return *this;
  items.clear();
  // Each pending attribute is duplicated, as two references must never own the same object.
  for (const auto& a : other.items) items.emplace_back(static_cast<ZcDbAttribute*>(a->copyState()));
  return *this;
}

ZcDbBlockReference::Pending::Pending() = default;
ZcDbBlockReference::Pending::~Pending() = default;

ZcRxObject* ZcDbBlockReference::clone() const {
  auto* copy = static_cast<ZcDbBlockReference*>(ZcDbEntity::clone());
  // The copy must not list the source's attributes as its own; live ones are cloned into its
  // pending list and become resident when the copy is added to a database.
  copy->m_attributes.removeAll();
  for (const ZcDbObjectId& id : m_attributes) {
    if (!id.isValid() || id.isErased()) continue;
    copy->m_pending.items.emplace_back(static_cast<ZcDbAttribute*>(ZcDbDatabase::objectOf(id)->clone()));
  }
  return copy;
}

void ZcDbBlockReference::subAddedToDatabase() {
  for (auto& a : m_pending.items) {
    ZcDbObjectId id;
    // The database takes the attribute over, so the pending list has to let go of it first. It is
    // closed only after its owner is set.
    ZcDbAttribute* att = a.release();
    database()->addZcDbObject(id, att);
    att->setOwnerId(objectId());
    att->close();
    m_attributes.append(id);
  }
  m_pending.items.clear();
}

Zcad::ErrorStatus ZcDbBlockReference::appendAttribute(ZcDbObjectId& id, ZcDbAttribute* attribute) {
  id = ZcDbObjectId();
  if (!attribute) return Zcad::eNullObjectPointer;
  if (attribute->isDatabaseResident()) return Zcad::eAlreadyInDb;
  // A reference outside a database just keeps the attribute and returns eOk with a null id; it is
  // added later by subAddedToDatabase(). For a resident reference the attribute is left open, so
  // the caller closes it.
  if (!isDatabaseResident()) {
    m_pending.items.emplace_back(attribute);
    return Zcad::eOk;
  }
  assertWriteEnabled();
  Zcad::ErrorStatus es = database()->addZcDbObject(id, attribute);
  if (es != Zcad::eOk) return es;
  attribute->setOwnerId(objectId());
  m_attributes.append(id);
  return Zcad::eOk;
}

// The iterator is allocated with new, so the caller has to delete it.
ZcDbObjectIterator* ZcDbBlockReference::attributeIterator() const { return new ZcDbObjectIterator(m_attributes); }

void ZcDbBlockReference::forEachSubentity(const std::function<void(ZcDbEntity*)>& fn) {
  for (auto& a : m_pending.items) fn(a.get());
  for (const ZcDbObjectId& id : m_attributes) {
    if (!id.isValid()) continue;
    auto* a = static_cast<ZcDbEntity*>(ZcDbDatabase::objectOf(id));
    // Attributes may be closed while their owner changes: the change is recorded for undo all the same.
    database()->undoJournal().recordChange(id.stub());
    // An attribute the caller already had open for write stays open; only one opened here is
    // closed again.
    bool wasOpen = a->isWriteEnabled();
    if (!wasOpen) a->setOpenForWriteByDatabase();
    fn(a);
    if (!wasOpen) a->close();
  }
}

Zcad::ErrorStatus ZcDbBlockReference::getGeomExtents(ZcDbExtents& extents) const {
  const ZcDbBlockTableRecord* b = blockOf(m_block);
  if (!b) return Zcad::eInvalidBlockName;
  ZcGeMatrix3d xf = blockTransform();
  ZcDbExtents box;
  for (const ZcDbObjectId& id : b->entityIds()) {
    // Attribute definitions are templates for the attributes and are not drawn by the reference,
    // so they must not widen the box.
    if (!id.isValid() || id.isErased() || id.objectClass() == ZcDbAttributeDefinition::desc()) continue;
    // Blocks read from files may hold records that are no entities of ours: they add nothing.
    const ZcDbEntity* ent = ZcDbEntity::cast(ZcDbDatabase::objectOf(id));
    ZcDbExtents e;
    if (!ent || ent->getGeomExtents(e) != Zcad::eOk) continue;
    // Block entities are measured in block coordinates and need the transform; the attributes
    // below are already in place and are added as they stand.
    e.transformBy(xf);
    box.addExt(e);
  }
  for (const ZcDbObjectId& id : m_attributes) {
    ZcDbExtents e;
    const ZcDbEntity* ent = id.isValid() && !id.isErased() ? ZcDbEntity::cast(ZcDbDatabase::objectOf(id)) : nullptr;
    if (ent && ent->getGeomExtents(e) == Zcad::eOk)
      box.addExt(e);
  }
  // A block with nothing measurable still yields a valid box, shrunk to the insertion point.
  if (!box.isValid()) box.set(m_position, m_position);
  extents = box;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbBlockReference::transformBy(const ZcGeMatrix3d& m) {
  assertWriteEnabled();
  // The new rotation is the direction of the transformed x axis, so it has to be worked out from
  // the old m_rotation. Mirroring x to -x turns (1, 0) into (-1, 0), giving a rotation of pi; the
  // negative determinant then flips sy, and together they map (x, y) to (-x, y).
  ZcGeVector3d x = m.apply(ZcGeVector3d(std::cos(m_rotation), std::sin(m_rotation), 0));
  double s = m.scale();
  m_rotation = std::atan2(x.y, x.x);
  m_position.transformBy(m);
  m_scale = ZcGeScale3d(m_scale.sx * s, m_scale.sy * s, m_scale.sz * s);
  if (m.det() < 0) m_scale.sy = -m_scale.sy;  // a mirror flips the block across its x axis
  forEachSubentity([&](ZcDbEntity* a) { a->transformBy(m); });
  return Zcad::eOk;
}

// Appends transformed copies of the block's entities; the block and this reference are unchanged.
// An entity that cannot be copied is skipped and the result is still eOk, so the count may be
// below that of the block. Attributes are not among the copies.
Zcad::ErrorStatus ZcDbBlockReference::explode(ZcDbVoidPtrArray& entities) const {
  const ZcDbBlockTableRecord* b = blockOf(m_block);
  if (!b) return Zcad::eInvalidBlockName;
  ZcGeMatrix3d xf = blockTransform();
  for (const ZcDbObjectId& id : b->entityIds()) {
    if (!id.isValid() || id.isErased() || id.objectClass() == ZcDbAttributeDefinition::desc()) continue;
    ZcDbEntity* copy = nullptr;
    const ZcDbEntity* ent = ZcDbEntity::cast(ZcDbDatabase::objectOf(id));
    if (ent && ent->getTransformedCopy(xf, copy) == Zcad::eOk)
      entities.append(copy);
  }
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbBlockReference::getGripPoints(ZcGePoint3dArray& points) const {
  points.append(m_position);
  return Zcad::eOk;
}

void ZcDbBlockReference::subEntityIds(std::vector<ZcDbObjectId>& ids) const {
  for (const ZcDbObjectId& id : m_attributes)
    if (id.isValid() && !id.isErased()) ids.push_back(id);
}

bool ZcDbBlockReference::appendSubEntityFromFile(const ZcDbObjectId& id) {
  // Only exact attributes are taken; for anything else false tells the caller that the object was
  // not attached.
  if (id.objectClass() != ZcDbAttribute::desc()) return false;
  m_attributes.append(id);
  return true;
}

void ZcDbBlockReference::getOwnedIds(std::vector<ZcDbObjectId>& ids) const {
  ZcDbEntity::getOwnedIds(ids);
  // Erased attributes are listed too, whereas subEntityIds() gives live ones only.
  for (const ZcDbObjectId& id : m_attributes) ids.push_back(id);
}

void ZcDbBlockReference::getHardReferences(std::vector<ZcDbObjectId>& ids) const {
  if (!m_block.isNull()) ids.push_back(m_block);
}

void ZcDbBlockReference::translateIds(const ZcDbIdTranslator& xlate) {
  ZcDbEntity::translateIds(xlate);
  // The block id takes whatever the translator returns, even null, while attributes with a null
  // translation are dropped from the list.
  m_block = xlate(m_block);
  ZcDbObjectIdArray kept;
  for (const ZcDbObjectId& id : m_attributes) {
    ZcDbObjectId t = xlate(id);
    if (!t.isNull()) kept.append(t);
  }
  m_attributes = kept;
}

Zcad::ErrorStatus ZcDbBlockReference::dxfOutFields(ZcDbDxfFiler* f) const {
  ZcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDbBlockReference");
  std::vector<ZcDbObjectId> attrs;
  subEntityIds(attrs);
  // The flag announces that attributes follow, so it is written only when at least one live
  // attribute exists.
  if (!attrs.empty()) f->writeInt16(66, 1);
  const ZcDbBlockTableRecord* b = blockOf(m_block);
  f->writeString(2, b ? b->getName() : L"");
  f->writePoint3d(10, m_position);
  // Unit factors, zero rotation and the default normal are omitted; a reader starting from a new
  // reference keeps its defaults for them.
  if (m_scale.sx != 1.0) f->writeDouble(41, m_scale.sx);
  if (m_scale.sy != 1.0) f->writeDouble(42, m_scale.sy);
  if (m_scale.sz != 1.0) f->writeDouble(43, m_scale.sz);
  // Files hold degrees: pi/2 is written as 90, and reading divides by the same constant.
  if (m_rotation != 0.0) f->writeDouble(50, m_rotation * kDeg);
  if (m_normal != ZcGeVector3d(0, 0, 1)) f->writePoint3d(210, m_normal);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbBlockReference::dxfInFields(ZcDbDxfFiler* f) {
  ZcDbEntity::dxfInFields(f);
  f->atSubclassData("AcDbBlockReference");
  ZcDbDxfItem it;
  while (f->nextInSubclass(it)) {  // a table's own data follows in a subclass of its own
    switch (it.code) {
      case 2: {
        std::wstring name = f->asString(it);
        // The file names the block, so the id is looked up in the filer's database; without one
        // m_block keeps its value.
        if (f->database()) m_block = f->database()->blockId(name.c_str());
        break;
      }
      case 10: m_position = f->asPoint3d<ZcGePoint3d>(it); break;
      case 41: m_scale.sx = f->asDouble(it); break;
      case 42: m_scale.sy = f->asDouble(it); break;
      case 43: m_scale.sz = f->asDouble(it); break;
      case 50: m_rotation = f->asDouble(it) / kDeg; break;
      case 210: m_normal = f->asPoint3d<ZcGeVector3d>(it); break;
      default: break;
    }
  }
  return f->status();
}
