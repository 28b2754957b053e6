// ZcDbEntity.cpp: common entity properties, database defaults and the default geometric operations.
#include "host/db/ZcDbEntity.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>

#include "host/db/ZcDbCurve.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbLayerTableRecord.h"
#include "host/db/dxf/ZcDbDxfFiler.h"

// Implements what entities share. The property setters check their argument, then pass a small
// function to change(), which applies it to the entity and, if asked, to its sub-entities.
// Geometric operations answer eNotApplicable until a kind overrides them, except that
// intersections are computed for curves and for whatever explodes into curves. The file output
// leaves out most properties that have their default value, and the reader accepts the common
// items with or without a subclass marker.
ZCRX_DEFINE_MEMBERS(ZcDbEntity, ZcDbObject, L"")

template <class F>
Zcad::ErrorStatus ZcDbEntity::change(bool doSubents, F&& apply) {
  // Write access is asserted for this entity alone; sub-entities get the value assigned directly.
  // Setters validate before calling, so a refused value changes nothing.
  assertWriteEnabled();
  apply(this);
  if (doSubents) forEachSubentity([&](ZcDbEntity* sub) { apply(sub); });
  return Zcad::eOk;
}

ZcDbObjectId ZcDbEntity::layerId() const {
  ZcDbDatabase* db = database();
  // The entity stores the layer's name, not its id, so the record is looked up on each call.
  return db ? db->layerId(m_layer.c_str()) : ZcDbObjectId();
}

Zcad::ErrorStatus ZcDbEntity::setLayer(const wchar_t* name, bool doSubents) {
  if (!name || !*name) return Zcad::eInvalidLayer;
  if (ZcDbDatabase* db = database())
    if (db->layerId(name).isNull()) return Zcad::eInvalidLayer;
  // The copy keeps the text good even if the argument points into a string that is being replaced.
  std::wstring n = name;
  return change(doSubents, [&](ZcDbEntity* e) { e->m_layer = n; });
}

Zcad::ErrorStatus ZcDbEntity::setLayer(const ZcDbObjectId& layer, bool doSubents) {
  // The class is compared before the cast below relies on it. Only the record's name is passed on,
  // so a layer of another database stands for the one of the same name here.
  if (!layer.isValid() || layer.objectClass() != ZcDbLayerTableRecord::desc()) return Zcad::eInvalidLayer;
  const auto* rec = static_cast<const ZcDbLayerTableRecord*>(ZcDbDatabase::objectOf(layer));
  return setLayer(rec->getName(), doSubents);
}

Zcad::ErrorStatus ZcDbEntity::setColor(const ZcCmColor& color, bool doSubents) {
  return change(doSubents, [&](ZcDbEntity* e) { e->m_color = color; });
}

Zcad::ErrorStatus ZcDbEntity::setColorIndex(uint16_t index, bool doSubents) {
  if (index > 256) return Zcad::eOutOfRange;
  return setColor(ZcCmColor::fromIndex(index), doSubents);
}

Zcad::ErrorStatus ZcDbEntity::setLinetype(const wchar_t* name, bool doSubents) {
  if (!name || !*name) return Zcad::eInvalidInput;
  std::wstring n = name;
  return change(doSubents, [&](ZcDbEntity* e) { e->m_linetype = n; });
}

Zcad::ErrorStatus ZcDbEntity::setLinetypeScale(double scale, bool doSubents) {
  // Written as a negation so that NaN is refused too; scale <= 0 would let it through.
  if (!(scale > 0)) return Zcad::eOutOfRange;
  return change(doSubents, [&](ZcDbEntity* e) { e->m_ltscale = scale; });
}

Zcad::ErrorStatus ZcDbEntity::setLineWeight(ZcDb::LineWeight w, bool doSubents) {
  return change(doSubents, [&](ZcDbEntity* e) { e->m_lineweight = w; });
}

Zcad::ErrorStatus ZcDbEntity::setVisibility(ZcDb::Visibility v, bool doSubents) {
  return change(doSubents, [&](ZcDbEntity* e) { e->m_visibility = v; });
}

