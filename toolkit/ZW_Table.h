// ZW_Table.h: one table entity of the drawing — created empty in model space or a record, then opened by
// its id for filling.
#pragma once

#include "host/db/ZcDbTable.h"

class ZW_Table {
 public:
  ZW_Table() = default;
  explicit ZW_Table(const ZcDbObjectId& id) : id(id) {}
  virtual ~ZW_Table() { Close(); }
  ZW_Table(const ZW_Table&) = delete;
  ZW_Table& operator=(const ZW_Table&) = delete;

  // Adds a new empty table (rows and columns as given) to `record` (null: model space) and keeps its id.
  virtual int Create(int rows, int columns, const ZcDbObjectId& record = ZcDbObjectId::kNull);
  // 600 for an invalid id, 34 when the entity is not a table; `table` is open until Close.
  virtual int Open(ZcDb::OpenMode mode);
  virtual void Close();

  ZcDbObjectId id;
  ZcDbTable* table = nullptr;
  int status = 0;
};
