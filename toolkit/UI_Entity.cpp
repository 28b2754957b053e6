// UI_Entity.cpp: the entity wrapper's operations, each opening what it needs and closing what it opened.
#include "toolkit/UI_Entity.h"

#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbCurve.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbEntityNames.h"
#include "host/db/ZcDbGroup.h"
#include "host/db/ZcDbPoint.h"
#include "host/db/ZcDbPolyline.h"
#include "toolkit/OpenedObject.h"
#include "toolkit/ReportFailure.h"
#include "toolkit/ToolkitStatus.h"

namespace {

// Appends a new entity to the model space of `db`; the null id (and the entity deleted) on failure.
ZcDbObjectId AppendToModelSpace(ZcDbDatabase* db, ZcDbEntity* copy) {
  ZcDbObjectId id;
  OpenedObject<ZcDbBlockTableRecord> space(db ? db->modelSpaceId() : ZcDbObjectId::kNull, ZcDb::kForWrite);
  // Ownership passes to the database only when the append succeeds. Before that the copy belongs
  // to this function, so both failures, no model space and a refused append, delete it, and the
  // caller must not touch its pointer again.
  if (!space || space->appendZcDbEntity(id, copy) != Zcad::eOk) {
    delete copy;
    return ZcDbObjectId::kNull;
  }
  copy->close();
  return id;
}

}  // namespace

// The pointer outlives the opening: it is kept as a closed pointer that names the entity, and each
// operation reopens it. A failed open leaves it null, which isEmpty reports.
UI_Entity::UI_Entity(const ZcDbObjectId& id) {
  OpenedObject<ZcDbEntity> opened(id, ZcDb::kForRead);
  entity = opened.get();
}

// The handle is turned into an entity name and then into an object id. If either step fails the
// constructor returns early and the wrapper stays empty.
UI_Entity::UI_Entity(const CString& handle) {
  ads_name name;
  ZcDbObjectId id;
  if (zcdbHandEnt(handle, name) != RTNORM || zcdbGetObjectId(id, name) != Zcad::eOk) return;
  OpenedObject<ZcDbEntity> opened(id, ZcDb::kForRead);
  entity = opened.get();
}

// Walks the entity's data list for pointers of code 330. Owners and other reactors carry that code
// too, so each one is tried as a group and the first that opens as one is taken; id is left
// unchanged when none does.
bool UI_Entity::getGroupId(ZcDbObjectId& id) const {
  if (!entity) return false;
  ads_name name;
  if (zcdbGetAdsName(name, entity->objectId()) != Zcad::eOk) return false;
  resbuf* data = zcdbEntGet(name);
  bool found = false;
  for (const resbuf* rb = data; rb && !found; rb = rb->rbnext) {
    if (rb->restype != 330) continue;
    ZcDbObjectId pointer;
    if (zcdbGetObjectId(pointer, rb->resval.rlname) != Zcad::eOk) continue;
    OpenedObject<ZcDbGroup> group(pointer, ZcDb::kForRead);
    if (group) id = pointer, found = true;
  }
  // The list is allocated by zcdbEntGet and has to be released here, which is why the loop ends
  // through its condition and not by returning.
  zcutRelRb(data);
  return found;
}

ZcDbGroup* UI_Entity::getGroup() const {
  ZcDbObjectId id;
  if (!getGroupId(id)) return nullptr;
  OpenedObject<ZcDbGroup> group(id, ZcDb::kForRead);
  return group.get();
}

// The local pointer only receives the result. Callers go on working through the entity member,
// which refers to the same object, and must pair a successful open with close.
int UI_Entity::open(ZcDb::OpenMode mode) {
  if (!entity) return ToolkitStatus::kNothingHeld;
  ZcDbEntity* opened = nullptr;
  Zcad::ErrorStatus es = zcdbOpenObject(opened, entity->objectId(), mode);
  return es;
}

int UI_Entity::close() { return entity ? entity->close() : ToolkitStatus::kNothingHeld; }

int UI_Entity::transformBy(const ZcGeMatrix3d& m) {
  if (!entity) return ToolkitStatus::kNothingHeld;
  OpenedObject<ZcDbEntity> e(entity, ZcDb::kForWrite);
  return e ? e->transformBy(m) : e.status();
}

CString UI_Entity::getHandle() const { return entity ? CString(entity->objectId().handle().text()) : CString(); }

int UI_Entity::erase() { return entity ? EraseObject(entity) : ToolkitStatus::kNothingHeld; }

int UI_Entity::setLayer(const wchar_t* layer) {
  if (!entity) return ToolkitStatus::kCannotOpen;
  OpenedObject<ZcDbEntity> e(entity, ZcDb::kForWrite);
  int es = e ? e->setLayer(layer) : e.status();
  ReportFailure(L"UI_Entity::setLayer", es);
  return es;
}

CString UI_Entity::getLayer() const {
  OpenedObject<ZcDbEntity> e(entity, ZcDb::kForRead);
  return e ? CString(e->layer()) : CString();
}