Zcad::ErrorStatus ZcDbEntity::highlight() const {
  // The flag is mutable, so no write access is needed.
  m_highlighted = true;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbEntity::unhighlight() const {
  m_highlighted = false;
  return Zcad::eOk;
}

void ZcDbEntity::setDatabaseDefaults(ZcDbDatabase* db) {
  // The given database comes first, then the entity's own, then the working one. With none of them
  // the entity stays as it is.
  if (!db) db = database();
  if (!db) db = zcdbHostApplicationServices()->workingDatabase();
  if (!db) return;
  assertWriteEnabled();
  if (db->clayer().isValid())
    m_layer = static_cast<const ZcDbLayerTableRecord*>(ZcDbDatabase::objectOf(db->clayer()))->getName();
  m_color = db->cecolor();
  m_linetype = db->celtype();
  m_ltscale = db->celtscale();
  m_lineweight = db->celweight();
  // Runs last, when the common values are already in place for the subclass.
  subSetDatabaseDefaults(db);
}

Zcad::ErrorStatus ZcDbEntity::setPropertiesFrom(const ZcDbEntity* other, bool doSubents) {
  if (!other) return Zcad::eNullEntityPointer;
  // Sub-entities get the values of the other entity itself, not those of its sub-entities.
  return change(doSubents, [&](ZcDbEntity* e) {
    e->m_layer = other->m_layer;
    e->m_color = other->m_color;
    e->m_linetype = other->m_linetype;
    e->m_ltscale = other->m_ltscale;
    e->m_lineweight = other->m_lineweight;
    e->m_visibility = other->m_visibility;
  });
}

Zcad::ErrorStatus ZcDbEntity::getGeomExtents(ZcDbExtents&) const { return Zcad::eNotApplicable; }
Zcad::ErrorStatus ZcDbEntity::transformBy(const ZcGeMatrix3d&) { return Zcad::eNotApplicable; }

Zcad::ErrorStatus ZcDbEntity::getTransformedCopy(const ZcGeMatrix3d& m, ZcDbEntity*& copy) const {
  copy = nullptr;
  // The pointer frees the clone if the transformation fails; the caller then gets null and the
  // error.
  std::unique_ptr<ZcDbEntity> c(static_cast<ZcDbEntity*>(clone()));
  Zcad::ErrorStatus es = c->transformBy(m);
  if (es != Zcad::eOk) return es;
  copy = c.release();
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbEntity::intersectWith(const ZcDbEntity* other, ZcDb::Intersect mode,
                                            ZcGePoint3dArray& points) const {
  const ZcDbCurve* a = ZcDbCurve::cast(this);
  const ZcDbCurve* b = ZcDbCurve::cast(other);
  if (!other) return Zcad::eNullEntityPointer;
  if (!a || !b) {
    // Entities made of others (references, regions, tables) meet what their parts meet; extending applies to
    // curves only.
    const ZcDbEntity* composite = a ? other : this;
    // A curve is kept whole and the other entity is exploded. If neither is a curve, this one is
    // exploded first, and the calls for its curve parts then explode the other.
    const ZcDbEntity* partner = a ? this : other;
    ZcDbVoidPtrArray parts;
    Zcad::ErrorStatus es = composite->explode(parts);
    if (es != Zcad::eOk) return es;
    for (void* p : parts) {
      // The parts belong to the caller of explode, so each is freed at the end of its turn.
      std::unique_ptr<ZcDbEntity> part(static_cast<ZcDbEntity*>(p));
      if (ZcDbCurve::cast(part.get()) || ZcDbCurve::cast(partner)) {
        // Extension is kept only for the side that is not exploded. With this a curve, kExtendBoth
        // becomes kExtendThis and kExtendArg becomes kOnBothOperands. With two composites,
        // kExtendBoth first becomes kExtendArg, then kOnBothOperands in the nested call.
        ZcDb::Intersect m = a ? (mode == ZcDb::kExtendBoth || mode == ZcDb::kExtendThis ? ZcDb::kExtendThis
                                                                                        : ZcDb::kOnBothOperands)
                              : (mode == ZcDb::kExtendBoth || mode == ZcDb::kExtendArg ? ZcDb::kExtendArg
                                                                                       : ZcDb::kOnBothOperands);
        // The order of the operands is preserved so that "this" and "arg" in the mode keep their
        // meaning. The status of a single pair is not passed on; a part that fails just adds no
        // points.
        if (a) partner->intersectWith(part.get(), m, points);
        else part->intersectWith(partner, m, points);
      }
    }
    return Zcad::eOk;
  }
  std::vector<ZcGePoint3d> found;
  // The cast relies on both enums numbering their modes alike. Points are collected apart, so a
  // failure appends nothing.
  Zcad::ErrorStatus es = a->geCurve().intersectWith(b->geCurve(), static_cast<ZcGe::Intersect>(mode), found);
  if (es != Zcad::eOk) return es;
  for (const ZcGePoint3d& p : found) points.append(p);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbEntity::explode(ZcDbVoidPtrArray&) const { return Zcad::eNotApplicable; }
Zcad::ErrorStatus ZcDbEntity::getGripPoints(ZcGePoint3dArray&) const { return Zcad::eNotApplicable; }

Zcad::ErrorStatus ZcDbEntity::dxfOutFields(ZcDbDxfFiler* f) const {
  f->writeString(100, L"AcDbEntity");
  f->writeString(8, m_layer);
  if (m_linetype != L"ByLayer") f->writeString(6, m_linetype);
  // A true colour gets its index written as well, ahead of code 420, so reading in the same order
  // applies the RGB value last.
  if (!m_color.isByLayer() || m_color.isByColor()) f->writeInt16(62, m_color.colorIndex());
  if (m_color.isByColor()) f->writeInt32(420, static_cast<int32_t>(m_color.rgb()));
  if (m_lineweight != ZcDb::kLnWtByLayer) f->writeInt16(370, m_lineweight);
  if (m_ltscale != 1.0) f->writeDouble(48, m_ltscale);
  if (m_visibility == ZcDb::kInvisible) f->writeInt16(60, 1);
  return Zcad::eOk;
}

bool ZcDbEntity::readCommonItem(ZcDbDxfFiler* f, const ZcDbDxfItem& it) {
  switch (it.code) {
    case 8: m_layer = f->asString(it); break;
    case 6: m_linetype = f->asString(it); break;
    // The sign is dropped and the index capped: -7 gives 7, and 300 gives 256, by layer.
    case 62: m_color.setColorIndex(static_cast<uint16_t>(std::abs(f->asInt16(it)) > 256 ? 256 : std::abs(f->asInt16(it)))); break;
    case 420: {
      uint32_t rgb = static_cast<uint32_t>(f->asInt32(it));
      // The value is packed as 0xRRGGBB: 0xFF8000 gives red 255, green 128, blue 0.
      m_color.setRGB(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
      break;
    }
    case 370: m_lineweight = f->asLineWeight(it, ZcDb::kLnWtByLayer); break;
    case 48: m_ltscale = f->asDouble(it); break;
    case 60: m_visibility = f->asInt16(it) ? ZcDb::kInvisible : ZcDb::kVisible; break;
    default: return false;
  }
  return true;
}

Zcad::ErrorStatus ZcDbEntity::dxfInFields(ZcDbDxfFiler* f) {
  ZcDbDxfItem it;
  if (!f->atSubclassData("AcDbEntity")) {
    // Files without subclass markers put the common items before the geometry.
    static constexpr int kCommon[] = {8, 6, 62, 420, 370, 48, 60};
    // Peeks before taking, because the first item that is not common belongs to the subclass and
    // must still be there for it.
    while (const ZcDbDxfItem* next = f->peek()) {
      if (std::find(std::begin(kCommon), std::end(kCommon), next->code) == std::end(kCommon)) break;
      f->next(it);
      readCommonItem(f, it);
    }
    return f->status();
  }
  while (f->nextInSubclass(it)) readCommonItem(f, it);
  return f->status();
}
