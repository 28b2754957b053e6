// CurveTest.cpp: UI_Curve on lines and circles of a new drawing — points along, splits, extensions, offsets.
#include "host/db/ZcDbCurve.h"
#include "tests/module/toolkit/ToolkitFixture.h"
#include "toolkit/UI_Curve.h"
#include "toolkit/UI_Entity.h"
#include "toolkit/UI_Group.h"

namespace {

// Exercises the curve wrapper through its whole life: construction from an id or a user's pick,
// measuring, splitting, extending, offsetting and erasing. A wrapper built on something that is
// not a curve stays empty, and its methods return error values. Some operations edit the held
// curve, while others add new entities and report their ids through an array, so the tests check
// which object ends up holding the result.
class CurveTest : public ToolkitFixture {};

TEST_F(CurveTest, PointAtDistTakesDistancesNearTheEndJustBeforeIt) {
  UI_Curve curve(line(0, 0, 10, 0));
  // Less than 1 from the end, the distance becomes the length minus 0.01: 9.5 gives 10 - 0.01 =
  // 9.99. Exactly 1 from the end, 9.0 is still taken as it is.
  struct Case { double dist, expectedX; } cases[] = {{9.5, 9.99}, {8.9, 8.9}, {9.0, 9.0}, {0, 0}};
  for (const auto& c : cases) {
    ZcGePoint3d p;
    ASSERT_EQ(curve.PointAtDist(c.dist, p), 0) << c.dist;
    ExpectNear(p, ZcGePoint3d(c.expectedX, 0, 0), 1e-9);
  }
  EXPECT_TRUE(isClosed(curve.GetId()));
}

TEST_F(CurveTest, EmptyWrapperAnswersNothingHeld) {
  UI_Curve curve(text(0, 0));  // not a curve
  ZcGePoint3d p;
  EXPECT_TRUE(curve.isEmpty());
  EXPECT_EQ(curve.PointAtDist(1, p), 374);
  EXPECT_EQ(curve.ClosestPoint(p, p), 374);
  // A distance has no status code to return, so -1 stands for failure; a real distance along a
  // curve is not negative.
  EXPECT_EQ(curve.DistAlong(p), -1);
  ZcDbObjectIdArray ids;
  EXPECT_EQ(curve.SplitAt(p, ids), 20);
  EXPECT_EQ(curve.Offset(1, p, ids), 374);
}

TEST_F(CurveTest, LengthsAndDistancesAlong) {
  UI_Curve l(line(0, 0, 3, 4)), c(circle(0, 0, 2));
  EXPECT_DOUBLE_EQ(l.Length(), 5);
  EXPECT_DOUBLE_EQ(c.Length(), 4 * 3.141592653589793);
  // The unit direction is (0.6, 0.8), so (3, 0) projects to 3 * 0.6 = 1.8 along the line and lies
  // 3 * 0.8 = 2.4 away from it.
  EXPECT_NEAR(l.DistAlong(ZcGePoint3d(3, 0, 0)), 1.8, 1e-9);  // closest point (1.08, 1.44)
  EXPECT_NEAR(l.DistanceTo(ZcGePoint3d(3, 0, 0)), 2.4, 1e-9);
}

TEST_F(CurveTest, LiesAlongOnlyWithinTheSpan) {
  UI_Curve curve(line(0, 0, 10, 0));
  EXPECT_TRUE(curve.LiesAlong(ZcGePoint3d(4, 0, 0)));
  // The point may be off the curve, here by 3; what counts is whether its foot falls between the
  // two ends.
  EXPECT_TRUE(curve.LiesAlong(ZcGePoint3d(4, 3, 0)));
  EXPECT_FALSE(curve.LiesAlong(ZcGePoint3d(12, 0, 0)));
  EXPECT_FALSE(curve.LiesAlong(ZcGePoint3d(-1, 2, 0)));
}

TEST_F(CurveTest, SplitAtAnEndSplitsNothing) {
  ZcDbObjectId id = line(0, 0, 10, 0);
  UI_Curve curve(id);
  ZcDbObjectIdArray ids;
  // A foot this close to an end counts as the end. The call still returns 0, so callers must look
  // at the array to learn whether anything was split.
  EXPECT_EQ(curve.SplitAt(ZcGePoint3d(5e-7, 1, 0), ids), 0);
  EXPECT_EQ(curve.SplitAt(ZcGePoint3d(10 - 5e-7, 0, 0), ids), 0);
  EXPECT_TRUE(ids.isEmpty());
}

TEST_F(CurveTest, SplitAtAddsBothPiecesAndJoinsTheSourceGroup) {
  ZcDbObjectId id = line(0, 0, 10, 0);
  UI_Group group;
  // The group must hold the line before the split, since the pieces take their group from the
  // source.
  ASSERT_TRUE(group.Create(L"P|0"));
  ASSERT_TRUE(group.AppendOne(id));
  UI_Curve curve(id);
  ZcDbObjectIdArray ids;
  // The point is 1 off the line, so the cut is made at its closest point, (3, 0).
  ASSERT_EQ(curve.SplitAt(ZcGePoint3d(3, 1, 0), ids), 0);
  ASSERT_EQ(ids.length(), 2);
  ExpectNear(lineEnd(ids[0]), ZcGePoint3d(3, 0, 0));
  ExpectNear(lineStart(ids[1]), ZcGePoint3d(3, 0, 0));
  EXPECT_FALSE(id.isErased());  // callers erase the source
  for (const auto& piece : ids) EXPECT_EQ(UI_Group(piece).objectId(), group.objectId());
}

TEST_F(CurveTest, SplitKeepLongerErasesTheShorterPiece) {
  UI_Curve curve(line(0, 0, 10, 0));
  ASSERT_EQ(curve.SplitKeepLonger(ZcGePoint3d(7, 0, 0)), 0);
  // The id is read from the wrapper after the call because the wrapper now holds the surviving
  // piece.
  ExpectNear(lineStart(curve.GetId()), ZcGePoint3d(0, 0, 0));
  ExpectNear(lineEnd(curve.GetId()), ZcGePoint3d(7, 0, 0));
}

TEST_F(CurveTest, ExtendToPointChoosesTheEndByTheClosestPoint) {
  struct Case { ZcGePoint3d to, start, end; } cases[] = {
      {{13, 0, 0}, {0, 0, 0}, {13, 0, 0}},    // beyond the end
      {{-4, 0, 0}, {-4, 0, 0}, {10, 0, 0}},   // before the start
  };
  for (const auto& c : cases) {
    // Each case needs a fresh line, because extending changes the entity in place.
    ZcDbObjectId id = line(0, 0, 10, 0);
    UI_Curve curve(id);
    ASSERT_EQ(curve.ExtendToPoint(c.to), 0);
    ExpectNear(lineStart(id), c.start);
    ExpectNear(lineEnd(id), c.end);
  }
}

TEST_F(CurveTest, OffsetGoesToTheSidePointForPositiveDistances) {
  // The side point picks the direction and a negative distance reverses it: -2 with a side point
  // above the line gives y = -2.
  struct Case { double distance; ZcGePoint3d side; double expectedY; } cases[] = {
      {2, {5, 3, 0}, 2}, {2, {5, -3, 0}, -2}, {-2, {5, 3, 0}, -2}, {-2, {5, -3, 0}, 2}};
  for (const auto& c : cases) {
    UI_Curve curve(line(0, 0, 10, 0));
    ZcDbObjectIdArray ids;
    ASSERT_EQ(curve.Offset(c.distance, c.side, ids), 0);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_NEAR(lineStart(ids[0]).y, c.expectedY, 1e-9);
    EXPECT_NEAR(lineEnd(ids[0]).y, c.expectedY, 1e-9);
  }
  UI_Curve curve(line(0, 0, 10, 0));
  ZcDbObjectIdArray ids;
  EXPECT_EQ(curve.Offset(0, ZcGePoint3d(5, 3, 0), ids), 3);
}

TEST_F(CurveTest, OffsetOfACircleInwards) {
  UI_Curve curve(circle(0, 0, 5));
  ZcDbObjectIdArray ids;
  // The side point (1, 0) is inside the circle, so the radius shrinks from 5 to 4.
  ASSERT_EQ(curve.Offset(1, ZcGePoint3d(1, 0, 0), ids), 0);
  ASSERT_EQ(ids.length(), 1);
  EXPECT_NEAR(UI_Curve(ids[0]).Length(), 2 * 3.141592653589793 * 4, 1e-9);
}

TEST_F(CurveTest, NearerEndPrefersTheEndOnTies) {
  UI_Curve curve(line(0, 0, 10, 0));
  ExpectNear(curve.NearerEnd(ZcGePoint3d(2, 0, 0)), ZcGePoint3d(0, 0, 0));
  // Both ends are equally far from (5, 1), and the end point is returned rather than the start.
  ExpectNear(curve.NearerEnd(ZcGePoint3d(5, 1, 0)), ZcGePoint3d(10, 0, 0));
}

TEST_F(CurveTest, PickAsksAgainUntilACurveIsPicked) {
  ZcDbObjectId t = text(50, 50), l = line(0, 0, 10, 0);
  // Picks are scripted as # plus the entity's handle. The text comes first and is refused, so the
  // line is reached only if Pick asks a second time.
  answer({L"#" + std::wstring(UI_Entity(t).getHandle().GetString()), L"#" + std::wstring(UI_Entity(l).getHandle().GetString())});
  UI_Curve curve;
  EXPECT_TRUE(curve.Pick(L"Pick a curve"));
  EXPECT_EQ(curve.GetId(), l);
  answer({L"^C"});
  EXPECT_FALSE(curve.Pick(L"Pick a curve"));
}

}  // namespace

namespace {

TEST_F(CurveTest, HighlightHideAndEraseLeaveTheCurveClosed) {
  ZcDbObjectId id = line(0, 0, 10, 0);
  UI_Curve curve(id);
  ASSERT_EQ(curve.Highlight(true), 0);
  ASSERT_EQ(curve.Hide(), 0);
  {
    // The pointer lives only in this block, so the line is closed again before the calls below
    // need to change it.
    ZcDbObjectPointer<ZcDbEntity> e(id, ZcDb::kForRead);
    EXPECT_TRUE(e->isHighlighted());
    EXPECT_EQ(e->visibility(), ZcDb::kInvisible);
  }
  ASSERT_EQ(curve.Highlight(false), 0);
  ASSERT_EQ(curve.Erase(), 0);
  EXPECT_TRUE(id.isErased());
  EXPECT_TRUE(curve.touched);
}

}  // namespace
