// LayoutPieceTest.cpp: layout piece block names and their reading back, the block built from a model
// drawing (lines kept, mirrored for the side, turned to the grain line, centred, filled, coloured) and
// reused, piece records read from a model, and models that cannot give a piece.
#include "plot/Kroja_Part_Reader.h"
#include "plot/Tagged.h"
#include "tests/module/plot/PlotFixture.h"
#include "toolkit/Extents.h"

namespace {

class LayoutPieceTest : public PlotFixture {
 protected:
  // A right triangle 40 x 20 with its grain line at 30 degrees, a cut line 2 outside it in size 40.
  void SetUp() override {
    // This override replaces the base SetUp, so the fixture's own preparation runs only because of
    // this call.
    PlotFixture::SetUp();
    ModelPiece front{L"Front", {ZcGePoint3d(0, 0, 0), ZcGePoint3d(40, 0, 0), ZcGePoint3d(0, 20, 0)}};
    front.grain = true;
    front.grainFrom = ZcGePoint3d(5, 5, 0);
    // 10 * cos 30° = 8.66 and 10 * sin 30° = 5, so the grain line runs from (5, 5) to (13.66, 10).
    // Its length of 10 is measured again in the finished block, where it must lie along X.
    front.grainTo = ZcGePoint3d(5 + 10 * std::cos(M_PI / 6), 5 + 10 * std::sin(M_PI / 6), 0);
    ModelPiece plain{L"Plain", Rectangle(100, 0, 30, 10)};
    WriteModel(path("jacket.dxf"), {front, plain});
  }
  // Only describes the piece. The tests pass an empty name here and give the real one to LoadPart,
  // after which BlockName() contains it.
  Kroja_Form_To_Plot piece(const wchar_t* name, const wchar_t* size, int direction, int lines) {
    return Kroja_Form_To_Plot(path("jacket.dxf").c_str(), name, size, direction, lines);
  }
  static ZcDbExtents ContentExtents(const ZcDbObjectId& block) {
    ZcDbExtents box;
    AddExtents(BlockContent(block), box);
    return box;
  }
  // The region's area of the block, -2 when there is none.
  static double RegionArea(const ZcDbObjectId& block) {
    for (const ZcDbObjectId& id : BlockContent(block)) {
      ZcDbRegion* region = nullptr;
      // Opening an entity of another class as a region fails, which skips lines and the like. The
      // first region found decides the result, and it is closed before the return.
      if (zcdbOpenObject(region, id, ZcDb::kForRead) != Zcad::eOk) continue;
      double area = 0;
      region->getArea(area);
      region->close();
      return area;
    }
    return -2;
  }
};

TEST(LayoutPieceName, ComposedAndReadBack) {
  EXPECT_EQ(Kroja_Form_To_Plot(L"C:\\models\\jacket.dwg", L"FRONT", L"38", 1, 2).BlockName(), L"jacket|FRONT|38|L|B");
  // Direction 9 and lines -1 are outside the known codes, and each is written as 0 instead of a
  // letter.
  EXPECT_EQ(Kroja_Form_To_Plot(L"C:\\m\\coat.dwg", L"BACK", L"40", 9, -1).BlockName(), L"coat|BACK|40|0|0");
  // Without a piece name there is no block name at all, even though model and size are given.
  EXPECT_EQ(Kroja_Form_To_Plot(L"C:\\m\\coat.dwg", L"", L"40", 0, 0).BlockName(), L"");
  const struct {
    const wchar_t* name;
    const wchar_t* size;
    int direction, lines;
  } cases[] = {{L"jacket|FRONT|38|l|c", L"38", 1, 0}, {L"jacket|FRONT", L"", 0, 2}, {L"a|b|c|t|s", L"c", 3, 1},
               {L"a|b|c|x|y", L"c", 0, 2},          {L"a|b|c|B|S|more", L"c", 4, 2}};
  for (const auto& c : cases) {
    const Kroja_Form_To_Plot read = Kroja_Form_To_Plot::FromBlockName(c.name);
    EXPECT_EQ(read.sizeName, c.size) << zcwinToUtf8(c.name);
    EXPECT_EQ(read.direction, c.direction) << zcwinToUtf8(c.name);
    EXPECT_EQ(read.lines, c.lines) << zcwinToUtf8(c.name);
  }
  EXPECT_EQ(Kroja_Form_To_Plot::FromBlockName(L"jacket|FRONT").modelPath, L"jacket");
}

// Follows one right-hand piece through the whole build: name, turning, centring, filling, layer
// and colour, tags. The asserts on LoadPart and blockId come first because all later checks open
// that block.
TEST_F(LayoutPieceTest, BlockIsCentredTurnedToTheGrainAndFilledWithTheOutlineArea) {
  Kroja_Form_To_Plot right = piece(L"", L"40", Kroja_Form_To_Plot::kRight, Kroja_Form_To_Plot::kSewingLines);
  ASSERT_EQ(right.LoadPart(L"Front"), 0);
  ASSERT_TRUE(right.blockId.isValid());
  EXPECT_EQ(right.BlockName(), L"jacket|Front|40|R|S");
  ZcGePoint3d from, to;
  ASSERT_TRUE(BlockLeader(right.blockId, from, to));
  EXPECT_NEAR((to - from).y, 0.0, 1e-9);  // the grain runs along the fabric's length
  // The sign of x is left open: the grain line may point either way along X, but turning must keep
  // its length of 10.
  EXPECT_NEAR(std::fabs((to - from).x), 10.0, 1e-9);
  const ZcDbExtents box = ContentExtents(right.blockId);
  // The middle of the content's box has to be the block's origin, so that an insertion point is
  // the centre of the placed piece.
  ExpectNear(box.minPoint() + (box.maxPoint() - box.minPoint()) / 2, ZcGePoint3d::kOrigin, 1e-9);
  EXPECT_NEAR(RegionArea(right.blockId), 400.0, 1e-6);
  EXPECT_NEAR(Kroja_Form_To_Plot::PieceArea(right.blockId), 400.0, 1e-6);
  for (const ZcDbObjectId& id : BlockContent(right.blockId)) {
    EXPECT_EQ(layerOf(id), L"0");
    EXPECT_EQ(colourOf(id), 3);  // the colour of size 40's layer
  }
  EXPECT_TRUE(Tagged(right.blockId).HasTag(L"form"));
  CStringArray material;
  Tagged(right.blockId).FindTags(L"material=", material);
  // The tag is present even though no material was set; its value after the equals sign is empty.
  ASSERT_EQ(material.GetSize(), 1);
  EXPECT_EQ(material[0], L"material=");
}

// Compares the three blocks point by point, which works only while each build adds its entities in
// the same order. The equal lengths are asserted first so that the shared index stays in range.
TEST_F(LayoutPieceTest, LeftIsTheMirrorImageOfRightAcrossTheGrain) {
  Kroja_Form_To_Plot right = piece(L"", L"40", Kroja_Form_To_Plot::kRight, Kroja_Form_To_Plot::kSewingLines);
  Kroja_Form_To_Plot left = piece(L"", L"40", Kroja_Form_To_Plot::kLeft, Kroja_Form_To_Plot::kSewingLines);
  Kroja_Form_To_Plot bottom = piece(L"", L"40", Kroja_Form_To_Plot::kBottom, Kroja_Form_To_Plot::kSewingLines);
  ASSERT_EQ(right.LoadPart(L"Front"), 0);
  ASSERT_EQ(left.LoadPart(L"Front"), 0);
  ASSERT_EQ(bottom.LoadPart(L"Front"), 0);
  ZcGePoint3dArray r, l, b;
  for (const ZcDbObjectId& id : BlockContent(right.blockId)) UI_Entity(id).collectPoints(r);
  for (const ZcDbObjectId& id : BlockContent(left.blockId)) UI_Entity(id).collectPoints(l);
  for (const ZcDbObjectId& id : BlockContent(bottom.blockId)) UI_Entity(id).collectPoints(b);
  ASSERT_EQ(r.length(), l.length());
  ASSERT_EQ(r.length(), b.length());
  // L is R flipped across its grain. B is flipped square to the grain, which turns its grain line round:
  // turned back to +X it lies as L does.
  for (int i = 0; i < r.length(); ++i) {
    // For example, a point of R at (8, 3) is expected at (8, -3) in L. For B the flip square to
    // the grain gives (-8, 3), and the half turn that brings the grain line back to +X gives (8,
    // -3) too.
    ExpectNear(l[i], ZcGePoint3d(r[i].x, -r[i].y, 0), 1e-6);
    ExpectNear(b[i], l[i], 1e-6);
  }
  EXPECT_NEAR(Kroja_Form_To_Plot::PieceArea(left.blockId), 400.0, 1e-6);
}

TEST_F(LayoutPieceTest, OneBlockPerDescriptionReusedAndALinesChoiceMakesAnother) {
  Kroja_Form_To_Plot first = piece(L"", L"40", Kroja_Form_To_Plot::kSingle, Kroja_Form_To_Plot::kBothLines);
  ASSERT_EQ(first.LoadPart(L"Front"), 0);
  // Counted after the first load, so that a second block made by the repeated request would show
  // up as a higher number.
  const int blocks = blockCount();
  std::filesystem::remove(root_ / "jacket.dxf");  // a block already made needs no model
  Kroja_Form_To_Plot again = piece(L"", L"40", Kroja_Form_To_Plot::kSingle, Kroja_Form_To_Plot::kBothLines);
  ASSERT_EQ(again.LoadPart(L"Front"), 0);
  EXPECT_EQ(again.blockId, first.blockId);
  EXPECT_EQ(blockCount(), blocks);
  // Only the lines choice differs from the first request. It is part of the block name, so the
  // existing block does not match and the build fails on the removed model.
  Kroja_Form_To_Plot cut = piece(L"", L"40", Kroja_Form_To_Plot::kSingle, Kroja_Form_To_Plot::kCutLines);
  EXPECT_NE(cut.LoadPart(L"Front"), 0);  // a new block needs the model again
}

TEST_F(LayoutPieceTest, LinesChoiceKeepsCutLinesSewingLinesOrBoth) {
  const struct {
    const wchar_t* size;
    int lines;
    double area;  // of the region; 0: no closed outline in the block
  } cases[] = {{L"40", Kroja_Form_To_Plot::kCutLines, 0}, {L"40", Kroja_Form_To_Plot::kSewingLines, 400},
               {L"40", Kroja_Form_To_Plot::kBothLines, 0}, {L"38", Kroja_Form_To_Plot::kCutLines, 0}};
  ModelPiece withCut{L"Sleeve", Rectangle(0, 0, 20, 10)};
  withCut.cutLine = 2;
  withCut.grain = true;
  withCut.grainFrom = ZcGePoint3d(2, 5, 0);
  withCut.grainTo = ZcGePoint3d(18, 5, 0);
  NewDrawing();
  WriteModel(path("sleeve.dxf"), {withCut});
  for (const auto& c : cases) {
    Kroja_Form_To_Plot block(path("sleeve.dxf").c_str(), L"", c.size, 0, c.lines);
    const int status = block.LoadPart(L"Sleeve");
    // The sewing choice has to be tested first, as its row is also in size 40 and would otherwise
    // expect 336. With both lines kept the outer cut line sets the area, so that row expects 336
    // as well. Size 38 has no cut line and expects 0.
    const double expected = c.lines == Kroja_Form_To_Plot::kSewingLines ? 200.0
                            : std::wstring(c.size) == L"40"          ? 24.0 * 14.0
                                                                     : 0.0;
    EXPECT_EQ(status, 0) << c.lines;
    EXPECT_NEAR(Kroja_Form_To_Plot::PieceArea(block.blockId), expected, 1e-6) << zcwinToUtf8(c.size) << c.lines;
  }
  // Belongs to the size 38 row: a block without a closed outline still loads with status 0, and
  // the failed filling is only reported in the transcript.
  EXPECT_NE(transcript().find(L"Fill form error: the piece outline does not enclose an area"), std::wstring::npos);
}

TEST_F(LayoutPieceTest, PieceWithoutGrainLineIsLaidOutAsDrawnAndSaysSo) {
  Kroja_Form_To_Plot plain = piece(L"", L"38", Kroja_Form_To_Plot::kLeft, Kroja_Form_To_Plot::kBothLines);
  ASSERT_EQ(plain.LoadPart(L"Plain"), 0);
  const ZcDbExtents box = ContentExtents(plain.blockId);
  // Plain lies at (100, 0) to (130, 10) in the model, with its centre at (115, 5). Moving that
  // centre to the origin gives (-15, -5) to (15, 5). A rectangle keeps the same box when mirrored,
  // so the left direction changes nothing here.
  ExpectNear(box.minPoint(), ZcGePoint3d(-15, -5, 0), 1e-9);
  ExpectNear(box.maxPoint(), ZcGePoint3d(15, 5, 0), 1e-9);
  EXPECT_NE(transcript().find(L"The piece Plain of the model drawing " + path("jacket.dxf") + L" has no grain line"),
            std::wstring::npos)
      << zcwinToUtf8(transcript());
}

TEST_F(LayoutPieceTest, ModelsThatCannotGiveThePieceAreRefusedByNameAndTheDrawingKeepsItsBlocks) {
  // The stream is a temporary that is destroyed at the end of this statement, so the file is
  // written out and closed before any model is read.
  std::ofstream(root_ / "damaged.dxf") << "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nnot a number\n";
  const int blocks = blockCount();
  const struct {
    const char* file;
    const wchar_t* piece;
    const wchar_t* size;
    int status;
    std::wstring message;
  } cases[] = {
      {"missing.dxf", L"Front", L"40", -1, L"The model drawing cannot be read:\n" + path("missing.dxf")},
      {"damaged.dxf", L"Front", L"40", -1, L"The model drawing cannot be read:\n" + path("damaged.dxf")},
      {"jacket.dxf", L"Back", L"40", 20, L"The model drawing " + path("jacket.dxf") + L" has no piece Back in size 40."},
      {"jacket.dxf", L"Front", L"44", 20, L"The model drawing " + path("jacket.dxf") + L" has no piece Front in size 44."},
  };
  for (const auto& c : cases) {
    Kroja_Form_To_Plot block(path(c.file).c_str(), L"", c.size, 0, 2);
    const int status = block.LoadPart(c.piece);
    // A negative status in the table means that any failure will do, since the reader's own code
    // is not fixed here. A piece or size that the model lacks must give exactly 20.
    if (c.status < 0) EXPECT_NE(status, 0) << c.file;
    else EXPECT_EQ(status, c.status) << c.file;
    // Each message contains its own path, or its own piece and size, so text left in the
    // transcript by an earlier row cannot satisfy a later one.
    EXPECT_NE(transcript().find(c.message), std::wstring::npos) << zcwinToUtf8(transcript());
    EXPECT_FALSE(block.blockId.isValid());
  }
  EXPECT_EQ(blockCount(), blocks);
  // An empty piece name is refused with its own status, 3, although the model itself can be read.
  EXPECT_EQ(Kroja_Form_To_Plot(path("jacket.dxf").c_str(), L"", L"40", 0, 2).LoadPart(L""), 3);
}

TEST_F(LayoutPieceTest, PieceRecordsAreReadFromTheModel) {
  NewDrawing();
  ModelPiece pair{L"Sleeve", Rectangle(0, 0, 20, 10)};
  pair.mode = Kroja_Part::kLeftRightPair;
  WriteModel(path("coat.dxf"), {pair});
  Kroja_Part part;
  bool found = false;
  ASSERT_EQ(Kroja_Part_Reader(path("coat.dxf").c_str()).Read(L"Sleeve", part, &found), 0);
  EXPECT_TRUE(found);
  EXPECT_EQ(part.name, L"Sleeve");
  EXPECT_EQ(part.mode, Kroja_Part::kLeftRightPair);
  // A piece without a record is no error: the status stays 0 and found tells the difference. The
  // same part is passed again, so the checks below cover what such a read writes over an earlier
  // result. Only an unreadable file gives a non-zero status, and there the found argument is left
  // out.
  ASSERT_EQ(Kroja_Part_Reader(path("coat.dxf").c_str()).Read(L"Collar", part, &found), 0);
  EXPECT_FALSE(found);
  EXPECT_EQ(part.name, L"Collar");
  EXPECT_EQ(part.mode, 0);
  EXPECT_NE(Kroja_Part_Reader(path("none.dxf").c_str()).Read(L"Sleeve", part), 0);
}

}  // namespace
