// DxfDrawingTest.cpp: whole drawings through DXF: the round trip of every kind, what the file keeps of
// groups, extended data and blocks, files of other programs, and malformed files refused with the line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "host/db/ZcDb2dPolyline.h"
#include "host/db/ZcDbArc.h"
#include "host/db/ZcDbAttribute.h"
#include "host/db/ZcDbAttributeDefinition.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbDictionary.h"
#include "host/db/ZcDbGroup.h"
#include "host/db/ZcDbLayerTableRecord.h"
#include "host/db/ZcDbLine.h"
#include "host/db/ZcDbRegion.h"
#include "host/db/ZcDbSpline.h"
#include "host/db/ZcDbSymbolTables.h"
#include "host/db/ZcDbTable.h"
#include "host/db/ZcDbText.h"
#include "host/db/ZcDbXrecord.h"
#include "host/db/dxf/ZcDbDxfDatabase.h"
#include "host/db/dxf/ZcDbDxfFile.h"
#include "host/db/dxf/ZcDbDxfRawObject.h"
#include "host/db/dxf/ZcDbDxfSections.h"
#include "tests/host/dxf/DxfSampleDrawing.h"

namespace {

// Takes whole drawings through DXF text and back and checks what survives. The tests write a
// sample or empty drawing with writeText, sometimes alter the text, read it with readText and look
// at the objects through object and entry, which bypass the open protocol. Other tests start from
// files in the data folder, found by dataDir. Failures inside the helpers are recorded without
// stopping the test, so callers assert the returned pointer before using it.
std::string writeText(ZcDbDatabase& db) {
  std::string text;
  std::wstring error;
  EXPECT_EQ(zcdbDxfWriteText(db, text, error), Zcad::eOk) << std::string(error.begin(), error.end());
  return text;
}

// Gives null when the text is refused; the reader's message is then shown in the test log.
std::unique_ptr<ZcDbDatabase> readText(const std::string& text) {
  std::unique_ptr<ZcDbDatabase> db;
  std::wstring error;
  Zcad::ErrorStatus es = zcdbDxfReadText(text, db, error);
  EXPECT_EQ(es, Zcad::eOk) << std::string(error.begin(), error.end());
  return db;
}

// Null for an invalid id or an object of another kind. The pointer belongs to the database, so it
// must not outlive it, and there is nothing to close.
template <class T>
T* object(ZcDbDatabase& db, const ZcDbObjectId& id) {
  return id.isValid() ? T::cast(ZcDbDatabase::objectOf(id)) : nullptr;
}

// A missing dictionary or key gives a null id instead of a failure. Calls can therefore be nested
// to walk a path of dictionaries, with one check on the final object.
ZcDbObjectId entry(ZcDbDatabase& db, const ZcDbObjectId& dict, const wchar_t* key) {
  ZcDbObjectId id;
  if (auto* d = object<ZcDbDictionary>(db, dict)) d->getAt(key, id);
  return id;
}

TEST(DxfDrawing, EveryKindRoundTripsToTheSameFileAndObjects) {
  std::unique_ptr<ZcDbDatabase> first = makeSampleDrawing();
  std::string text = writeText(*first);
  std::unique_ptr<ZcDbDatabase> second = readText(text);
  ASSERT_TRUE(second);
  // Equal text alone would miss data that the writer leaves out both times, so the objects are
  // compared as well.
  EXPECT_EQ(writeText(*second), text);
  EXPECT_EQ(compareDrawings(*first, *second), "");
  EXPECT_GT(second->handseed().value(), 0u);
  EXPECT_EQ(second->handseed(), first->handseed());
}

TEST(DxfDrawing, GroupsXrecordsAndExtendedDataMeanTheSameAfterReading) {
  std::unique_ptr<ZcDbDatabase> db = readText(writeText(*makeSampleDrawing()));
  ASSERT_TRUE(db);
  // The group: members in their order, each with the group among its reactors.
  ZcDbObjectId groupId = entry(*db, db->groupDictionaryId(), L"Front|0");
  auto* group = object<ZcDbGroup>(*db, groupId);
  ASSERT_TRUE(group);
  EXPECT_STREQ(group->description(), L"the piece Front");
  ASSERT_EQ(group->memberIds().length(), 3);
  EXPECT_TRUE(ZcDbSpline::cast(ZcDbDatabase::objectOf(group->memberIds()[0])));
  EXPECT_TRUE(ZcDbLine::cast(ZcDbDatabase::objectOf(group->memberIds()[1])));
  for (const ZcDbObjectId& member : group->memberIds())
    EXPECT_TRUE(ZcDbDatabase::objectOf(member)->hasPersistentReactor(groupId));

  // The piece record and its extended data.
  ZcDbObjectId recordId = entry(*db, entry(*db, db->namedObjectsDictionaryId(), L"Kroja"), L"Front");
  auto* record = object<ZcDbXrecord>(*db, recordId);
  ASSERT_TRUE(record);
  resbuf* data = nullptr;
  record->rbChain(&data);
  // The whole chain is checked before the values are read, since a shorter one would be followed
  // through a null link.
  ASSERT_TRUE(data && data->rbnext && data->rbnext->rbnext && data->rbnext->rbnext->rbnext);
  EXPECT_STREQ(data->resval.rstring, L"Front");
  EXPECT_EQ(data->rbnext->resval.rint, 2);
  EXPECT_EQ(data->rbnext->rbnext->resval.rreal, 12.5);
  EXPECT_EQ(data->rbnext->rbnext->rbnext->resval.rpoint[2], 3.0);
  // The chains handed out by rbChain and xData are released by the test, each after its last use.
  zcutRelRb(data);
  resbuf* xdata = record->xData(L"KrojaPart");
  ASSERT_TRUE(xdata && xdata->rbnext);
  EXPECT_STREQ(xdata->rbnext->resval.rstring, L"Front");
  zcutRelRb(xdata);

  // Text with a caret, a real and a point in an entity's extended data.
  const ZcDbArc* arc = nullptr;
  db->forEachObject([&](const ZcDbObjectId&, ZcDbObject* obj) {
    if (auto* a = ZcDbArc::cast(obj)) arc = a;
  });
  ASSERT_TRUE(arc);
  xdata = arc->xData(L"KrojaPart");
  ASSERT_TRUE(xdata);
  std::vector<short> codes;
  for (resbuf* rb = xdata; rb; rb = rb->rbnext) codes.push_back(rb->restype);
  // In order: application name, opening brace, string, real, point, handle, closing brace. The
  // string is therefore two links from the head and the point four, which is how the checks below
  // reach them.
  EXPECT_EQ(codes, (std::vector<short>{1001, 1002, 1000, 1040, 1010, 1005, 1002}));
  // DXF text uses a caret to introduce a control character, so a ^M written without escaping would
  // come back as a carriage return.
  EXPECT_STREQ(xdata->rbnext->rbnext->resval.rstring, L"the ^M size");
  EXPECT_EQ(xdata->rbnext->rbnext->rbnext->rbnext->resval.rpoint[1], 6.0);
  zcutRelRb(xdata);
}

TEST(DxfDrawing, LayersAndBlocksKeepTheirSettings) {
  std::unique_ptr<ZcDbDatabase> db = readText(writeText(*makeSampleDrawing()));
  ASSERT_TRUE(db);
  auto* locked = object<ZcDbLayerTableRecord>(*db, db->layerId(L"M'"));
  ASSERT_TRUE(locked);
  // Off, locked and frozen are separate settings in the file; this layer has the first two and not
  // the third, so a mix-up between them shows.
  EXPECT_TRUE(locked->isOff());
  EXPECT_TRUE(locked->isLocked());
  EXPECT_FALSE(locked->isFrozen());
  auto* frozen = object<ZcDbLayerTableRecord>(*db, db->layerId(L"Wymiary żółte"));
  ASSERT_TRUE(frozen);
  EXPECT_TRUE(frozen->isFrozen());
  EXPECT_FALSE(db->layerId(L"DEFPOINTS").isNull());
  auto* block = object<ZcDbBlockTableRecord>(*db, db->blockId(L"GradePoint"));
  ASSERT_TRUE(block);
  EXPECT_EQ(block->origin(), ZcGePoint3d(1, 2, 0));
  EXPECT_STREQ(block->comments(), L"a block with two lines");
  EXPECT_EQ(block->entityIds().length(), 5);  // two lines, three attribute definitions
  EXPECT_EQ(db->insunits(), 4);
  EXPECT_EQ(db->thumbnailBitmap(), makeSampleDrawing()->thumbnailBitmap());
  auto* layers = object<ZcDbLayerTable>(*db, db->layerTableId());
  ASSERT_TRUE(layers);
  // Layer states hang from the layer table's extension dictionary, not from the named objects
  // dictionary, so this also proves that the extension dictionary was read and linked.
  ZcDbObjectId states = entry(*db, layers->extensionDictionary(), L"ACAD_LAYERSTATES");
  EXPECT_TRUE(object<ZcDbXrecord>(*db, entry(*db, states, L"Cutting")));
  ZcDbViewTable* views = nullptr;
  ASSERT_EQ(db->getViewTable(views, ZcDb::kForRead), Zcad::eOk);
  ZcDbViewTableRecord* view = nullptr;
  EXPECT_EQ(views->getAt(L"Front piece", view, ZcDb::kForRead), Zcad::eOk);
  if (view) {
    EXPECT_EQ(view->width(), 120);
    view->close();
  }
  views->close();
}

TEST(DxfDrawing, ReferencesAttributesRegionsTablesKeepTheirData) {
  std::unique_ptr<ZcDbDatabase> db = readText(writeText(*makeSampleDrawing()));
  ASSERT_TRUE(db);
  const ZcDbBlockReference* ref = nullptr;
  const ZcDbRegion* region = nullptr;
  const ZcDbTable* table = nullptr;
  const ZcDb2dPolyline* pline = nullptr;
  std::vector<const ZcDbAttributeDefinition*> defs;
  db->forEachObject([&](const ZcDbObjectId&, ZcDbObject* obj) {
    // Tables are tried first, so one that also casts to a block reference is not taken for the
    // reference the test wants.
    if (auto* t = ZcDbTable::cast(obj))
      table = t;
    else if (auto* r = ZcDbBlockReference::cast(obj))
      ref = r;
    if (auto* p = ZcDb2dPolyline::cast(obj)) pline = p;
    if (auto* r = ZcDbRegion::cast(obj)) region = r;
    // Collected in the order the database visits its objects; the checks on defs[1] and defs[2]
    // rely on that order.
    if (auto* a = ZcDbAttributeDefinition::cast(obj)) defs.push_back(a);
  });
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->blockTableRecord(), db->blockId(L"GradePoint"));
  std::vector<ZcDbObjectId> parts;
  ref->subEntityIds(parts);
  // Two attributes against three definitions: the constant definition has no attribute of its own
  // in the reference.
  ASSERT_EQ(parts.size(), 2u);
  auto* first = ZcDbAttribute::cast(ZcDbDatabase::objectOf(parts[0]));
  auto* second = ZcDbAttribute::cast(ZcDbDatabase::objectOf(parts[1]));
  ASSERT_TRUE(first && second);
  EXPECT_STREQ(first->tag(), L"NR");
  EXPECT_STREQ(first->textString(), L"7");
  EXPECT_STREQ(second->textString(), L"for the cutter");
  EXPECT_EQ(first->ownerId(), ref->objectId());
  ASSERT_EQ(defs.size(), 3u);
  EXPECT_TRUE(defs[1]->isInvisible());
  EXPECT_TRUE(defs[2]->isConstant());

