// LayoutTest.cpp: the layout in the drawing — border, automatic placement by the box search (columns,
// the wrap to y = 1, no room, no progress), placement by drag, the closing line and the figures.
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbLine.h"
#include "plot/Layout_calc.h"
#include "plot/LayoutSearchMemo.h"
#include "plot/Layout_draw_form.h"
#include "tests/module/plot/PlotFixture.h"
#include "toolkit/BlockInsert.h"
#include "toolkit/Extents.h"

namespace {

class LayoutTest : public PlotFixture {
 protected:
  // Pieces with their grain lines along X: A 30 x 10, B 20 x 15, a left/right pair Sleeve 20 x 10.
  void SetUp() override {
    PlotFixture::SetUp();
    WriteModel(path("model.dxf"), {withGrain(L"A", 0, 0, 30, 10, Kroja_Part::kSingle),
                                   withGrain(L"B", 50, 0, 20, 15, Kroja_Part::kSingle),
                                   withGrain(L"Sleeve", 100, 0, 20, 10, Kroja_Part::kLeftRightPair)});
  }
  static ModelPiece withGrain(const wchar_t* name, double x, double y, double w, double h, int mode) {
    ModelPiece piece{name, Rectangle(x, y, w, h)};
    piece.grain = true;
    piece.grainFrom = ZcGePoint3d(x + 2, y + h / 2, 0);
    piece.grainTo = ZcGePoint3d(x + w - 2, y + h / 2, 0);
    piece.mode = mode;
    return piece;
  }
  void border(double width, double length) {
    Layout_drawer drawer;
    drawer.width = width;
    drawer.length = length;
    ASSERT_EQ(drawer.Draw(), 0);
  }
  CString block(const wchar_t* name, int direction = Kroja_Form_To_Plot::kSingle) {
    Kroja_Form_To_Plot piece(path("model.dxf").c_str(), L"", L"40", direction, Kroja_Form_To_Plot::kSewingLines);
    EXPECT_EQ(piece.LoadPart(name), 0);
    return piece.BlockName();
  }
  // Places a piece automatically: the status, with the placed extents in `box`.
  int place(const wchar_t* name, ZcDbExtents& box, int direction = Kroja_Form_To_Plot::kSingle, double rotation = 0) {
    Layout_draw_form_ByCalc form(block(name, direction), rotation);
    const int status = form.Draw();
    if (status == 0) {
      EXPECT_EQ(Layout_drawer::MarkForm(form.Id()), 0);
      box = EntityExtents(form.Id());
    }
    return status;
  }
  // A reference of a block that is no layout piece: a 6 x 4 outline.
  void label(double x, double y) {
    ZcDbObjectId block = db()->blockId(L"Label");
    if (block.isNull()) {
      ZcDbBlockTable* table = nullptr;
      ASSERT_EQ(db()->getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
      auto* record = new ZcDbBlockTableRecord;
      record->setName(L"Label");
      ASSERT_EQ(table->add(block, record), Zcad::eOk);
      table->close();
      auto* outline = new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(6, 4, 0));
      ZcDbObjectId line;
      record->appendZcDbEntity(line, outline);
      outline->close();
      record->close();
    }
    add(new ZcDbBlockReference(ZcGePoint3d(x, y, 0), block));
  }
  static double closingLineX() {
    const ZcDbExtents box = EntityExtents(Layout_drawer::FindTagged(LayoutTag::kClosingLine));
    return box.minPoint().x;
  }
};

TEST_F(LayoutTest, FiguresOfTwoPiecesPlacedInOneColumn) {
  border(100, 200);
  ZcDbExtents a, b;
  ASSERT_EQ(place(L"A", a), 0);
  ExpectNear(a.minPoint(), ZcGePoint3d(0, 0, 0), 1e-9);  // the first piece takes the corner
  EXPECT_NEAR(closingLineX(), 30, 1e-9);
  ASSERT_EQ(place(L"B", b), 0);
  ExpectNear(b.minPoint(), ZcGePoint3d(0, 11.1, 0), 1e-9);  // above A, 1.1 apart
  EXPECT_DOUBLE_EQ(Layout_calc_Width().Value(), 100);
  EXPECT_DOUBLE_EQ(Layout_calc_Length().Value(), 30);
  EXPECT_DOUBLE_EQ(layout_calc_ItemsCounter().Value(), 2);
  EXPECT_NEAR(Layout_calc_Efficiency().Value(), (300.0 + 300.0) / (30 * 100), 1e-9);
  EXPECT_DOUBLE_EQ(Layout_calc_EfficiencyPerPiece().Value(), 30);  // one single piece of each: 30 / 1
  EXPECT_DOUBLE_EQ(Layout_draw_closingLine().Value(), 30);
  EXPECT_TRUE(Layout_draw_closingLine().Id().isValid());
  EXPECT_EQ(Layout_drawer().Area(), 30 * 100);
}

TEST_F(LayoutTest, UsePerPieceCountsPairsAsOneGarment) {
  border(100, 200);
  ZcDbExtents box;
  ASSERT_EQ(place(L"Sleeve", box, Kroja_Form_To_Plot::kRight), 0);
  ASSERT_EQ(place(L"Sleeve", box, Kroja_Form_To_Plot::kLeft), 0);
  EXPECT_DOUBLE_EQ(Layout_calc_EfficiencyPerPiece().Value(), 20);  // 20 / (2 div 2)
  ASSERT_EQ(place(L"A", box), 0);  // a single piece too: counts are no longer halved
  EXPECT_DOUBLE_EQ(Layout_calc_EfficiencyPerPiece().Value(), 30);  // 30 / min(2, 1)
}

TEST_F(LayoutTest, AFullColumnWrapsToYOneRightOfThePiecesThatBlockIt) {
  border(25, 200);
  ZcDbExtents first, second, third;
  ASSERT_EQ(place(L"A", first), 0);
  ASSERT_EQ(place(L"A", second), 0);
  ExpectNear(second.minPoint(), ZcGePoint3d(0, 11.1, 0), 1e-9);
  ASSERT_EQ(place(L"A", third), 0);
  ExpectNear(third.minPoint(), ZcGePoint3d(31.1, 1, 0), 1e-9);
  EXPECT_NEAR(closingLineX(), 61.1, 1e-9);
}

TEST_F(LayoutTest, NoRoomWhenThePieceCannotFitOrTheSearchCannotProgress) {
  const struct {
    double width, length;
    int placedFirst;  // how many pieces A go in before the refusal
  } cases[] = {{8, 200, 0},     // taller than the width
               {100, 25, 0},    // longer than the layout
               {10.5, 200, 1},  // fits once; a new column at y = 1 would reach over the width
               {100, 50, 1}};   // the span of the pieces and this one would pass the layout's length
  for (const auto& c : cases) {
    NewDrawing();
    border(c.width, c.length);
    ZcDbExtents box;
    for (int i = 0; i < c.placedFirst; ++i) ASSERT_EQ(place(L"A", box), 0);
    EXPECT_EQ(place(L"A", box), 7) << c.width << " x " << c.length;
    EXPECT_EQ(Layout_drawer().PiecesCount(), c.placedFirst);  // the measuring reference is gone too
  }
}

TEST_F(LayoutTest, RotationTurnsThePieceBeforeItIsMeasured) {
  border(100, 200);
  ZcDbExtents box;
  ASSERT_EQ(place(L"A", box, Kroja_Form_To_Plot::kSingle, 90), 0);
  ExpectNear(box.minPoint(), ZcGePoint3d(0, 0, 0), 1e-9);
  ExpectNear(box.maxPoint(), ZcGePoint3d(10, 30, 0), 1e-9);
}

// A search goes on from what an earlier search for the same box found, as long as the drawing's changes
// since cannot have altered those tests. Searching afresh every time must give the same places, whatever
// happens between placements: obstacles that are no pieces put in the way, pieces moved away or erased.
TEST_F(LayoutTest, RememberedSearchesPlaceEveryPieceWhereFreshSearchesDo) {
  auto run = [&](bool fresh) -> std::vector<ZcGePoint3d> {
    NewDrawing();
    border(40, 1000);
    const CString a = block(L"A"), b = block(L"B");
    std::vector<ZcGePoint3d> corners;
    std::vector<ZcDbObjectId> placed;
    auto put = [&](const CString& name, double rotation = 0) {
      if (fresh) LayoutSearchMemo::Instance().Forget();
      Layout_draw_form_ByCalc form(name, rotation);
      const int status = form.Draw();
      EXPECT_EQ(status, 0) << corners.size();
      if (status != 0) return;
      Layout_drawer::MarkForm(form.Id());
      placed.push_back(form.Id());
      corners.push_back(EntityExtents(form.Id()).minPoint());
    };
    put(a);
    put(a);  // above the first: a walk of two tests, (0, 0) taken and (0, 11.1) free
    // Obstacles that are no pieces: one that meets the first box tested only, and with it lifts the walk
    // over the second piece; one that the walk then finds in its way only from that higher step.
    label(28, 6.9);
    label(10, 21.5);
    put(a);
    for (const CString& name : {a, a, b, a, b, a}) put(name);
    EXPECT_EQ(MoveBlock(placed[1], ZcGePoint3d(900, 20, 0)), 0);  // a gap in the first column
    put(a);
    EXPECT_EQ(EraseEntity(placed[5]), 0);
    for (const CString& name : {b, a, a}) put(name);
    put(a, 90);
    put(a, 90);
    put(b);
    return corners;
  };
  const std::vector<ZcGePoint3d> remembered = run(false);
  const std::vector<ZcGePoint3d> fresh = run(true);
  ASSERT_EQ(remembered.size(), 16u);
  EXPECT_EQ(remembered, fresh);
}

// The border and the closing line are found by their tags each time, whatever became of them in between.
TEST_F(LayoutTest, TaggedEntitiesAreFoundAsTheDrawingIsNow) {
  border(100, 200);
  const ZcDbObjectId first = Layout_drawer::FindTagged(LayoutTag::kBorder);
  ASSERT_TRUE(first.isValid());
  EXPECT_TRUE(Layout_drawer::FindTagged(LayoutTag::kClosingLine).isNull());
  auto polyline = [&](double width) {
    auto* outline = new ZcDbPolyline;
    for (unsigned i = 0; i < 4; ++i) outline->addVertexAt(i, ZcGePoint2d(i == 1 || i == 2 ? 50 : 0, i >= 2 ? width : 0));
    outline->setClosed(true);
    return add(outline);
  };
  const ZcDbObjectId second = polyline(30), plain = polyline(40);
  ASSERT_EQ(Tagged(second).AddTag(LayoutTag::kBorder), 0);
  EXPECT_EQ(Layout_drawer::FindTagged(LayoutTag::kBorder), first);  // the first in the drawing stays the border
  ASSERT_EQ(EraseEntity(first), 0);
  EXPECT_EQ(Layout_drawer::FindTagged(LayoutTag::kBorder), second);
  EXPECT_DOUBLE_EQ(Layout_calc_Width().Value(), 30);
  ASSERT_EQ(Tagged(plain).AddTag(LayoutTag::kClosingLine), 0);
  EXPECT_EQ(Layout_drawer::FindTagged(LayoutTag::kClosingLine), plain);
  ASSERT_EQ(EraseEntity(plain), 0);
  EXPECT_TRUE(Layout_drawer::FindTagged(LayoutTag::kClosingLine).isNull());
}

TEST_F(LayoutTest, PlacementByDragEndsWhereTheUserPutsIt) {
  border(100, 200);
  Layout_draw_form_ByUser dragged(block(L"B"), 0);
  answer({L"40,50"});
  ASSERT_EQ(dragged.Draw(), 0);
  const ZcDbExtents box = EntityExtents(dragged.Id());
  ExpectNear(box.minPoint(), ZcGePoint3d(30, 42.5, 0), 1e-9);
  EXPECT_NEAR(closingLineX(), 50, 1e-9);
  Layout_draw_form_ByUser cancelled(block(L"A"), 0);
  answer({L"^C"});
  EXPECT_EQ(cancelled.Draw(), 3);
  ExpectNear(EntityExtents(cancelled.Id()).minPoint(), ZcGePoint3d(-15, -5, 0), 1e-9);
}

TEST_F(LayoutTest, WithoutABorderTheFiguresAreZeroAndNothingIsPlacedAutomatically) {
  Layout_drawer tiny;
  tiny.width = 0;
  tiny.length = 100;
  EXPECT_EQ(tiny.Draw(), 3);
  EXPECT_NE(transcript().find(L"Layout_drawer::Draw"), std::wstring::npos);
  EXPECT_EQ(Layout_drawer().status, Layout_drawer::kNoBorder);
  ZcDbExtents box;
  EXPECT_EQ(place(L"A", box), 7);
  EXPECT_EQ(Layout_calc_Width().Value(), 0);
  EXPECT_EQ(Layout_calc_Length().Value(), 0);
  EXPECT_EQ(Layout_calc_Efficiency().Value(), 0);
  EXPECT_EQ(Layout_calc_EfficiencyPerPiece().Value(), 0);
  EXPECT_EQ(Layout_draw_form_ByCalc(L"", 0).Draw(), 47);
  EXPECT_EQ(Layout_draw_form_ByCalc(L"model|Nothing|40|S|S", 0).Draw(), 379);
}

}  // namespace
