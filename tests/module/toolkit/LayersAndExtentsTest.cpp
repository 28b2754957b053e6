// LayersAndExtentsTest.cpp: finding and making layers, their colours, switching every layer on for a while
// and back, and the extents of entity lists.
#include "tests/module/toolkit/ToolkitFixture.h"
#include "toolkit/Extents.h"
#include "toolkit/Layers.h"
#include "toolkit/ToolkitStatus.h"

namespace {

using LayersTest = ToolkitFixture;

int LayerCount() {
  CStringArray names;
  LayerNames(nullptr, names);
  return static_cast<int>(names.GetSize());
}

// GetOrCreateLayer returns 0 whether the layer was found or made; the layer count shows which
// happened. A second request for M gives the same record pointer and leaves the count at 3.
TEST_F(LayersTest, GetOrCreateFindsAnExistingLayerAndMakesAMissingOneOnThawedUnlocked) {
  ZcDbLayerTableRecord* zero = nullptr;
  ASSERT_EQ(GetOrCreateLayer(L"0", zero), 0);
  EXPECT_EQ(zero, FindLayer(L"0"));
  EXPECT_EQ(LayerCount(), 2);  // "0" and "DEFPOINTS"

  ZcDbLayerTableRecord* made = nullptr;
  ASSERT_EQ(GetOrCreateLayer(L"M", made), 0);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(LayerCount(), 3);
  EXPECT_EQ(LayerName(made), CString(L"M"));
  EXPECT_FALSE(made->isOpen());  // handed out closed
  EXPECT_TRUE(IsLayerVisible(made));
  EXPECT_FALSE(made->isLocked());
  ZcDbLayerTableRecord* again = nullptr;
  ASSERT_EQ(GetOrCreateLayer(L"M", again), 0);
  EXPECT_EQ(again, made);
  EXPECT_EQ(LayerCount(), 3);

  EXPECT_EQ(FindLayer(L"Missing"), nullptr);
  ZcDbLayerTableRecord* bad = nullptr;
  // CreateLayer refuses both a name with a character the host does not allow and a name already
  // taken. In either case the output pointer stays null, so the existing M is not handed out by
  // mistake.
  EXPECT_EQ(CreateLayer(L"a<b", bad), ToolkitStatus::kLayerNotCreated);
  EXPECT_EQ(CreateLayer(L"M", bad), ToolkitStatus::kLayerNotCreated);
  EXPECT_EQ(bad, nullptr);
  EXPECT_EQ(LayerRecord(db()->modelSpaceId()), nullptr);  // not a layer
}

TEST_F(LayersTest, ColourIndexIsTheHostsOwnIncludingByLayerAndByBlock) {
  ZcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(GetOrCreateLayer(L"C", layer), 0);
  // 7 comes last on purpose: the rejected 300 further down must leave exactly that value behind.
  for (short index : {short{1}, short{0}, short{256}, short{7}}) {
    ASSERT_EQ(SetLayerColor(layer, index), 0) << index;
    EXPECT_EQ(LayerColorIndex(layer), index);
  }
  // A missing record gives -1, because 0 is itself a valid colour index.
  EXPECT_EQ(LayerColorIndex(nullptr), -1);
  EXPECT_EQ(SetLayerColor(layer, 300), Zcad::eOutOfRange);
  EXPECT_EQ(LayerColorIndex(layer), 7);
  // A record already open for write is used as it is and left open.
  ZcDbLayerTableRecord* open = nullptr;
  ASSERT_EQ(zcdbOpenObject(open, layer->objectId(), ZcDb::kForWrite), Zcad::eOk);
  // The caller's own write access is used. Opening the record again would fail, and closing it
  // would take it away from the caller, who still has to call close.
  EXPECT_EQ(SetLayerColor(open, 3), 0);
  EXPECT_TRUE(open->isWriteEnabled());
  open->close();
  EXPECT_EQ(LayerColorIndex(layer), 3);
}

TEST_F(LayersTest, VisibilitySavedThenAllOnThenRestoredAsBefore) {
  ZcDbLayerTableRecord *off = nullptr, *frozen = nullptr, *gone = nullptr;
  ASSERT_EQ(GetOrCreateLayer(L"Off", off), 0);
  ASSERT_EQ(GetOrCreateLayer(L"Frozen", frozen), 0);
  ASSERT_EQ(GetOrCreateLayer(L"Gone", gone), 0);
  // The loop variable is a copy of each pointer, so the open call writes to the copy and leaves
  // off and gone as they were.
  for (ZcDbLayerTableRecord* l : {off, gone}) {
    ASSERT_EQ(zcdbOpenObject(l, l->objectId(), ZcDb::kForWrite), Zcad::eOk);
    l->setIsOff(true);
    l->close();
  }
  ASSERT_EQ(zcdbOpenObject(frozen, frozen->objectId(), ZcDb::kForWrite), Zcad::eOk);
  // This layer is frozen but not switched off. The two flags are separate, and either one alone
  // makes IsLayerVisible false.
  frozen->setIsFrozen(true);
  frozen->close();
  EXPECT_FALSE(IsLayerVisible(frozen));

  LayerVisibility saved = SaveLayerVisibility(AllLayers());
  // The saved map holds the on/off flag by layer name, not visibility as such, which is why Frozen
  // is listed as true. The extra parentheses keep the macro from splitting its argument at the
  // commas inside the braces.
  EXPECT_EQ(saved, (LayerVisibility{{L"0", true}, {L"DEFPOINTS", true}, {L"Frozen", true}, {L"Gone", false},
                                    {L"Off", false}}));
  TurnAllLayersOn(AllLayers());
  EXPECT_TRUE(IsLayerVisible(off));
  // Deleted during the work: skipped when restoring; made during the work: keeps its own state.
  ASSERT_EQ(zcdbOpenObject(gone, gone->objectId(), ZcDb::kForWrite), Zcad::eOk);
  gone->erase();
  gone->close();
  ZcDbLayerTableRecord* fresh = nullptr;
  ASSERT_EQ(GetOrCreateLayer(L"Fresh", fresh), 0);
  // The map still names Gone, which has been erased, and knows nothing of Fresh. Restoring must
  // therefore look up each name afresh and neither fail on a missing layer nor recreate it.
  RestoreLayerVisibility(saved);
  EXPECT_FALSE(IsLayerVisible(off));
  EXPECT_TRUE(IsLayerVisible(FindLayer(L"0")));
  EXPECT_TRUE(IsLayerVisible(fresh));
  EXPECT_FALSE(IsLayerVisible(frozen));  // still frozen, and on as it was
  EXPECT_EQ(SaveLayerVisibility({frozen}).at(L"Frozen"), true);
  EXPECT_EQ(FindLayer(L"Gone"), nullptr);
}

using ExtentsTest = ToolkitFixture;

TEST_F(ExtentsTest, EmptyListLeavesTheBoxAndTwoEntitiesAreEnclosed) {
  ZcDbExtents box(ZcGePoint3d(1, 1, 0), ZcGePoint3d(2, 2, 0));
  // An empty list returns a status other than 0, yet the box keeps its corners, so a caller may go
  // on using what it had.
  EXPECT_EQ(AddExtents(ZcDbObjectIdArray(), box), ToolkitStatus::kNothingHeld);
  ExpectNear(box.minPoint(), ZcGePoint3d(1, 1, 0));
  ExpectNear(box.maxPoint(), ZcGePoint3d(2, 2, 0));

  ZcDbExtents both;
  ZcDbObjectIdArray ids{line(0, 0, 10, 5), circle(20, 0, 2), ZcDbObjectId::kNull};
  EXPECT_EQ(AddExtents(ids, both), 0);  // the null id is passed over
  // The line covers (0, 0) to (10, 5) and the circle (18, -2) to (22, 2), which together give (0,
  // -2) to (22, 5).
  ExpectNear(both.minPoint(), ZcGePoint3d(0, -2, 0));
  ExpectNear(both.maxPoint(), ZcGePoint3d(22, 5, 0));
  // A null id gives extents that are not valid, so a caller must check isValid before reading the
  // corners.
  EXPECT_FALSE(EntityExtents(ZcDbObjectId::kNull).isValid());
}

// The flat box also gains depth: z goes from 0 to the range -2 to 2. In y the upper side moves
// from 5 to 7.
TEST(GrowExtents, ByTwoInAllThreeCoordinates) {
  ZcDbExtents box(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 5, 0));
  GrowExtents(box, 2);
  ExpectNear(box.minPoint(), ZcGePoint3d(-2, -2, -2));
  ExpectNear(box.maxPoint(), ZcGePoint3d(12, 7, 2));
}

}  // namespace