  ASSERT_TRUE(region);
  double area = 0;
  EXPECT_EQ(region->getArea(area), Zcad::eOk);
  EXPECT_NEAR(area, 1200.0, 1e-9);

  ASSERT_TRUE(table);
  EXPECT_EQ(table->numRows(), 3);
  EXPECT_EQ(table->numColumns(), 2);
  EXPECT_EQ(table->columnWidth(0), 30.0);
  EXPECT_EQ(table->textString(1, 0), L"Front");
  EXPECT_EQ(table->textString(0, 0), L"Part set");
  // Row 0, column 1 lies under the merged title cell whose text is held at column 0.
  EXPECT_TRUE(table->isMergedCell(0, 1));
  EXPECT_EQ(table->blockTableRecord().isValid(), true);  // the block other readers draw it by

  ASSERT_TRUE(pline);
  EXPECT_EQ(pline->vertexIds().length(), 3);
}

// Erased objects stay out of the file, and so do references to them (group members, reactors).
TEST(DxfDrawing, ErasedObjectsAreNotWritten) {
  std::unique_ptr<ZcDbDatabase> db = makeSampleDrawing();
  auto* group = object<ZcDbGroup>(*db, entry(*db, db->groupDictionaryId(), L"Front|0"));
  ASSERT_TRUE(group);
  // The id is kept because the handle is still needed after the erasure, to search the written
  // text for it.
  ZcDbObjectId erased = group->memberIds()[1];
  ZcDbObject* member = nullptr;
  ASSERT_EQ(zcdbOpenObject(member, erased, ZcDb::kForWrite), Zcad::eOk);
  member->erase();
  member->close();
  std::string text = writeText(*db);
  const std::wstring handleText = erased.handle().text();
  // The line breaks on both sides make the search match a whole value: handle 2A is not found
  // inside 2AF. Group 5 would be the object's own handle, and group 340 the group's link to its
  // member.
  std::string handle = std::string("\n") + std::string(handleText.begin(), handleText.end()) + "\n";
  EXPECT_EQ(text.find("  5" + handle), std::string::npos);
  EXPECT_EQ(text.find("340" + handle), std::string::npos);
  std::unique_ptr<ZcDbDatabase> back = readText(text);
  ASSERT_TRUE(back);
  auto* read = object<ZcDbGroup>(*back, entry(*back, back->groupDictionaryId(), L"Front|0"));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->numEntities(), 2);
}

