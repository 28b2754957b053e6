// ZcDbDxfDatabase.cpp: the database adapter: section order for writing; for reading, the section loop into a
// fresh database, the final fix-ups (handles, defaults by name), and ZcDbDatabase's file operations.
#include "host/db/dxf/ZcDbDxfDatabase.h"

#include <algorithm>

#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbEntity.h"
#include "host/db/ZcDbGroup.h"
#include "host/db/dxf/ZcDbDxfFile.h"
#include "host/db/dxf/ZcDbDxfSections.h"
#include "host/db/dxf/ZcDbDxfThumbnail.h"

namespace {

bool isZero(const ZcDbDxfItem& item, std::string_view text) {
  std::string_view t = item.text;
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return item.code == 0 && t == text;
}

// Kept tables by name, and the other kept records grouped by owner, each group in handle order (the file
// order of kept table records).
void gatherKeptRecords(ZcDbDxfOutContext& ctx) {
  ctx.db.forEachObject([&](const ZcDbObjectId& id, const ZcDbObject* obj) {
    auto* raw = ZcDbDxfRawObject::cast(obj);
    if (!raw || raw->section() == ZcDbDxfRawObject::Section::kObjects || id.isErased()) return;
    if (raw->section() == ZcDbDxfRawObject::Section::kTableHead)
      ctx.keptTables.emplace(raw->recordName(), raw);
    else
      ctx.rawChildren[raw->ownerId().stub()].push_back(raw);
  });
  for (auto& [owner, records] : ctx.rawChildren)
    std::sort(records.begin(), records.end(),
              [](const ZcDbObject* a, const ZcDbObject* b) { return a->handle() < b->handle(); });
}

bool skipSection(ZcDbDxfInContext& ctx) {
  ZcDbDxfItem item;
  while (ctx.in.next(item))
    if (isZero(item, "ENDSEC")) return true;
  return ctx.ok() ? ctx.fail(ctx.in.line(), L"the file ends inside a section") : false;
}

// Records made by the reader take handles above those the header promises, away from the file's own.
void ensureSpaces(ZcDbDxfInContext& ctx) {
  if (ctx.handseed > ctx.db.handseed().value()) ctx.db.setHandseed(ZcDbHandle(ctx.handseed));
  zcdbDxfEnsureSpaces(ctx.db);
}

bool readSection(ZcDbDxfInContext& ctx, std::string_view name) {
  if (name == "BLOCKS" || name == "ENTITIES") ensureSpaces(ctx);
  if (name == "HEADER") return zcdbDxfReadHeaderSection(ctx);
  if (name == "TABLES") return zcdbDxfReadTablesSection(ctx);
  if (name == "BLOCKS") return zcdbDxfReadBlocksSection(ctx);
  if (name == "ENTITIES") return zcdbDxfReadEntitiesSection(ctx);
  if (name == "OBJECTS") return zcdbDxfReadObjectsSection(ctx);
  if (name == "THUMBNAILIMAGE") {
    std::vector<std::uint8_t> dib;
    if (!zcdbDxfReadThumbnailSection(ctx.in, dib)) return false;
    ctx.db.setThumbnailBitmap(std::move(dib));
    return true;
  }
  return skipSection(ctx);  // CLASSES, ACDSDATA and whatever else: not needed
}

// Group membership lives in the members' reactors as well; files of other programs often leave them out.
void repairGroupReactors(ZcDbDatabase& db) {
  db.forEachObject([](const ZcDbObjectId& groupId, ZcDbObject* obj) {
    auto* group = ZcDbGroup::cast(obj);
    if (!group) return;
    for (const ZcDbObjectId& member : group->memberIds()) {
      ZcDbObject* ent = zcdbDxfObjectOf(member);
      if (!ent || ent->hasPersistentReactor(groupId)) continue;
      ZcDbObjectIdArray reactors = ent->persistentReactors();
      reactors.append(groupId);
      ent->setReactors(reactors);
    }
  });
}

void applyDefaults(ZcDbDxfInContext& ctx) {
  if (!ctx.clayer.empty()) {
    ZcDbObjectId layer = ctx.db.layerId(ctx.clayer.c_str());
    if (!layer.isNull()) ctx.db.setClayer(layer);
  }
  if (ctx.db.clayer().isNull() && !ctx.db.layerZero().isNull()) ctx.db.setClayer(ctx.db.layerZero());
  if (!ctx.textstyle.empty()) {
    ZcDbObjectId style = ctx.db.textStyleId(ctx.textstyle.c_str());
    if (!style.isNull()) ctx.db.setTextstyle(style);
  }
  for (const std::wstring& app : ctx.xdataApps)
    if (!ctx.db.isRegApp(app.c_str())) ctx.db.registerApp(app.c_str());
}

bool readAll(ZcDbDxfInContext& ctx) {
  ZcDbDxfItem item;
  bool sawSection = false;
  while (ctx.in.next(item)) {
    if (isZero(item, "EOF")) break;
    if (!isZero(item, "SECTION")) return ctx.fail(item.line, L"a SECTION was expected");
    if (!ctx.in.next(item) || item.code != 2)
      return ctx.ok() ? ctx.fail(item.line, L"a SECTION without its name (group 2)") : false;
    std::string_view name = item.text;
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (!readSection(ctx, name)) return false;
    sawSection = true;
  }
  if (!ctx.ok()) return false;
  if (!sawSection) return ctx.fail(std::max(1, ctx.in.line()), L"the file holds no DXF sections");
  if (ctx.handseed > ctx.db.handseed().value()) ctx.db.setHandseed(ZcDbHandle(ctx.handseed));
  zcdbDxfEnsureDrawingBasics(ctx.db);
  return true;
}

// Every section into ctx.out (kept in memory, or streamed to a file).
Zcad::ErrorStatus writeDrawing(ZcDbDxfOutContext& ctx, std::wstring& error) {
  ZcDbDatabase& db = ctx.db;
  if (db.blockTableId().isNull() || db.modelSpaceId().isNull()) {
    error = L"the drawing has no model space";
    return Zcad::eNoDatabase;
  }
  zcdbDxfEnsureFileStructure(db);
  gatherKeptRecords(ctx);
  zcdbDxfWriteHeaderSection(ctx);
  zcdbDxfWriteClassesSection(ctx);
  zcdbDxfWriteTablesSection(ctx);
  zcdbDxfWriteBlocksSection(ctx);
  zcdbDxfWriteEntitiesSection(ctx);
  zcdbDxfWriteObjectsSection(ctx);
  zcdbDxfWriteThumbnailSection(ctx.out, db.thumbnailBitmap());
  ctx.out.writeUtf8(0, "EOF");
  if (ctx.status != Zcad::eOk) error = ctx.error;
  return ctx.status;
}

}  // namespace

