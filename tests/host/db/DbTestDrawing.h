// DbTestDrawing.h: a small drawing for database tests — a database made the working one, and helpers
// that add entities to model space and read objects without the open protocol.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbEntity.h"

class DbTestDrawing : public ::testing::Test {
 protected:
  DbTestDrawing() : db(std::make_unique<ZcDbDatabase>()) {
    zcdbHostApplicationServices()->setWorkingDatabase(db.get());
  }
  ~DbTestDrawing() override { zcdbHostApplicationServices()->setWorkingDatabase(nullptr); }

  // Appends to the model space of `into` (the drawing by default) and closes the entity.
  static ZcDbObjectId add(ZcDbEntity* ent, ZcDbDatabase* into) {
    ZcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(zcdbOpenObject(ms, into->modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
    ZcDbObjectId id;
    EXPECT_EQ(ms->appendZcDbEntity(id, ent), Zcad::eOk);
    ent->close();
    ms->close();
    return id;
  }
  ZcDbObjectId add(ZcDbEntity* ent) { return add(ent, db.get()); }

  template <class T>
  static const T* peek(const ZcDbObjectId& id) {
    return T::cast(ZcDbDatabase::objectOf(id));
  }

  std::unique_ptr<ZcDbDatabase> db;
};