// The smallest file this host writes, less what a test removes or breaks.
std::string skeleton() {
  ZcDbDatabase db;
  return writeText(db);
}

// Changes the first match only. If there is none, the test is marked as failed and the text comes
// back unchanged.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

int lineOf(const std::string& text, const std::string& what) {
  std::size_t at = text.find(what);
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

TEST(DxfDrawing, MalformedFilesAreRefusedNamingTheLine) {
  std::string good = skeleton();
  // The LINE goes in just before the end of the section ahead of OBJECTS. Its only defect is the
  // value 1..5, so the refusal can come from nothing else.
  std::string withLine =
      replaced(good, "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS",
               "  0\nLINE\n  5\nABC\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n1..5\n"
               "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS");
  struct Case {
    const char* what;
    std::string text;
    int line;
    const wchar_t* message;
  } cases[] = {
      {"bad number", withLine, lineOf(withLine, " 10\n1..5"), L"group 10 needs a number, found \"1..5\""},
      {"cut in a section", good.substr(0, good.find("ENDTAB") + 7), 0, L"the file ends inside the"},
      {"no sections", "  0\nEOF\n", 1, L"the file holds no DXF sections"},
      {"not DXF", "hello\nworld\n", 1, L"a group code was expected"},
      {"code without value", good.substr(0, good.size() - 4), 0, L"without its value"},
      {"record outside a section", "  0\nSECTION\n  2\nHEADER\n  0\nENDSEC\n  0\nLINE\n", 7,
       L"a SECTION was expected"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<ZcDbDatabase> db;
    std::wstring error;
    EXPECT_NE(zcdbDxfReadText(c.text, db, error), Zcad::eOk) << c.what;
    // A refused file must hand out no half-read database.
    EXPECT_FALSE(db) << c.what;
    // A match at position 0 means that the message starts with this text.
    EXPECT_EQ(error.rfind(L"line ", 0), 0u) << c.what;
    if (c.line) {
      EXPECT_EQ(error.rfind(L"line " + std::to_wstring(c.line) + L": ", 0), 0u) << c.what;
    }
    EXPECT_NE(error.find(c.message), std::wstring::npos)
        << c.what << ": " << std::string(error.begin(), error.end());
  }
}

TEST(DxfDrawing, UnknownRecordsAreKeptOrSkipped) {
  // An object of a class this host does not know is kept and written back; an unknown entity is skipped.
  std::string text = replaced(skeleton(), "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS",
                              "  0\nHATCH\n  5\nA00\n330\n1F\n100\nAcDbEntity\n  8\n0\n  0\n"
                              "ENDSEC\n  0\nSECTION\n  2\nOBJECTS");
  // This pattern includes EOF, so the new record lands at the end of the last section, where
  // objects are read, and not among the entities.
  text = replaced(text, "  0\nENDSEC\n  0\nEOF",
                  "  0\nSCALE\n  5\nA01\n330\n0\n100\nAcDbScale\n300\n1:1\n  0\nENDSEC\n  0\nEOF");
  std::unique_ptr<ZcDbDatabase> db = readText(text);
  ASSERT_TRUE(db);
  EXPECT_FALSE(db->idForHandle(0xA00, false).isValid());
  ZcDbObjectId kept = db->idForHandle(0xA01, false);
  ASSERT_TRUE(kept.isValid());
  auto* raw = ZcDbDxfRawObject::cast(ZcDbDatabase::objectOf(kept));
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->recordName(), L"SCALE");
  std::string again = writeText(*db);
  // The record must come back group for group, with its handle A01 and owner 0 unchanged.
  EXPECT_NE(again.find("  0\nSCALE\n  5\nA01\n330\n0\n100\nAcDbScale\n300\n1:1\n"), std::string::npos);
}

// Without the environment variable the path is relative, so the tests must then be run from the
// top of the source tree.
std::string dataDir() {
  const char* top = std::getenv("KROJA_SOURCE_DIR");
  return std::string(top ? top : ".") + "/tests/host/dxf/data";
}

// Files the fuzzer found trouble with: each reads or is refused with a line, and what reads writes back.
TEST(DxfDrawing, FuzzerFindingsReadOrFailCleanly) {
  // Counted so that an empty folder fails the test instead of passing with nothing tried.
  int files = 0;
  for (const auto& file : std::filesystem::directory_iterator(dataDir() + "/fuzz")) {
    ++files;
    std::string text;
    std::wstring error;
    // Loading the bytes has to succeed for every file; only the parsing below may refuse one.
    ASSERT_EQ(zcdbDxfReadFileText(file.path().wstring(), text, error), Zcad::eOk);
    std::unique_ptr<ZcDbDatabase> db;
    if (zcdbDxfReadText(text, db, error) != Zcad::eOk) {
      EXPECT_EQ(error.rfind(L"line ", 0), 0u) << file.path();
      continue;
    }
    std::string again = writeText(*db);
    EXPECT_TRUE(readText(again)) << file.path();
  }
  EXPECT_GT(files, 0);
}

// Numbers beyond what a field can name (alignments, lineweights) read as the field's default.
TEST(DxfDrawing, UnknownAlignmentsAndLineweightsReadAsDefaults) {
  // The first TEXT has a lineweight and alignments outside the known values; the second has the
  // valid 211, 4 and 3, which must come through as they are, so a reader that always fell back to
  // defaults would fail. The layer's fallback differs from that of entities and the header: -303
  // becomes the lineweight default, while 999 and 77 become ByLayer.
  std::unique_ptr<ZcDbDatabase> db = readText(
      "  0\nSECTION\n  2\nHEADER\n  9\n$CELWEIGHT\n370\n999\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  0\nLAYER\n  2\nW\n 70\n0\n370\n-303\n  0\nENDTAB\n"
      "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
      "  0\nTEXT\n  8\nW\n370\n77\n 10\n0\n 20\n0\n 40\n1\n  1\nt\n 72\n9\n 73\n7\n"
      "  0\nTEXT\n  8\nW\n370\n211\n 10\n0\n 20\n0\n 40\n1\n  1\nt\n 72\n4\n 73\n3\n  0\nENDSEC\n  0\nEOF\n");
  ASSERT_TRUE(db);
  EXPECT_EQ(db->celweight(), ZcDb::kLnWtByLayer);
  auto* layer = object<ZcDbLayerTableRecord>(*db, db->layerId(L"W"));
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->lineWeight(), ZcDb::kLnWtByLwDefault);
  auto* model = object<ZcDbBlockTableRecord>(*db, db->modelSpaceId());
  ASSERT_TRUE(model);
  // The two texts are told apart only by position, so the reader has to keep the order of the
  // file.
  ASSERT_EQ(model->entityIds().length(), 2);
  auto* unknown = object<ZcDbText>(*db, model->entityIds()[0]);
  auto* known = object<ZcDbText>(*db, model->entityIds()[1]);
  ASSERT_TRUE(unknown && known);
  EXPECT_EQ(unknown->horizontalMode(), ZcDb::kTextLeft);
  EXPECT_EQ(unknown->verticalMode(), ZcDb::kTextBase);
  EXPECT_EQ(unknown->lineWeight(), ZcDb::kLnWtByLayer);
  EXPECT_EQ(known->horizontalMode(), ZcDb::kTextMid);
  EXPECT_EQ(known->verticalMode(), ZcDb::kTextTop);
  EXPECT_EQ(known->lineWeight(), ZcDb::kLnWt211);
}

