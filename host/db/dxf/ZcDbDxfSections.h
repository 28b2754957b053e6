// ZcDbDxfSections.h: the file framework's shared parts: the writing and reading contexts, the record frame
// every object shares (type, handle, reactors, owner, extended data), and one entry point per section.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbEntity.h"
#include "host/db/dxf/ZcDbDxfFiler.h"
#include "host/db/dxf/ZcDbDxfRawObject.h"
#include "host/db/dxf/ZcDbDxfTokenizer.h"
#include "host/db/dxf/ZcDbDxfWriter.h"

// The object behind an id, or null for a null id, a placeholder never filled, or an object of another kind.
inline ZcDbObject* zcdbDxfObjectOf(const ZcDbObjectId& id) {
  return id.isValid() ? ZcDbDatabase::objectOf(id) : nullptr;
}

// ---- writing

struct ZcDbDxfOutContext {
  explicit ZcDbDxfOutContext(ZcDbDatabase& database) : db(database), filer(out, &database) {}
  ZcDbDatabase& db;
  ZcDbDxfWriter out;
  ZcDbDxfFiler filer;
  // Kept records by owner (table entries of kept tables), in handle order.
  std::unordered_map<const ZcDbStub*, std::vector<const ZcDbDxfRawObject*>> rawChildren;
  // Kept tables (those the database does not model) by table name.
  std::unordered_map<std::wstring, const ZcDbDxfRawObject*> keptTables;
  Zcad::ErrorStatus status = Zcad::eOk;
  std::wstring error;
};

// One whole record: 0 name, the handle (105 for dimension styles), reactors and extension dictionary, 330
// owner, the object's own data, the extended data.
// A table head writes "0 TABLE" and its "2 NAME" before the handle.
void zcdbDxfWriteRecord(ZcDbDxfOutContext& ctx, const ZcDbObject& obj, std::wstring_view name,
                        std::wstring_view tableName = {});
// The record name of an object in files (kept records answer the name they were read with).
std::wstring_view zcdbDxfRecordName(const ZcDbObject& obj);

void zcdbDxfWriteHeaderSection(ZcDbDxfOutContext& ctx);
void zcdbDxfWriteClassesSection(ZcDbDxfOutContext& ctx);
void zcdbDxfWriteTablesSection(ZcDbDxfOutContext& ctx);
void zcdbDxfWriteBlocksSection(ZcDbDxfOutContext& ctx);
void zcdbDxfWriteEntitiesSection(ZcDbDxfOutContext& ctx);
void zcdbDxfWriteObjectsSection(ZcDbDxfOutContext& ctx);
// Adds what outside readers require and the database does not model (viewport and UCS tables, layouts,
// the multiline style, plot style names, block begin and end handles) when the drawing lacks them.
void zcdbDxfEnsureFileStructure(ZcDbDatabase& db);

// ---- reading

// The frame of a record as read: handles of the object, its owner, reactors and extension dictionary.
struct ZcDbDxfRecordHead {
  std::uint64_t handle = 0;
  std::uint64_t owner = 0;
  std::uint64_t extensionDictionary = 0;
  std::vector<std::uint64_t> reactors;
  int line = 0;  // of the record's 0 item
};

struct ZcDbDxfInContext {
  ZcDbDxfInContext(ZcDbDatabase& database, ZcDbDxfTokenizer& tokenizer) : db(database), in(tokenizer) {}
  ZcDbDatabase& db;
  ZcDbDxfTokenizer& in;
  // Header values that name records read later, applied at the end.
  std::wstring clayer, textstyle;
  std::uint64_t handseed = 0;
  std::uint64_t largestHandle = 0;
  int skippedRecords = 0;
  // Applications named in extended data.
  std::set<std::wstring> xdataApps;

  bool ok() const { return !in.failed(); }
  bool fail(int line, std::wstring_view message) {
    in.fail(line, message);
    return false;
  }
};

// Reads the rest of a record whose 0 item `name` was just taken: head, the object's data through a new
// object of the record's class (or a kept record of `section`; or `obj` when the caller made it), extended
// data. Answers the new object (null for a record that is skipped) and whether the file is still readable.
bool zcdbDxfReadRecord(ZcDbDxfInContext& ctx, std::wstring_view name, ZcDbDxfRawObject::Section section,
                       std::unique_ptr<ZcDbObject>& obj, ZcDbDxfRecordHead& head);
// Reads the head of a record: handle, application groups, owner.
void zcdbDxfReadRecordHead(ZcDbDxfInContext& ctx, ZcDbDxfFiler& filer, std::wstring_view name,
                           ZcDbDxfRecordHead& head);
// Makes a record read resident under its handle (a new one when it has none); answers its id.
ZcDbObjectId zcdbDxfAddRecord(ZcDbDxfInContext& ctx, std::unique_ptr<ZcDbObject> obj,
                              const ZcDbDxfRecordHead& head, std::uint64_t defaultOwner);
// Skips items up to the next record (code 0).
void zcdbDxfSkipRecord(ZcDbDxfTokenizer& in);

// A new object for a record name, or null when no class of the database reads it.
std::unique_ptr<ZcDbObject> zcdbDxfNewObject(std::wstring_view recordName);
// A new symbol table for a table name ("LAYER"), or null for tables the database does not model.
std::unique_ptr<ZcDbObject> zcdbDxfNewTable(std::wstring_view tableName);

// Model and paper space (and their table) for a file that has none; then every other table and record a
// drawing must have.
void zcdbDxfEnsureSpaces(ZcDbDatabase& db);
void zcdbDxfEnsureDrawingBasics(ZcDbDatabase& db);

// The parts a complex entity writes after itself (attributes, vertices), in order; and a part read back
// joining its owner (false when the owner takes no parts of that kind).
void zcdbDxfSubEntityIds(const ZcDbEntity& ent, std::vector<ZcDbObjectId>& ids);
bool zcdbDxfAppendSubEntity(ZcDbEntity& owner, const ZcDbObjectId& part);

// Each reads the section's records after its "2 NAME" item up to and with ENDSEC.
bool zcdbDxfReadHeaderSection(ZcDbDxfInContext& ctx);
bool zcdbDxfReadTablesSection(ZcDbDxfInContext& ctx);
bool zcdbDxfReadBlocksSection(ZcDbDxfInContext& ctx);
bool zcdbDxfReadEntitiesSection(ZcDbDxfInContext& ctx);
bool zcdbDxfReadObjectsSection(ZcDbDxfInContext& ctx);
