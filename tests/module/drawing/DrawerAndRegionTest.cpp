// DrawerAndRegionTest.cpp: adding entities and leaders, regions from curves, blocks and traced
// boundaries, and cloning.
#include "host/db/ZcDbLeader.h"
#include "host/db/ZcDbPolyline.h"
#include "host/db/ZcDbRegion.h"
#include "tests/module/toolkit/ToolkitFixture.h"
#include "toolkit/Drawable.h"
#include "toolkit/FillBlockByRegion.h"
#include "toolkit/RegionByEntities.h"
#include "toolkit/RegionByPoint_Trace.h"
#include "toolkit/Regions.h"
#include "toolkit/ZWDrawer.h"

namespace {

class DrawerAndRegionTest : public ToolkitFixture {
 protected:
  // Four corners counterclockwise, closed by the flag and not by a repeated vertex. The polyline
  // is in no database yet, so the caller must append it: square() puts it in the drawing, the
  // block test into a block record.
  static ZcDbPolyline* squareShape(double x, double y, double size) {
    auto* pl = new ZcDbPolyline;
    pl->addVertexAt(0, ZcGePoint2d(x, y));
    pl->addVertexAt(1, ZcGePoint2d(x + size, y));
    pl->addVertexAt(2, ZcGePoint2d(x + size, y + size));
    pl->addVertexAt(3, ZcGePoint2d(x, y + size));
    pl->setClosed(true);
    return pl;
  }
  static ZcDbObjectId square(double x, double y, double size) { return add(squareShape(x, y, size)); }
  // Gives -1 when the region cannot be opened, for example after it was erased, so a failure
  // cannot pass for one of the expected areas.
  static double area(const ZcDbObjectId& region) {
    ZcDbObjectPointer<ZcDbRegion> r(region, ZcDb::kForRead);
    double a = -1;
    if (r.openStatus() == Zcad::eOk) r->getArea(a);
    return a;
  }
  // The live entities of model space of the given class.
  template <class T>
  int countInModelSpace() {
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(db()->modelSpaceId(), ZcDb::kForRead);
    int n = 0;
    for (const auto& id : space->entityIds()) {
      // The record can still list erased entities, and counting them would include regions already
      // swallowed by a union.
      if (id.isErased()) continue;
      ZcDbObjectPointer<ZcDbEntity> e(id, ZcDb::kForRead);
      if (T::cast(e.get())) ++n;
    }
    return n;
  }
};

TEST_F(DrawerAndRegionTest, AddWithoutAnEntityIsReported) {
  ZcDbObjectId id;
  EXPECT_EQ(ZWDrawer::Add(nullptr, id), 20);
  EXPECT_NE(transcript().find(L"ZWDrawer::Add"), std::wstring::npos);
  ZcDbObjectId added;
  ASSERT_EQ(ZWDrawer::Add(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0)), added), 0);
  // Add must leave the new entity closed, or later code could not open it for writing.
  EXPECT_TRUE(isClosed(added));
}

TEST_F(DrawerAndRegionTest, LeaderRunsFromTheSecondPointWithArrowAndScale) {
  ZcDbObjectId id;
  // The points go in as (0,0), (10,5) but come out reversed. A leader carries its arrow at the
  // first vertex, so the arrow points at the second argument. The 2.5 is read back as dimasz and
  // the 4 as dimscale.
  ASSERT_EQ(ZWDrawer::DrawLeader(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 5, 0), 2.5, 4, id), 0);
  ZcDbObjectPointer<ZcDbLeader> leader(id, ZcDb::kForRead);
  ASSERT_EQ(leader.openStatus(), Zcad::eOk);
  ASSERT_EQ(leader->numVertices(), 2);
  ExpectNear(leader->firstVertex(), ZcGePoint3d(10, 5, 0));
  ExpectNear(leader->lastVertex(), ZcGePoint3d(0, 0, 0));
  EXPECT_EQ(leader->dimasz(), 2.5);
  EXPECT_EQ(leader->dimscale(), 4);
}

TEST_F(DrawerAndRegionTest, LeaderBetweenNearlyEqualPointsIsNotDrawn) {
  ZcDbObjectId id;
  // The points are 0.000005 apart. Besides the status, the id must stay null and model space must
  // gain no leader.
  EXPECT_EQ(ZWDrawer::DrawLeader(ZcGePoint3d(1, 1, 0), ZcGePoint3d(1.000005, 1, 0), 2.5, 1, id), 2);
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(countInModelSpace<ZcDbLeader>(), 0);
}

TEST_F(DrawerAndRegionTest, RegionsFromCurvesAreUnitedIntoOne) {
  ZcDbObjectIdArray curves{square(0, 0, 10), square(5, 5, 10)};
  RegionByEntities region(curves);
  ASSERT_EQ(region.Draw(), 0);
  // Two squares of 100 overlap in a 5 by 5 corner: 100 + 100 - 25 = 175. A plain sum of 200 would
  // mean that they were not united.
  EXPECT_NEAR(area(region.region), 175, 1e-6);
  EXPECT_EQ(countInModelSpace<ZcDbRegion>(), 1);
  EXPECT_TRUE(isClosed(curves[0]));

  struct Case { ZcDbObjectIdArray curves; int status; } cases[] = {
      {{}, 3}, {{line(0, 0, 5, 5)}, 16}};
  for (auto& c : cases) EXPECT_EQ(RegionByEntities(c.curves).Draw(), c.status);
}

