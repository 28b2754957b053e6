// SymbolObserverTest.cpp: the preview symbol of a tracking command dragged along the tape, copied into
// every size at its relative place along each size's curve, and removed by Escape.
#include "construction/Kroja_Miarka.h"
#include "construction/Kroja_Observer_Symbol.h"
#include "tests/module/tracking/PieceTrackingFixture.h"
#include "toolkit/UI_Entity.h"

namespace {

// Drags a symbol along the base piece's bottom edge and checks where its copies land in the other
// sizes. The set-up lowers one corner of size 40, so that its bottom edge slopes and a copy placed
// by plain coordinates would differ from one placed by relative position. Run() queues the input,
// attaches the symbol to a tape and returns the tape's result, 0 when finished and 180 when
// cancelled. The symbol belongs to the caller, so its state can still be read after the tape is
// gone.
class SymbolTest : public PieceTrackingFixture {
 protected:
  void SetUp() override {
    PieceTrackingFixture::SetUp();
    sizes();
    square(L"Front");
    // Size 40's bottom edge runs down to (10, -4): its grade point 2 moved there.
    const ZcDbObjectId bottom = lineFrom(L"Front|40", ZcGePoint3d(0, 0, 0));
    ASSERT_FALSE(bottom.isNull());
    {
      // The inner block closes the edge again before the grade points are looked up.
      ZcDbObjectPointer<ZcDbLine> edge(bottom, ZcDb::kForWrite);
      edge->setEndPoint(ZcGePoint3d(10, -4, 0));
    }
    for (const ZcDbObjectId& point : gradePoints(members(L"Front|40")))
      if (positionOf(point) == ZcGePoint3d(10, 0, 0)) {
        // The grade point is still at the old corner (10, 0). It has to follow the edge's end, or
        // the size's grade points and its curve would no longer agree.
        ZcDbObjectPointer<ZcDbBlockReference> ref(point, ZcDb::kForWrite);
        ref->setPosition(ZcGePoint3d(10, -4, 0));
      }
    UI_Entity(reference(-50, -50, L"Notch")).erase();  // defines the symbol's block
  }
  int Run(std::initializer_list<std::wstring> input, Kroja_Observer_Symbol& symbol) {
    answer(input);
    Kroja_Picket tape;
    tape.Attach(&symbol);
    return tape.Run();
  }
};

TEST_F(SymbolTest, TheSymbolIsCopiedIntoEverySizeAtItsRelativePlaceAlongThatSizesCurve) {
  Kroja_Observer_Symbol symbol(Kroja_SpecialPoint(L"Notch", 1.0));
  ASSERT_TRUE(symbol.IsValid());
  EXPECT_EQ(Run({L"0,0", L"move 3,0", L"move 4,0", L"pick 4,0", L"enter"}, symbol), 0);
  EXPECT_EQ(symbol.pieceName, L"Front");
  // The pick at x = 4 on an edge 10 long gives 4 / 10 = 0.4.
  EXPECT_NEAR(symbol.relativePosition, 0.4, 1e-9);
  const ZcDbObjectIdArray in38 = ofKind<ZcDbBlockReference>(members(L"Front|38"));
  const ZcDbObjectIdArray in40 = ofKind<ZcDbBlockReference>(members(L"Front|40"));
  // Grade points are block references as well, so they are taken out of each group's references to
  // leave just the copied symbol.
  ZcDbObjectIdArray notch38, notch40;
  const ZcDbObjectIdArray points38 = gradePoints(in38), points40 = gradePoints(in40);
  for (const ZcDbObjectId& id : in38)
    if (!points38.contains(id)) notch38.append(id);
  for (const ZcDbObjectId& id : in40)
    if (!points40.contains(id)) notch40.append(id);
  ASSERT_EQ(notch38.length(), 1);
  ASSERT_EQ(notch40.length(), 1);
  const ZcGePoint3d at38 = positionOf(notch38[0]), at40 = positionOf(notch40[0]);
  EXPECT_NEAR(at38.x, 4, 1e-6);
  EXPECT_NEAR(at38.y, 0, 1e-6);
  EXPECT_NEAR(at40.x, 4, 1e-6);
  // Size 40's edge runs from (0, 0) to (10, -4), so 0.4 of the way along it is (4, -1.6). Size 38
  // kept its level edge and gets (4, 0).
  EXPECT_NEAR(at40.y, -1.6, 1e-6);
  EXPECT_EQ(layerOf(notch40[0]), L"40");
  // The preview stays where it was placed, now an ordinary entity.
  EXPECT_FALSE(symbol.symbol.reference.isTransient());
  EXPECT_EQ(positionOf(symbol.symbol.reference), ZcGePoint3d(4, 0, 0));
}

TEST_F(SymbolTest, EscapeLeavesNoPreviewAndNoCopies) {
  const int before = liveEntityCount();
  const int in40 = members(L"Front|40").length();
  Kroja_Observer_Symbol symbol(Kroja_SpecialPoint(L"Notch", 1.0));
  EXPECT_EQ(Run({L"0,0", L"move 4,0", L"esc"}, symbol), 180);
  EXPECT_EQ(liveEntityCount(), before);
  EXPECT_EQ(members(L"Front|40").length(), in40);
  Kroja_Observer_Symbol picked(Kroja_SpecialPoint(L"Notch", 1.0));
  // A pick alone settles nothing: Escape after it still removes the preview and makes no copies.
  EXPECT_EQ(Run({L"0,0", L"move 4,0", L"pick 4,0", L"esc"}, picked), 180);
  EXPECT_EQ(liveEntityCount(), before);
}

TEST_F(SymbolTest, ASymbolWithoutScaleOrSourceIsNotValid) {
  EXPECT_FALSE(Kroja_Observer_Symbol(Kroja_SpecialPoint(L"Notch", 0)).IsValid());
  EXPECT_FALSE(Kroja_Observer_Symbol(Kroja_SpecialPoint(L"", 1)).IsValid());
}

}  // namespace