TEST(DxfDrawing, ReadsAFileWrittenByAnotherProgram) {
  std::string path = dataDir() + "/ezdxf-drawing.dxf";
  std::unique_ptr<ZcDbDatabase> db;
  std::wstring error;
  ASSERT_EQ(zcdbDxfReadFile(std::wstring(path.begin(), path.end()).c_str(), db, error), Zcad::eOk)
      << std::string(error.begin(), error.end());
  std::map<std::wstring, int> kinds;
  auto* model = object<ZcDbBlockTableRecord>(*db, db->modelSpaceId());
  ASSERT_TRUE(model);
  // A kind that is absent counts as 0, so the checks below report it as a plain mismatch.
  for (const ZcDbObjectId& id : model->entityIds()) ++kinds[ZcDbDatabase::objectOf(id)->dxfName()];
  EXPECT_EQ(kinds[L"LINE"], 1);
  EXPECT_EQ(kinds[L"CIRCLE"], 1);
  EXPECT_EQ(kinds[L"LWPOLYLINE"], 1);
  EXPECT_EQ(kinds[L"SPLINE"], 1);

  // Relies on the LINE being the first entity of model space in this data file.
  auto* line = object<ZcDbLine>(*db, model->entityIds()[0]);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->layer(), L"^M");
  EXPECT_EQ(line->endPoint(), ZcGePoint3d(100, 50, 0));
  resbuf* xdata = line->xData(L"KrojaPart");
  ASSERT_TRUE(xdata && xdata->rbnext && xdata->rbnext->rbnext);
  EXPECT_EQ(xdata->rbnext->rbnext->resval.rint, 3);
  zcutRelRb(xdata);
  auto* group = object<ZcDbGroup>(*db, entry(*db, db->groupDictionaryId(), L"Front|0"));
  ASSERT_TRUE(group);
  ASSERT_EQ(group->memberIds().length(), 1);
  EXPECT_EQ(group->memberIds()[0], line->objectId());
  EXPECT_TRUE(line->hasPersistentReactor(group->objectId()));
  EXPECT_TRUE(
      object<ZcDbXrecord>(*db, entry(*db, entry(*db, db->namedObjectsDictionaryId(), L"Kroja"), L"Front")));
  auto* block = object<ZcDbBlockTableRecord>(*db, db->blockId(L"GradePoint"));
  ASSERT_TRUE(block);
  EXPECT_EQ(block->origin(), ZcGePoint3d(1, 2, 0));

  // What we write of it reads back the same.
  std::string text = writeText(*db);
  std::unique_ptr<ZcDbDatabase> again = readText(text);
  ASSERT_TRUE(again);
  // Our first output is compared with our second, not with the source file, whose layout and order
  // may differ from ours.
  EXPECT_EQ(writeText(*again), text);
}

