// ZcDbDxfTablesSection.cpp: the TABLES section: each symbol table's head and its records, in the order
// readers expect; tables the database does not model are kept records.
#include <algorithm>
#include <array>

#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbSymbolTables.h"
#include "host/db/dxf/ZcDbDxfSections.h"

namespace {

// Writes and reads the symbol tables of a drawing through the shared context. Writing follows the
// fixed order below, taking each table from the database or else from the kept tables, and puts
// out its head, its records and ENDTAB. Reading takes tables in whatever order the file has them:
// the head becomes an object that is added to the database first, so that the records after it can
// be added under its handle and listed in it.
constexpr std::array<const wchar_t*, 9> kTableOrder = {
    L"VPORT", L"LTYPE", L"LAYER", L"STYLE", L"VIEW", L"UCS", L"APPID", L"DIMSTYLE", L"BLOCK_RECORD"};

bool isLive(const ZcDbObjectId& id) { return id.isValid() && !id.isErased(); }

const ZcDbObject* findTable(const ZcDbDxfOutContext& ctx, std::wstring_view name) {
  for (ZcDbObjectId id :
       {ctx.db.viewTableId(), ctx.db.linetypeTableId(), ctx.db.layerTableId(), ctx.db.textStyleTableId(),
        ctx.db.regAppTableId(), ctx.db.dimStyleTableId(), ctx.db.blockTableId()}) {
    // A table whose id is unset or erased is passed over, so its name can still be found among the
    // kept tables.
    if (!isLive(id)) continue;
    auto* table = ZcDbSymbolTable::cast(zcdbDxfObjectOf(id));
    // The match is on the table's own name, so the order of the ids above does not matter.
    if (table && name == table->tableName()) return table;
  }
  auto kept = ctx.keptTables.find(std::wstring(name));
  return kept == ctx.keptTables.end() ? nullptr : kept->second;
}

void writeTable(ZcDbDxfOutContext& ctx, const ZcDbObject& table, std::wstring_view name) {
  zcdbDxfWriteRecord(ctx, table, L"TABLE", name);
  if (auto* symbols = ZcDbSymbolTable::cast(&table)) {
    // Records come out in the order the table lists them, erased ones left out.
    for (const ZcDbObjectId& id : symbols->recordIds()) {
      if (!isLive(id)) continue;
      if (const ZcDbObject* rec = zcdbDxfObjectOf(id)) zcdbDxfWriteRecord(ctx, *rec, zcdbDxfRecordName(*rec));
    }
  } else {
    // A kept table has no record list of its own; its records are found under the stub of its
    // object id.
    auto found = ctx.rawChildren.find(table.objectId().stub());
    if (found != ctx.rawChildren.end())
      for (const ZcDbDxfRawObject* rec : found->second) zcdbDxfWriteRecord(ctx, *rec, rec->recordName());
  }
  // Written for a table without records too, since the reader takes records until it meets ENDTAB.
  ctx.out.writeUtf8(0, "ENDTAB");
}

bool isZero(const ZcDbDxfItem& item, std::string_view text) {
  // Trailing blanks do not count, so "ENDTAB  " still closes a table.
  std::string_view t = item.text;
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return item.code == 0 && t == text;
}

// Reads one table after its "0 TABLE" item: the head, then records up to ENDTAB.
bool readTable(ZcDbDxfInContext& ctx) {
  ZcDbDxfItem item;
  // Taken before the look ahead, so the error names the line of the TABLE item.
  int line = ctx.in.line();
  if (!ctx.in.peek() || ctx.in.peek()->code != 2)
    return ctx.fail(line, L"a TABLE without its name (group 2)");
  ctx.in.next(item);
  ZcDbDxfFiler filer(ctx.in);
  std::wstring name = filer.asString(item);
  while (!name.empty() && name.back() == L' ') name.pop_back();
  std::unique_ptr<ZcDbObject> table = zcdbDxfNewTable(name);
  // A name with no class of its own gets a raw object as its head, which keeps the table instead
  // of refusing it.
  if (!table) table = std::make_unique<ZcDbDxfRawObject>(name, ZcDbDxfRawObject::Section::kTableHead);
  ZcDbDxfRecordHead head;
  if (!zcdbDxfReadRecord(ctx, L"TABLE", ZcDbDxfRawObject::Section::kTableHead, table, head)) return false;
  // Asked now, because the next line gives the table object away.
  bool isSymbolTable = ZcDbSymbolTable::cast(table.get()) != nullptr;
  ZcDbObjectId tableId = zcdbDxfAddRecord(ctx, std::move(table), head, 0);
  if (!tableId.isNull() && isSymbolTable) ctx.db.setSymbolTable(tableId);
  // Fetched again by id, since the pointer was moved. It stays null for a raw table or one that
  // was not added; the records are then still read up to ENDTAB, but listed nowhere.
  auto* symbols = tableId.isNull() ? nullptr : ZcDbSymbolTable::cast(zcdbDxfObjectOf(tableId));
  for (;;) {
    if (!ctx.in.next(item)) {
      // An error already recorded is left as it is; only a plain end of the text is reported here.
      return ctx.ok() ? ctx.fail(ctx.in.line(), L"the file ends inside the " + name + L" table") : false;
    }
    if (isZero(item, "ENDTAB")) return true;
    if (item.code != 0) return ctx.fail(item.line, L"a record of the " + name + L" table was expected");
    std::wstring recordName = filer.asString(item);
    std::unique_ptr<ZcDbObject> rec;
    if (!zcdbDxfReadRecord(ctx, recordName, ZcDbDxfRawObject::Section::kTableEntry, rec, head)) return false;
    // Must be worked out before the record is moved into the database on the next line.
    bool fits = symbols && rec->isKindOf(symbols->recordClass());
    ZcDbObjectId id =
        zcdbDxfAddRecord(ctx, std::move(rec), head, tableId.isNull() ? 0 : tableId.handle().value());
    // A record of another class than the table holds is still added to the database, but not
    // listed in the table.
    if (fits && !id.isNull()) symbols->appendRecordId(id);
  }
}

}  // namespace

void zcdbDxfWriteTablesSection(ZcDbDxfOutContext& ctx) {
  ctx.out.writeUtf8(0, "SECTION");
  ctx.out.writeUtf8(2, "TABLES");
  // A table found in neither place is left out without an error.
  for (const wchar_t* name : kTableOrder)
    if (const ZcDbObject* table = findTable(ctx, name)) writeTable(ctx, *table, name);
  ctx.out.writeUtf8(0, "ENDSEC");
}

bool zcdbDxfReadTablesSection(ZcDbDxfInContext& ctx) {
  ZcDbDxfItem item;
  for (;;) {
    if (!ctx.in.next(item))
      return ctx.ok() ? ctx.fail(ctx.in.line(), L"the file ends inside the TABLES section") : false;
    // The only successful way out: a text that ends before ENDSEC is an error.
    if (isZero(item, "ENDSEC")) return true;
    if (isZero(item, "TABLE")) {
      if (!readTable(ctx)) return false;
    } else if (item.code == 0) {
      // A stray record between tables: not understood, skipped.
      ++ctx.skippedRecords;
      zcdbDxfSkipRecord(ctx.in);
    } else {
      return ctx.fail(item.line, L"a TABLE was expected in the TABLES section");
    }
  }
}