Zcad::ErrorStatus zcdbDxfWriteText(ZcDbDatabase& db, std::string& text, std::wstring& error) {
  ZcDbDxfOutContext ctx(db);
  ctx.out.reserve(256 * static_cast<std::size_t>(db.numberOfObjects()) + 65536);
  Zcad::ErrorStatus es = writeDrawing(ctx, error);
  if (es == Zcad::eOk) text = ctx.out.release();
  return es;
}

// The text goes to the temporary file as it is made: a big drawing is never held twice.
Zcad::ErrorStatus zcdbDxfWriteFile(ZcDbDatabase& db, const wchar_t* path, std::wstring& error) {
  ZcDbDxfSaveFile file;
  if (Zcad::ErrorStatus es = file.open(path, error); es != Zcad::eOk) return es;
  ZcDbDxfOutContext ctx(db);
  ctx.out.streamTo([&file](std::string_view piece) { return file.write(piece); });
  Zcad::ErrorStatus es = writeDrawing(ctx, error);
  if (es != Zcad::eOk) return es;  // the temporary file goes with `file`
  ctx.out.finish();
  return file.commit(error);  // names the reason when a piece could not be written
}

namespace {

Zcad::ErrorStatus readText(std::string_view text, std::unique_ptr<ZcDbDatabase>& result, std::wstring& error,
                           bool sideDatabase, std::function<void(std::size_t)> whenRead) {
  result.reset();
  auto db = std::make_unique<ZcDbDatabase>(/*buildDefaultDrawing=*/false, /*noDocument=*/sideDatabase);
  db->undoJournal().setSuspended(true);
  ZcDbDxfTokenizer in(text);
  in.whenRead(std::move(whenRead));
  ZcDbDxfInContext ctx(*db, in);
  if (!readAll(ctx)) {
    error = in.errorText();
    return Zcad::eInvalidDxfCode;
  }
  repairGroupReactors(*db);
  applyDefaults(ctx);
  std::uint64_t seed = std::max({ctx.handseed, ctx.largestHandle + 1, db->handseed().value()});
  db->setHandseed(ZcDbHandle(seed));
  db->undoJournal().setSuspended(false);
  db->undoJournal().clear();
  result = std::move(db);
  return Zcad::eOk;
}

}  // namespace

Zcad::ErrorStatus zcdbDxfReadText(std::string_view text, std::unique_ptr<ZcDbDatabase>& result,
                                  std::wstring& error, bool sideDatabase) {
  return readText(text, result, error, sideDatabase, {});
}

Zcad::ErrorStatus zcdbDxfReadFile(const wchar_t* path, std::unique_ptr<ZcDbDatabase>& db, std::wstring& error,
                                  bool sideDatabase) {
  db.reset();
  ZcDbDxfMappedFile file;
  Zcad::ErrorStatus es = file.open(path, error);
  if (es != Zcad::eOk) return es;
  // The mapped pages already read leave memory as reading goes on: the drawing and its file are never both
  // held whole.
  es = readText(file.text(), db, error, sideDatabase, [&file](std::size_t read) { file.releaseBefore(read); });
  if (es != Zcad::eOk) {
    error = std::wstring(path) + L": " + error;
    return es;
  }
  db->setFilename(path);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDatabase::readDxfFile(const wchar_t* path) {
  std::unique_ptr<ZcDbDatabase> read;
  std::wstring error;
  Zcad::ErrorStatus es = zcdbDxfReadFile(path, read, error, isSideDatabase());
  if (es != Zcad::eOk) {
    setLastFileError(error);
    return es;
  }
  swapContents(*read);
  setLastFileError(L"");
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDatabase::saveAs(const wchar_t* path) {
  std::wstring error;
  Zcad::ErrorStatus es = zcdbDxfWriteFile(*this, path, error);
  setLastFileError(es == Zcad::eOk ? L"" : error);
  if (es == Zcad::eOk) setFilename(path);
  return es;
}
