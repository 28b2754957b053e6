// TemplateDrawing.h: adding the entities of a template drawing to its model space.
#pragma once

#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"

// Appends the entity with the drawing's defaults; it is deleted when it cannot be added.
inline Zcad::ErrorStatus AppendToTemplate(ZcDbDatabase& db, ZcDbEntity* entity) {
  ZcDbBlockTableRecord* space = nullptr;
  Zcad::ErrorStatus es = zcdbOpenObject(space, db.modelSpaceId(), ZcDb::kForWrite);
  if (es != Zcad::eOk) {
    delete entity;
    return es;
  }
  entity->setDatabaseDefaults(&db);
  es = space->appendZcDbEntity(entity);
  if (es == Zcad::eOk) entity->close();
  else delete entity;
  space->close();
  return es;
}