int UI_Entity::setColor(const ZcCmColor& color) {
  if (!entity) return ToolkitStatus::kNothingHeld;
  OpenedObject<ZcDbEntity> e(entity, ZcDb::kForWrite);
  return e ? e->setColor(color, /*doSubents=*/true) : e.status();
}

// The steps run in order and stop at the first failure, whose status is returned. Properties set
// before it stay changed: if the linetype is refused, colour and layer already match the other
// entity.
int UI_Entity::matchProperties(const ZcDbObjectId& other) {
  OpenedObject<ZcDbEntity> source(other, ZcDb::kForRead);
  if (!source || !entity) return ToolkitStatus::kNothingHeld;
  OpenedObject<ZcDbEntity> e(entity, ZcDb::kForWrite);
  if (!e) return e.status();
  Zcad::ErrorStatus es = e->setColor(source->color());
  if (es == Zcad::eOk) es = e->setLayer(source->layer().c_str());
  if (es == Zcad::eOk) es = e->setLinetype(source->linetype().c_str());
  if (es == Zcad::eOk) es = e->setLinetypeScale(source->linetypeScale());
  if (es == Zcad::eOk) es = e->setLineWeight(source->lineWeight());
  return es;
}

ZcDbObjectId UI_Entity::clone() const {
  OpenedObject<ZcDbEntity> e(entity, ZcDb::kForRead);
  if (!e) return ZcDbObjectId::kNull;
  ZcDbEntity* copy = ZcDbEntity::cast(e->clone());
  if (!copy) return ZcDbObjectId::kNull;
  ZcDbDatabase* db = e->database() ? e->database() : zcdbHostApplicationServices()->workingDatabase();
  // The defaults overwrite the colour, so the source's colour has to be set after them. Everything
  // needed from the source is read before it is closed, and only then is model space opened for
  // write.
  copy->setDatabaseDefaults(db);
  copy->setColor(e->color());
  e.close();
  return AppendToModelSpace(db, copy);
}

// The copy is made first and then reflected in place, so the source is never changed. Since copy
// is filled before the transformation, a failing status from that last step still leaves a valid
// id of an unmirrored copy in model space.
int UI_Entity::mirror(const ZcGePoint3d& a, const ZcGePoint3d& b, ZcDbObjectId& copy) const {
  copy = ZcDbObjectId::kNull;
  if (!entity) return ToolkitStatus::kCannotOpen;
  ZcDbObjectId made = clone();
  if (made.isNull()) return ToolkitStatus::kNoCopy;
  copy = made;
  return UI_Entity(made).transformBy(ZcGeMatrix3d::mirroringInLine(a, b));
}

int UI_Entity::highlight(bool on) {
  if (!entity) return ToolkitStatus::kNothingHeld;
  // An entity the caller already has open for write is used as it is and left open. Otherwise it
  // is opened here and closed again below, whatever highlighting answered.
  bool opened = !entity->isWriteEnabled();
  if (opened) {
    Zcad::ErrorStatus es = reopen(ZcDb::kForWrite);
    if (es != Zcad::eOk) return es;
  }
  Zcad::ErrorStatus es = on ? entity->highlight() : entity->unhighlight();
  if (opened) entity->close();
  return es;
}

int UI_Entity::intersectWith(const ZcDbObjectId& other, ZcDb::Intersect mode, ZcGePoint3dArray& points) const {
  if (!entity) return ToolkitStatus::kCannotOpen;
  OpenedObject<ZcDbEntity> e(entity, ZcDb::kForRead);
  if (!e) return e.status();
  OpenedObject<ZcDbEntity> arg(other, ZcDb::kForRead);
  if (!arg) return arg.status();
  return e->intersectWith(arg.get(), mode, points);
}

int UI_Entity::collectPoints(ZcGePoint3dArray& points) const {
  if (!entity) return ToolkitStatus::kNothingHeld;
  OpenedObject<ZcDbEntity> e(entity, ZcDb::kForRead);
  if (!e) return e.status();
  if (auto* point = ZcDbPoint::cast(e.get())) {
    points.append(point->position());
  } else if (auto* poly = ZcDbPolyline::cast(e.get())) {
    for (unsigned i = 0; i < poly->numVerts(); ++i) {
      ZcGePoint3d p;
      if (poly->getPointAt(i, p) == Zcad::eOk) points.append(p);
    }
  } else if (auto* curve = ZcDbCurve::cast(e.get())) {
    ZcGePoint3d start, end;
    if (curve->getStartPoint(start) == Zcad::eOk) points.append(start);
    if (curve->getEndPoint(end) == Zcad::eOk) points.append(end);
  }
  return Zcad::eOk;
}

int EraseObject(ZcDbObject* object) {
  OpenedObject<ZcDbObject> o(object, ZcDb::kForWrite);
  return o ? o->erase() : o.status();
}
