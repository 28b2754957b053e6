// ZW_Table.cpp: creating and opening table entities.
#include "toolkit/ZW_Table.h"

#include "host/db/ZcDbDatabase.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/ZWDrawer.h"

namespace {
// Creates a table entity or opens an existing one by id. Create leaves the table closed and keeps
// only its id, so filling it takes Open, then Close.
constexpr int kNotATable = 34;
}

int ZW_Table::Create(int rows, int columns, const ZcDbObjectId& record) {
  Close();
  auto* t = new ZcDbTable;
  t->setDatabaseDefaults(zcdbHostApplicationServices()->workingDatabase());
  t->setNumRows(rows);
  t->setNumColumns(columns);
  // Add has closed or deleted the entity by now, so `t` is not kept in `table`.
  return status = ZWDrawer::Add(t, id, record);
}

int ZW_Table::Open(ZcDb::OpenMode mode) {
  Close();
  if (!id.isValid()) return status = ToolkitStatus::kInvalidId;
  ZcDbEntity* entity = nullptr;
  if ((status = zcdbOpenObject(entity, id, mode)) != 0) return status;
  table = ZcDbTable::cast(entity);
  if (!table) {
    // Nothing else would close an entity of another type, as Close only knows `table`.
    entity->close();
    return status = kNotATable;
  }
  return status = 0;
}

void ZW_Table::Close() {
  if (table) table->close();
  table = nullptr;
}
