// ZcDbDxfBasics.cpp: the tables and records every drawing has, made for a file that lacks them (older
// releases have no block records; a file may hold nothing but entities).
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDictionary.h"
#include "host/db/ZcDbLayerTableRecord.h"
#include "host/db/ZcDbSymbolTables.h"
#include "host/db/ZcDbTextStyleTableRecord.h"
#include "host/db/dxf/ZcDbDxfSections.h"

namespace {

// Completes a drawing with the tables, records and dictionaries that the rest of the code counts
// on. ensureTable returns the current table if it really is of the wanted class, and otherwise
// adds a new one and registers it with the database. The id it returns goes to ensureRecord, so a
// table has to be ensured before its records. What is already there is kept, so a complete drawing
// gains nothing.
template <class Table>
ZcDbObjectId ensureTable(ZcDbDatabase& db, const ZcDbObjectId& current) {
  if (current.isValid() && Table::cast(zcdbDxfObjectOf(current))) return current;
  auto* table = new Table;
  ZcDbObjectId id;
  db.addZcDbObject(id, table);
  table->close();
  db.setSymbolTable(id);
  return id;
}

// Adds a record named `name` to the table unless one is there.
template <class Table, class Record>
void ensureRecord(const ZcDbObjectId& tableId, const wchar_t* name) {
  Table* table = nullptr;
  if (zcdbOpenObject(table, tableId, ZcDb::kForWrite) != Zcad::eOk) return;
  if (!table->has(name)) {
    auto* rec = new Record;
    rec->setName(name);
    // On success the table holds the record and it only needs closing; on failure it still belongs
    // to this function and is deleted.
    if (table->add(rec) == Zcad::eOk)
      rec->close();
    else
      delete rec;
  }
  table->close();
}

}  // namespace

void zcdbDxfEnsureSpaces(ZcDbDatabase& db) {
  ZcDbObjectId blocks = ensureTable<ZcDbBlockTable>(db, db.blockTableId());
  ensureRecord<ZcDbBlockTable, ZcDbBlockTableRecord>(blocks, ZCDB_MODEL_SPACE);
  ensureRecord<ZcDbBlockTable, ZcDbBlockTableRecord>(blocks, ZCDB_PAPER_SPACE);
}

void zcdbDxfEnsureDrawingBasics(ZcDbDatabase& db) {
  zcdbDxfEnsureSpaces(db);
  ZcDbObjectId layers = ensureTable<ZcDbLayerTable>(db, db.layerTableId());
  ensureRecord<ZcDbLayerTable, ZcDbLayerTableRecord>(layers, L"0");
  ZcDbObjectId linetypes = ensureTable<ZcDbLinetypeTable>(db, db.linetypeTableId());
  for (const wchar_t* name : {L"ByBlock", L"ByLayer", L"Continuous"})
    ensureRecord<ZcDbLinetypeTable, ZcDbLinetypeTableRecord>(linetypes, name);
  ZcDbObjectId styles = ensureTable<ZcDbTextStyleTable>(db, db.textStyleTableId());
  ensureRecord<ZcDbTextStyleTable, ZcDbTextStyleTableRecord>(styles, L"Standard");
  // No view has to exist, so this table may stay empty.
  ensureTable<ZcDbViewTable>(db, db.viewTableId());
  ZcDbObjectId apps = ensureTable<ZcDbRegAppTable>(db, db.regAppTableId());
  ensureRecord<ZcDbRegAppTable, ZcDbRegAppTableRecord>(apps, L"ACAD");
  ZcDbObjectId dims = ensureTable<ZcDbDimStyleTable>(db, db.dimStyleTableId());
  ensureRecord<ZcDbDimStyleTable, ZcDbDimStyleTableRecord>(dims, L"Standard");

  if (!db.namedObjectsDictionaryId().isValid()) {
    auto* root = new ZcDbDictionary;
    ZcDbObjectId id;
    db.addZcDbObject(id, root);
    root->close();
    db.setNamedObjectsDictionary(id);
  }
  // The root is opened through the database whether it was just made or came from the file, so
  // both cases share the code below. The new root was closed above, before this second opening for
  // write.
  ZcDbDictionary* root = nullptr;
  if (db.getNamedObjectsDictionary(root, ZcDb::kForWrite) != Zcad::eOk) return;
  // An existing entry is kept, with the groups it holds.
  if (!root->has(L"ACAD_GROUP")) {
    auto* groups = new ZcDbDictionary;
    ZcDbObjectId id;
    root->setAt(L"ACAD_GROUP", groups, id);
    groups->close();
  }
  root->close();
}
