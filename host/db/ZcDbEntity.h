// ZcDbEntity.h: the base of drawing entities — common properties (layer, colour, linetype, linetype
// scale, lineweight, visibility, highlight), database defaults, and the geometric operations every kind has.
#pragma once

#include <string>

#include "host/db/ZcArray.h"
#include "host/db/ZcCmColor.h"
#include "host/db/ZcDbExtents.h"
#include "host/db/ZcDbName.h"
#include "host/db/ZcDbObject.h"
#include "host/ge/ZcGeMatrix3d.h"
#include "host/ge/ZcGePoint3d.h"

typedef ZcArray<ZcGePoint3d> ZcGePoint3dArray;

class ZcDbEntity : public ZcDbObject {
 public:
  static ZcRxClass* desc();
  ZcRxClass* isA() const override { return desc(); }
  static ZcDbEntity* cast(const ZcRxObject* obj) {
    return obj && obj->isKindOf(desc()) ? static_cast<ZcDbEntity*>(const_cast<ZcRxObject*>(obj)) : nullptr;
  }

  // ---- properties
  ZcDbObjectId blockId() const { return ownerId(); }
  std::wstring layer() const { return m_layer; }
  // The layer's record in the entity's database (null when not resident or the layer is missing).
  ZcDbObjectId layerId() const;
  // eInvalidLayer when the entity is resident and its database has no such layer.
  Zcad::ErrorStatus setLayer(const wchar_t* name, bool doSubents = true);
  Zcad::ErrorStatus setLayer(const ZcDbObjectId& layer, bool doSubents = true);
  ZcCmColor color() const { return m_color; }
  uint16_t colorIndex() const { return m_color.colorIndex(); }
  Zcad::ErrorStatus setColor(const ZcCmColor& color, bool doSubents = true);
  // 0 by block, 256 by layer, 1-255; eOutOfRange otherwise.
  Zcad::ErrorStatus setColorIndex(uint16_t index, bool doSubents = true);
  std::wstring linetype() const { return m_linetype; }
  Zcad::ErrorStatus setLinetype(const wchar_t* name, bool doSubents = true);
  double linetypeScale() const { return m_ltscale; }
  Zcad::ErrorStatus setLinetypeScale(double scale, bool doSubents = true);
  ZcDb::LineWeight lineWeight() const { return m_lineweight; }
  Zcad::ErrorStatus setLineWeight(ZcDb::LineWeight w, bool doSubents = true);
  ZcDb::Visibility visibility() const { return m_visibility; }
  Zcad::ErrorStatus setVisibility(ZcDb::Visibility v, bool doSubents = true);
  // Highlighting is display state: it is not stored, journaled or written.
  Zcad::ErrorStatus highlight() const;
  Zcad::ErrorStatus unhighlight() const;
  bool isHighlighted() const { return m_highlighted; }
  // Layer, colour, linetype, linetype scale and lineweight from the database's current values.
  void setDatabaseDefaults(ZcDbDatabase* db = nullptr);
  // Colour, layer, linetype, linetype scale, lineweight and visibility of another entity.
  Zcad::ErrorStatus setPropertiesFrom(const ZcDbEntity* other, bool doSubents = true);

  // ---- geometry
  virtual Zcad::ErrorStatus getGeomExtents(ZcDbExtents& extents) const;
  // A box about the entity as cheaply as it can tell, for culling and small pictures: its extents, or a
  // looser box where those cost work (a spline's control polygon; its fit points before it is interpolated).
  virtual Zcad::ErrorStatus getRoughExtents(ZcDbExtents& extents) const { return getGeomExtents(extents); }
  virtual Zcad::ErrorStatus transformBy(const ZcGeMatrix3d& m);
  // A transformed copy outside the database (the caller owns it).
  virtual Zcad::ErrorStatus getTransformedCopy(const ZcGeMatrix3d& m, ZcDbEntity*& copy) const;
  // Points where this entity meets `other`, appended to `points`.
  virtual Zcad::ErrorStatus intersectWith(const ZcDbEntity* other, ZcDb::Intersect mode,
                                          ZcGePoint3dArray& points) const;
  // Simpler entities that make up this one (new, not resident; the caller owns them). eNotApplicable for
  // kinds without an explosion.
  virtual Zcad::ErrorStatus explode(ZcDbVoidPtrArray& entities) const;
  // Characteristic points: grip points as the host shows them.
  virtual Zcad::ErrorStatus getGripPoints(ZcGePoint3dArray& points) const;

  // 100 AcDbEntity, 8 layer, 6 linetype, 62 colour, 420 true colour, 370 lineweight, 48 linetype scale,
  // 60 invisibility (subclasses write theirs after).
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

  // Sub-entities written right after the entity in files (attributes of a reference), in order.
  virtual void subEntityIds(std::vector<ZcDbObjectId>&) const {}
  // File reading: a sub-entity just read (resident, owner = this) joins its owner; false when this kind
  // takes none.
  virtual bool appendSubEntityFromFile(const ZcDbObjectId&) { return false; }
  // Entities with sub-entities (attributes, vertices) pass property changes on.
  virtual void forEachSubentity(const std::function<void(ZcDbEntity*)>&) {}

 protected:
  // Reads one item of the common data; false when the code is not one of them.
  bool readCommonItem(ZcDbDxfFiler* f, const struct ZcDbDxfItem& item);

 private:
  template <class F>
  Zcad::ErrorStatus change(bool doSubents, F&& apply);

  ZcDbName m_layer = L"0";
  ZcCmColor m_color;
  ZcDbName m_linetype = L"ByLayer";
  double m_ltscale = 1.0;
  ZcDb::LineWeight m_lineweight = ZcDb::kLnWtByLayer;
  ZcDb::Visibility m_visibility = ZcDb::kVisible;
  mutable bool m_highlighted = false;
};

// Opens an entity (eNotThatKindOfClass for other objects).
inline Zcad::ErrorStatus zcdbOpenZcDbEntity(ZcDbEntity*& ent, const ZcDbObjectId& id, ZcDb::OpenMode mode,
                                            bool openErased = false) {
  return zcdbOpenObject(ent, id, mode, openErased);
}