// An R12 file, and the same without any handle (older writers give none): read, with handles made up.
TEST(DxfDrawing, ReadsOlderFilesWithAndWithoutHandles) {
  std::string text;
  std::wstring error;
  ASSERT_EQ(zcdbDxfReadFileText(std::filesystem::path(dataDir() + "/ezdxf-r12.dxf").wstring(), text, error),
            Zcad::eOk);
  std::string bare;
  std::istringstream lines(text);
  // Code and value are read as a pair to stay in step, and only the code decides: a value that
  // reads 5 is kept. Codes 5 and 105 both carry handles, the latter for dimension styles. The
  // comparison is exact, so it counts on the file padding code 5 to three characters.
  for (std::string code, value; std::getline(lines, code) && std::getline(lines, value);)
    if (code != "  5" && code != "105") bare += code + "\n" + value + "\n";
  for (const std::string& file : {text, bare}) {
    std::unique_ptr<ZcDbDatabase> db = readText(file);
    ASSERT_TRUE(db);
    auto* model = object<ZcDbBlockTableRecord>(*db, db->modelSpaceId());
    ASSERT_TRUE(model);
    std::map<std::wstring, int> kinds;
    for (const ZcDbObjectId& id : model->entityIds()) ++kinds[zcdbDxfObjectOf(id)->dxfName()];
    EXPECT_EQ(kinds[L"LINE"], 1);
    EXPECT_EQ(kinds[L"CIRCLE"], 1);
    // Asserted, because without an INSERT the loop below would skip every entity and check no
    // attribute.
    ASSERT_EQ(kinds[L"INSERT"], 1);
    for (const ZcDbObjectId& id : model->entityIds()) {
      auto* ref = ZcDbBlockReference::cast(zcdbDxfObjectOf(id));
      if (!ref) continue;
      std::vector<ZcDbObjectId> parts;
      ref->subEntityIds(parts);
      ASSERT_EQ(parts.size(), 1u);
      EXPECT_STREQ(ZcDbAttribute::cast(zcdbDxfObjectOf(parts[0]))->textString(), L"5");
    }
    std::set<std::uint64_t> handles;
    db->forEachObject([&](const ZcDbObjectId& id, ZcDbObject*) {
      // The insertion reports false for a value already present, so two objects sharing a handle
      // fail here.
      EXPECT_TRUE(handles.insert(id.handle().value()).second);
    });
    // Handle 0 stands for no object, so nothing may be given it, even when handles are made up.
    EXPECT_EQ(handles.count(0), 0u);
    // The set is sorted, so its last element is the highest handle in use. The seed must lie above
    // it, or the next object created could get a handle that is already taken.
    EXPECT_GT(db->handseed().value(), *handles.rbegin());
    std::string written = writeText(*db);
    EXPECT_TRUE(readText(written));
  }
}

}  // namespace
