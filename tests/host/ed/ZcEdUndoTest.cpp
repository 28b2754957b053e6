// ZcEdUndoTest.cpp: U after each of the host's commands gives the drawing back as it was, file for file —
// objects, tables and header variables (the current layer among them) — and takes back that command only.
#include <unistd.h>

#include <filesystem>

#include "host/db/ZcDbLayerTableRecord.h"
#include "host/db/ZcDbSpline.h"
#include "host/db/dxf/ZcDbDxfDatabase.h"
#include "tests/host/ed/DrawingFixture.h"

namespace {

class UndoTest : public DrawingFixture {
 protected:
  // The drawing as its file would hold it. The handle seed is left out: handles used once are not given out
  // again, so it only grows.
  std::string saved() {
    std::string text;
    std::wstring error;
    EXPECT_EQ(zcdbDxfWriteText(*db(), text, error), Zcad::eOk);
    size_t seed = text.find("$HANDSEED\n");
    if (seed != std::string::npos) {
      size_t valueStart = text.find('\n', text.find('\n', seed) + 1) + 1;
      text.erase(valueStart, text.find('\n', valueStart) - valueStart);
    }
    return text;
  }
  void run(std::initializer_list<std::wstring> answers) {
    answer(answers);
    zcedCommandLoop();
    EXPECT_TRUE(input_.empty());
  }
  std::wstring layerOf(const ZcDbObjectId& id) {
    ZcDbEntity* e = nullptr;
    if (zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) return L"";
    std::wstring name = e->layer();
    e->close();
    return name;
  }
  ZcDbObjectId lastEntity() {
    ZcDbBlockTableRecord* ms = nullptr;
    zcdbOpenObject(ms, db()->modelSpaceId(), ZcDb::kForRead);
    ZcDbObjectId id = ms->entityIds()[ms->entityIds().length() - 1];
    ms->close();
    return id;
  }
  std::wstring currentLayer() {
    ZcDbLayerTableRecord* layer = nullptr;
    if (zcdbOpenObject(layer, db()->clayer(), ZcDb::kForRead) != Zcad::eOk) return L"";
    std::wstring name = layer->getName();
    layer->close();
    return name;
  }
  // The drawing every case starts from: a line, a spline, and a layer "Sizes" that is not current.
  void drawStart() {
    line_ = line(0, 0, 10, 0);
    ZcGePoint3dArray fit;
    for (double x : {0.0, 5.0, 10.0}) fit.append(ZcGePoint3d(x, x == 5.0 ? 5.0 : 0.0, 0));
    spline_ = zced_kit::addToModelSpace(new ZcDbSpline(fit));
    db()->getOrCreateLayer(L"Sizes");
  }
  ZcDbObjectId line_, spline_;
};

TEST_F(UndoTest, UAfterEveryHostCommandGivesBackTheDrawing) {
  const std::wstring block = (std::filesystem::temp_directory_path() /
                              ("undo-block-" + std::to_string(::getpid()) + ".dxf")).wstring();
  {
    ZcDbDatabase side(/*buildDefaultDrawing=*/true, /*noDocument=*/true);
    side.getOrCreateLayer(L"FromBlock");
    ASSERT_EQ(side.saveAs(block.c_str()), Zcad::eOk);
  }
  struct Case {
    const char* what;
    std::vector<std::wstring> answers;  // "@line" and "@spline" stand for the start drawing's entities
    bool changes;
  } cases[] = {
      {"LINE", {L"LINE", L"0,0", L"5,0", L"5,5", L""}, true},
      {"PLINE", {L"PLINE", L"0,0", L"10,0", L"A", L"10,10", L""}, true},
      {"ARC", {L"ARC", L"0,0", L"1,1", L"2,0"}, true},
      {"CIRCLE", {L"CIRCLE", L"3,3", L"2"}, true},
      {"SPLINE", {L"SPLINE", L"0,0", L"5,5", L"10,0", L""}, true},
      {"POINT", {L"POINT", L"1,1"}, true},
      {"TEXT", {L"TEXT", L"0,0", L"3", L"0", L"label"}, true},
      {"ERASE", {L"ERASE", L"@line", L""}, true},
      {"MOVE", {L"MOVE", L"@line", L"", L"_D", L"4,0"}, true},
      {"ROTATE", {L"ROTATE", L"@line", L"", L"0,0", L"90"}, true},
      {"SPLINEDIT", {L"SPLINEDIT", L"@spline", L"_M", L"_S", L"9.5,0.2", L"12,1", L"_X", L"_X"}, true},
      {"INSERT", {L"INSERT", L"Hole=" + block, L"10,20", L"2", L"0"}, true},
      {"-LAYER Make new", {L"-LAYER", L"M", L"Made", L""}, true},
      {"-LAYER Make existing", {L"-LAYER", L"M", L"Sizes", L""}, true},
      {"-LAYER Make current", {L"-LAYER", L"M", L"0", L""}, false},
      {"-LAYER Set", {L"-LAYER", L"S", L"Sizes", L""}, true},
      {"-LAYER New", {L"-LAYER", L"N", L"A,B", L""}, true},
      {"-LAYER OFF", {L"-LAYER", L"OFF", L"Sizes", L""}, true},
      {"-LAYER Color", {L"-LAYER", L"C", L"3", L"Sizes", L""}, true},
      {"-LAYER Freeze", {L"-LAYER", L"F", L"Sizes", L""}, true},
      {"-LAYER LOck", {L"-LAYER", L"LO", L"Sizes", L""}, true},
      {"-VIEW save", {L"-VIEW", L"_S", L"Kept"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zcDocManagerPtr()->newDocument();
    drawStart();
    run({L"LINE", L"20,20", L"30,30", L""});  // a step before: U must leave it
    const std::string before = saved();
    for (const std::wstring& a : c.answers)
      answer({a == L"@line" ? handleOf(line_) : a == L"@spline" ? handleOf(spline_) : a});
    zcedCommandLoop();
    EXPECT_TRUE(input_.empty());
    EXPECT_EQ(saved() != before, c.changes);
    run({L"U"});
    EXPECT_EQ(saved(), before);
  }
  std::filesystem::remove(block);
}

TEST_F(UndoTest, LayerMadeAndUndoneIsGoneAndTheNextLineTakesTheLayerBefore) {
  drawStart();
  run({L"-LAYER", L"M", L"Made", L"", L"U", L"LINE", L"0,0", L"1,1", L""});
  EXPECT_TRUE(db()->layerId(L"Made").isNull());
  EXPECT_EQ(currentLayer(), L"0");
  EXPECT_EQ(layerOf(lastEntity()), L"0");
  EXPECT_EQ(saved().find("\nMade\n"), std::string::npos);
}

// A command that changed nothing is still the step U takes back; one of the view alone is none.
TEST_F(UndoTest, ACommandThatChangedNothingIsStillTheStepUTakesBack) {
  drawStart();
  run({L"LINE", L"0,0", L"1,1", L"", L"-LAYER", L"M", L"0", L"", L"U"});
  EXPECT_EQ(modelSpaceCount(), 3);  // the line drawn by LINE stays
  run({L"U"});
  EXPECT_EQ(modelSpaceCount(), 2);
  run({L"LINE", L"0,0", L"1,1", L"", L"ZOOM", L"E", L"REGEN", L"U"});
  EXPECT_EQ(modelSpaceCount(), 2);
}

// A name the drawing cannot take makes nothing, says why, and leaves the current layer where it was.
TEST_F(UndoTest, LayerNamesTheDrawingCannotTakeAreRefusedWithAReason) {
  drawStart();
  run({L"-LAYER", L"S", L"Sizes", L""});
  const std::string before = saved();
  struct Case {
    std::wstring name, reason;
  } cases[] = {
      {L"a<b", L"holds the character \"<\""},     {L"semi;colon", L"holds the character \";\""},
      {L"a\"b", L"holds the character \"\"\""},   {L"back\\slash", L"holds the character \"\\\""},
      {L"st*r", L"holds the character \"*\""},    {L"what?", L"holds the character \"?\""},
      {L"a=b", L"holds the character \"=\""},     {L"tab\there", L"holds a control character"},
      {L"*star", L"holds the character \"*\""},   {std::wstring(256, L'x'), L"is longer than 255 characters"},
  };
  for (const Case& c : cases) {
    output_.clear();
    run({L"-LAYER", L"M", c.name, L""});
    EXPECT_NE(transcript().find(L"Invalid layer name"), std::wstring::npos) << transcript();
    EXPECT_NE(transcript().find(c.reason), std::wstring::npos) << transcript();
    EXPECT_NE(transcript().find(L"the current layer is still \"Sizes\""), std::wstring::npos) << transcript();
    EXPECT_EQ(saved(), before);
  }
  EXPECT_NE(transcript().find(L"\"xxxxxxxx"), std::wstring::npos);  // a long name is shown cut short
  run({L"LINE", L"0,0", L"1,1", L""});
  EXPECT_EQ(layerOf(lastEntity()), L"Sizes");
}

}  // namespace
