// ZcEdTraceBoundaryTest.cpp: boundary tracing over model space — polylines for line loops, islands, misses.
#include "host/db/ZcDbPolyline.h"
#include "host/db/ZcDbRegion.h"
#include "host/ed/ZcEdTraceBoundary.h"
#include "tests/host/ed/DrawingFixture.h"

namespace {

// Draws squares as four separate lines in model space, traces the boundary around a point and
// checks the entities handed back. The traced polyline is not in the database and the array holds
// bare pointers, so a test that gets results passes them to release once its checks are done.
class TraceBoundaryTest : public DrawingFixture {
 protected:
  void square(double x, double y, double size) {
    line(x, y, x + size, y);
    line(x + size, y, x + size, y + size);
    line(x + size, y + size, x, y + size);
    line(x, y + size, x, y);
  }
  // The cast back to ZcDbEntity is needed because deleting through a void pointer is undefined.
  static void release(ZcDbVoidPtrArray& entities) {
    for (void* e : entities) delete static_cast<ZcDbEntity*>(e);
  }
};

TEST_F(TraceBoundaryTest, LinesAroundThePointComeBackAsOneClosedPolyline) {
  square(0, 0, 10);
  line(20, 0, 30, 0);  // elsewhere, not part of the boundary
  ZcDbVoidPtrArray found;
  ASSERT_EQ(zcedTraceBoundary(ZcGePoint3d(5, 5, 0), /*detectIslands=*/true, found), Zcad::eOk);
  ASSERT_EQ(found.length(), 1);
  auto* polyline = ZcDbPolyline::cast(static_cast<ZcDbEntity*>(found[0]));
  ASSERT_NE(polyline, nullptr);
  EXPECT_FALSE(polyline->isDatabaseResident());
  double area = 0;
  ASSERT_EQ(polyline->getArea(area), Zcad::eOk);
  EXPECT_NEAR(area, 100, 1e-9);
  release(found);
}

TEST_F(TraceBoundaryTest, IslandsFollowTheOuterLoopOnlyWhenAsked) {
  square(0, 0, 10);
  square(4, 4, 2);
  ZcDbVoidPtrArray withIslands, without;
  // The point (1, 1) lies between the outer square and the inner one, which spans 4 to 6, so the
  // inner loop is an island: two entities with islands, one without.
  ASSERT_EQ(zcedTraceBoundary(ZcGePoint3d(1, 1, 0), /*detectIslands=*/true, withIslands), Zcad::eOk);
  ASSERT_EQ(zcedTraceBoundary(ZcGePoint3d(1, 1, 0), /*detectIslands=*/false, without), Zcad::eOk);
  EXPECT_EQ(withIslands.length(), 2);
  EXPECT_EQ(without.length(), 1);
  release(withIslands);
  release(without);
}

TEST_F(TraceBoundaryTest, APointInNoClosedAreaFindsNothing) {
  square(0, 0, 10);
  ZcDbVoidPtrArray found;
  EXPECT_EQ(zcedTraceBoundary(ZcGePoint3d(50, 50, 0), /*detectIslands=*/true, found), Zcad::eNotApplicable);
  EXPECT_TRUE(found.isEmpty());
}

}  // namespace
