// ZcDbDxfStructure.cpp: the records outside readers require that the database does not model, added once
// to a drawing that lacks them so that every later save writes the same handles.
#include <set>

#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDictionary.h"
#include "host/db/ZcDbEntity.h"
#include "host/db/dxf/ZcDbDxfSections.h"

namespace {

using Items = std::vector<std::pair<int, std::string>>;

// Kept items hold narrow text, so a handle that one record uses to name another is converted here,
// character by character.
std::string hex(const ZcDbObjectId& id) {
  std::wstring text = id.handle().text();
  return std::string(text.begin(), text.end());
}

// Adds a kept record to the database and answers its id, from which hex() can then take a handle
// for other records to refer to. A null owner, as the table heads pass, is written as 330 with
// handle 0.
ZcDbObjectId addRaw(ZcDbDatabase& db, const wchar_t* name, ZcDbDxfRawObject::Section section,
                    const ZcDbObjectId& owner, const Items& items) {
  auto* raw = new ZcDbDxfRawObject(name, section);
  for (const auto& [code, text] : items) raw->addItem(code, text);
  ZcDbObjectId id;
  db.addZcDbObject(id, raw);
  raw->setOwnerId(owner);
  raw->close();
  return id;
}

// What the drawing has of the records the file needs, found in one pass over its objects.
struct Survey {
  std::set<std::wstring> keptTables;
  // Entities are matched by stub: `ended` holds the owners of SEQEND records, `complex` the
  // entities that have parts. Those in the second set but not in the first still need an end
  // record.
  std::set<const ZcDbStub*> ended, complex;
};

Survey survey(ZcDbDatabase& db) {
  Survey found;
  std::vector<ZcDbObjectId> parts;
  db.forEachObject([&](const ZcDbObjectId& id, const ZcDbObject* obj) {
    if (auto* raw = ZcDbDxfRawObject::cast(obj)) {
      // The walk meets erased objects too. An erased table head or SEQEND must not count as
      // present, or its replacement would not be made.
      if (id.isErased()) return;
      if (raw->section() == ZcDbDxfRawObject::Section::kTableHead) found.keptTables.insert(raw->recordName());
      if (raw->recordName() == L"SEQEND") found.ended.insert(raw->ownerId().stub());
    } else if (auto* ent = ZcDbEntity::cast(obj)) {
      zcdbDxfSubEntityIds(*ent, parts);
      if (!parts.empty() && !id.isErased()) found.complex.insert(id.stub());
    }
  });
  return found;
}

void ensureTables(ZcDbDatabase& db, const Survey& found) {
  using S = ZcDbDxfRawObject::Section;
  // Only the table head is looked for: a drawing that kept its own VPORT table is left as it is,
  // whatever entries it has.
  if (!found.keptTables.count(L"VPORT")) {
    ZcDbObjectId table = addRaw(db, L"VPORT", S::kTableHead, {}, {{100, "AcDbSymbolTable"}, {70, "1"}});
    // The active viewport fills the whole window, from 0,0 to 1,1, and is centred on the origin. A
    // height of 100 with an aspect ratio of 1.5 shows an area 150 wide.
    addRaw(db, L"VPORT", S::kTableEntry, table,
           {{100, "AcDbSymbolTableRecord"},
            {100, "AcDbViewportTableRecord"},
            {2, "*Active"},
            {70, "0"},
            {10, "0.0"},
            {20, "0.0"},
            {11, "1.0"},
            {21, "1.0"},
            {12, "0.0"},
            {22, "0.0"},
            {40, "100.0"},
            {41, "1.5"}});
  }
  if (!found.keptTables.count(L"UCS"))
    addRaw(db, L"UCS", S::kTableHead, {}, {{100, "AcDbSymbolTable"}, {70, "0"}});
}

// A LAYOUT record for a layout block: plot settings left at their defaults, the page an A3 sheet.
Items layoutItems(const char* name, int tabOrder, const ZcDbObjectId& block) {
  // Order matters here, because a code takes its meaning from the last 100 marker before it: 70 is
  // "688" under AcDbPlotSettings and "1" under AcDbLayout, and 76 also occurs under both. The
  // closing 330 names the layout's block, not the record's owner.
  Items items = {{100, "AcDbPlotSettings"}, {1, ""}, {4, ""}, {6, ""}};
  for (int code = 40; code <= 49; ++code) items.push_back({code, "0.0"});
  Items rest = {
      {140, "0.0"},  {141, "0.0"},        {142, "1.0"},  {143, "1.0"},  {70, "688"},
      {72, "1"},     {73, "0"},           {74, "5"},     {7, ""},       {75, "16"},
      {76, "0"},     {77, "2"},           {78, "300"},   {147, "1.0"},  {148, "0.0"},
      {149, "0.0"},  {100, "AcDbLayout"}, {1, name},     {70, "1"},     {71, std::to_string(tabOrder)},
      {10, "0.0"},   {20, "0.0"},         {11, "420.0"}, {21, "297.0"}, {12, "0.0"},
      {22, "0.0"},   {32, "0.0"},         {14, "0.0"},   {24, "0.0"},   {34, "0.0"},
      {15, "420.0"}, {25, "297.0"},       {35, "0.0"},   {146, "0.0"},  {13, "0.0"},
      {23, "0.0"},   {33, "0.0"},         {16, "1.0"},   {26, "0.0"},   {36, "0.0"},
      {17, "0.0"},   {27, "1.0"},         {37, "0.0"},   {76, "0"},     {330, hex(block)}};
  items.insert(items.end(), rest.begin(), rest.end());
  return items;
}

// A dictionary stored under `key` in `parent` (made when missing).
ZcDbObjectId childDictionary(ZcDbDictionary* parent, const wchar_t* key, bool& made) {
  ZcDbObjectId id;
  made = false;
  // An existing entry is answered as it is, even an empty dictionary; `made` tells the caller
  // whether there is a new one to fill.
  if (parent->getAt(key, id) == Zcad::eOk) return id;
  auto* dict = new ZcDbDictionary;
  parent->setAt(key, dict, id);
  dict->close();
  made = true;
  return id;
}

// Opens the dictionary for writing itself, so the caller must have closed it first; if the opening
// fails, the entry is not added.
void addEntry(const ZcDbObjectId& dictId, const wchar_t* key, const ZcDbObjectId& id) {
  ZcDbDictionary* dict = nullptr;
  if (zcdbOpenObject(dict, dictId, ZcDb::kForWrite) != Zcad::eOk) return;
  dict->appendEntry(key, id);
  dict->close();
}

void ensureRootDictionaries(ZcDbDatabase& db) {
  using S = ZcDbDxfRawObject::Section;
  ZcDbDictionary* nod = nullptr;
  if (db.getNamedObjectsDictionary(nod, ZcDb::kForWrite) != Zcad::eOk) return;
  bool made = false;
  ZcDbObjectId groups = childDictionary(nod, L"ACAD_GROUP", made);
  (void)groups;
  ZcDbObjectId layouts = childDictionary(nod, L"ACAD_LAYOUT", made);
  // Each call of childDictionary overwrites `made`, so the answer is copied before the next call.
  bool needLayouts = made;
  ZcDbObjectId styles = childDictionary(nod, L"ACAD_MLINESTYLE", made);
  bool needStyle = made;
  // Only tested, not made here: this entry will be a kept record rather than a ZcDbDictionary, so
  // childDictionary cannot supply it.
  bool needPlotStyles = !nod->has(L"ACAD_PLOTSTYLENAME");
  // Closed before the work below, since addEntry opens this same dictionary again for the plot
  // style names.
  nod->close();

  if (needLayouts) {
    struct {
      const wchar_t* name;
      const char* text;
      // Model space gets tab 0 and paper space tab 1. The name is given twice, wide for the
      // dictionary key and narrow for the record's items.
      ZcDbObjectId block;
    } pages[] = {{L"Model", "Model", db.modelSpaceId()}, {L"Layout1", "Layout1", db.paperSpaceId()}};
    int tab = 0;
    for (const auto& page : pages) {
      ZcDbObjectId layout =
          addRaw(db, L"LAYOUT", S::kObjects, layouts, layoutItems(page.text, tab++, page.block));
      addEntry(layouts, page.name, layout);
      // The link runs both ways: the record's last item holds the block's handle, and the block is
      // told its layout.
      if (auto* block = ZcDbBlockTableRecord::cast(zcdbDxfObjectOf(page.block))) block->setLayoutId(layout);
    }
  }
  if (needStyle) {
    // The 71 item announces two lines, and each follows as its own run of 49, 62 and 6: offsets
    // 0.5 and -0.5, both by layer.
    addEntry(styles, L"Standard",
             addRaw(db, L"MLINESTYLE", S::kObjects, styles,
                    {{100, "AcDbMlineStyle"},
                     {2, "Standard"},
                     {70, "0"},
                     {3, ""},
                     {62, "256"},
                     {51, "90.0"},
                     {52, "90.0"},
                     {71, "2"},
                     {49, "0.5"},
                     {62, "256"},
                     {6, "BYLAYER"},
                     {49, "-0.5"},
                     {62, "256"},
                     {6, "BYLAYER"}}));
  }
  if (needPlotStyles) {
    // A dictionary with a default entry, which the database has no class for; its entry is a placeholder.
    ZcDbObjectId root = db.namedObjectsDictionaryId();
    // The two records need each other: the placeholder needs this dictionary as its owner, and the
    // dictionary's items need the placeholder's handle. So the dictionary is added empty and
    // filled once both exist.
    ZcDbObjectId dict = addRaw(db, L"ACDBDICTIONARYWDFLT", S::kObjects, root, {});
    ZcDbObjectId normal = addRaw(db, L"ACDBPLACEHOLDER", S::kObjects, dict, {});
    auto* raw = ZcDbDxfRawObject::cast(zcdbDxfObjectOf(dict));
    Items items = {{100, "AcDbDictionary"},
                   {281, "1"},
                   {3, "Normal"},
                   {350, hex(normal)},
                   {100, "AcDbDictionaryWithDefault"},
                   {340, hex(normal)}};
    for (const auto& [code, text] : items)
      if (raw) raw->addItem(code, text);
    addEntry(root, L"ACAD_PLOTSTYLENAME", dict);
  }
}

// Every block needs its own BLOCK and ENDBLK handles; copies of a block may carry the original's.
void ensureBlockHandles(ZcDbDatabase& db) {
  auto* table = ZcDbBlockTable::cast(zcdbDxfObjectOf(db.blockTableId()));
  if (!table) return;
  std::set<std::uint64_t> used;
  for (const ZcDbObjectId& id : table->recordIds()) {
    if (!id.isValid()) continue;
    auto* block = ZcDbBlockTableRecord::cast(zcdbDxfObjectOf(id));
    if (!block) continue;
    for (bool begin : {true, false}) {
      ZcDbHandle h = begin ? block->blockBeginHandle() : block->blockEndHandle();
      // A handle is replaced when it is null, already claimed in this pass, or held by an object
      // in the database. If two blocks both carry 1F as their begin handle, the first in table
      // order keeps it and the second gets a new one.
      if (h.isNull() || !used.insert(h.value()).second || db.idForHandle(h.value(), false).isValid()) {
        h = db.allocateHandle();
        used.insert(h.value());
        begin ? block->setBlockBeginHandle(h) : block->setBlockEndHandle(h);
      }
    }
  }
}

// A complex entity (with attributes or vertices) ends with a SEQEND record of its own.
void ensureSequenceEnds(ZcDbDatabase& db, const Survey& found) {
  for (const ZcDbStub* stub : found.complex) {
    if (found.ended.count(stub)) continue;
    ZcDbObjectId owner = ZcDbObjectId::fromStub(const_cast<ZcDbStub*>(stub));
    // Owned by the entity, so the next survey finds it in `ended` and no second one is added.
    addRaw(db, L"SEQEND", ZcDbDxfRawObject::Section::kBlocks, owner, {{100, "AcDbEntity"}, {8, "0"}});
  }
}

}  // namespace

void zcdbDxfEnsureFileStructure(ZcDbDatabase& db) {
  // Nobody undoes the file's own records: they are not part of what the user drew.
  ZcDbUndoJournal& journal = db.undoJournal();
  journal.setSuspended(true);
  // The survey finishes before anything is added, so the walk over the objects does not run while
  // new ones join them. Its results stay good for ensureSequenceEnds, as the steps between add no
  // entities.
  Survey found = survey(db);
  ensureTables(db, found);
  ensureRootDictionaries(db);
  ensureBlockHandles(db);
  ensureSequenceEnds(db, found);
  journal.setSuspended(false);
}