TEST_F(DrawerAndRegionTest, FillBlockByRegionAppendsTheRegionToTheBlockItself) {
  ZcDbObjectId ref = reference(0, 0, L"PIECE|38");
  ZcDbObjectId block = db()->blockId(L"PIECE|38");
  {
    ZcDbObjectPointer<ZcDbBlockTableRecord> record(block, ZcDb::kForWrite);
    ZcDbPolyline* outline = squareShape(0, 0, 4);
    ASSERT_EQ(record->appendZcDbEntity(outline), Zcad::eOk);
    outline->close();
  }
  // The block's own id and a reference to it must lead to the same record. The second pass runs
  // with the first region already in the block, and the area must still be 16.
  for (const ZcDbObjectId& given : {block, ref}) {
    FillBlockByRegion fill(given);
    ASSERT_EQ(fill.Draw(), 0);
    ZcDbObjectPointer<ZcDbRegion> region(fill.region, ZcDb::kForRead);
    ASSERT_EQ(region.openStatus(), Zcad::eOk);
    EXPECT_EQ(region->ownerId(), block);
    region.close();
    EXPECT_NEAR(area(fill.region), 16, 1e-6);
  }
  EXPECT_EQ(FillBlockByRegion(line(0, 0, 1, 1)).Draw(), 379);
}

TEST_F(DrawerAndRegionTest, TracedPolylineEndsAsOneRegionAndNoPolyline) {
  // The four lines meet end to end in a 10 by 10 square around (5,5), hence the area of 100 below.
  line(0, 0, 10, 0);
  line(10, 0, 10, 10);
  line(10, 10, 0, 10);
  line(0, 10, 0, 0);
  RegionByPoint_Trace trace(ZcGePoint3d(5, 5, 0));
  ASSERT_EQ(trace.Draw(), 0);
  ASSERT_EQ(trace.ids.length(), 1);
  EXPECT_NEAR(area(trace.ids[0]), 100, 1e-6);
  EXPECT_EQ(countInModelSpace<ZcDbRegion>(), 1);
  // The polyline traced on the way to the region must not be left behind in the drawing.
  EXPECT_EQ(countInModelSpace<ZcDbPolyline>(), 0);

  // No boundary surrounds this point. The status is both returned and kept in lastStatus, and ids
  // stays empty.
  RegionByPoint_Trace outside(ZcGePoint3d(50, 50, 0));
  EXPECT_EQ(outside.Draw(), Zcad::eNotApplicable);
  EXPECT_EQ(outside.lastStatus, Zcad::eNotApplicable);
  EXPECT_TRUE(outside.ids.isEmpty());
}

TEST_F(DrawerAndRegionTest, UniteAndExplodeRegions) {
  RegionByEntities a(ZcDbObjectIdArray{square(0, 0, 2)}), b(ZcDbObjectIdArray{square(10, 0, 2)});
  ASSERT_EQ(a.Draw(), 0);
  ASSERT_EQ(b.Draw(), 0);
  ZcDbObjectId into;
  ASSERT_EQ(UniteRegions(a.region, into), 0);  // an empty target takes the first
  EXPECT_EQ(into, a.region);
  ASSERT_EQ(UniteRegions(b.region, into), 0);
  // The union uses up the region added: its area lives on in the target, 4 + 4 = 8, and its own
  // entity is erased.
  EXPECT_TRUE(b.region.isErased());
  EXPECT_NEAR(area(into), 8, 1e-6);
  ZcDbObjectIdArray curves;
  ASSERT_EQ(ExplodeRegion(into, curves), 0);
  // The squares span x 0 to 2 and 10 to 12 and do not touch, so the united region keeps two
  // separate outlines of four edges each.
  EXPECT_EQ(curves.length(), 8);
}

TEST_F(DrawerAndRegionTest, CloningSkipsAnErasedEntityWithOneDiagnostic) {
  // The circles differ in radius, 1 and 2, so the copy checked below can be told to come from
  // kept2 and not from the erased one.
  ZcDbObjectId kept1 = line(0, 0, 1, 0), gone = circle(5, 5, 1), kept2 = circle(9, 9, 2);
  {
    // Both entities are closed at the end of this scope, before cloning has to open them.
    ZcDbObjectPointer<ZcDbEntity> e(kept2, ZcDb::kForWrite);
    e->setColorIndex(3);
    ZcDbObjectPointer<ZcDbEntity> g(gone, ZcDb::kForWrite);
    g->erase();
  }
  CloneByDatabase clones;
  clones.sources = ZcDbObjectIdArray{kept1, gone, kept2};
  EXPECT_EQ(clones.Draw(), 0);
  ZcDbObjectIdArray made;
  clones.CopyIds(made);
  ASSERT_EQ(made.length(), 2);
  // The copies keep the order of the sources with the gap closed up, so the third source gives
  // made[1].
  ZcDbObjectPointer<ZcDbCircle> copy(made[1], ZcDb::kForRead);
  ASSERT_EQ(copy.openStatus(), Zcad::eOk);
  EXPECT_EQ(copy->radius(), 2);
  EXPECT_EQ(copy->colorIndex(), 3);
  const std::wstring& out = transcript();
  size_t first = out.find(L"CloneByDatabase::Draw");
  ASSERT_NE(first, std::wstring::npos);
  // Searching on from just behind the first hit finds nothing: one erased source, one message.
  EXPECT_EQ(out.find(L"CloneByDatabase::Draw", first + 1), std::wstring::npos);
}

}  // namespace
