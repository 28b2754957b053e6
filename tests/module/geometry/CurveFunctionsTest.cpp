// CurveFunctionsTest.cpp: MakeEndAt, FootOnCurve, curve lengths, the spline wrapper and intersections.
#include <cmath>

#include "host/db/ZcDbEllipse.h"
#include "host/db/ZcDbPoint.h"
#include "host/db/ZcDbPolyline.h"
#include "host/db/ZcDbSpline.h"
#include "tests/module/toolkit/ToolkitFixture.h"
#include "toolkit/CurveFunctions.h"
#include "toolkit/IntersectionsDefault.h"
#include "toolkit/LengthCalculator.h"
#include "toolkit/UI_Curve.h"
#include "toolkit/UI_Spline.h"

namespace {

// Runs the curve helpers on real entities added to the fixture's drawing and checks both the
// returned status and the geometry left behind. A status of 0 means success; the refusals are
// pinned to their exact codes. The tests hand over object ids, and a helper may edit the entity in
// place or replace it, so ids are compared as well as coordinates. The two builders here add the
// kinds of curve that the tests need beyond lines and circles.
class CurveFunctionsTest : public ToolkitFixture {
 protected:
  static ZcDbObjectId spline(std::initializer_list<ZcGePoint3d> fit) {
    ZcGePoint3dArray points;
    for (const auto& p : fit) points.append(p);
    return add(new ZcDbSpline(points));
  }
  static ZcDbObjectId square(double size) {
    auto* pl = new ZcDbPolyline;
    pl->addVertexAt(0, ZcGePoint2d(0, 0));
    pl->addVertexAt(1, ZcGePoint2d(size, 0));
    pl->addVertexAt(2, ZcGePoint2d(size, size));
    pl->addVertexAt(3, ZcGePoint2d(0, size));
    pl->setClosed(true);
    return add(pl);
  }
};

TEST_F(CurveFunctionsTest, MakeEndAtSplitsAPointOnTheLineAndKeepsTheLongerPiece) {
  // A second copy of the id is kept because MakeEndAt overwrites the one it is given when the line
  // is split.
  ZcDbObjectId source = line(0, 0, 10, 0), id = source;
  ASSERT_EQ(MakeEndAt(id, ZcGePoint3d(3, 0, 0)), 0);
  EXPECT_NE(id, source);
  EXPECT_TRUE(source.isErased());
  // Splitting at x = 3 leaves pieces of length 3 and 7; the longer one, from 3 to 10, survives.
  ExpectNear(lineStart(id), ZcGePoint3d(3, 0, 0));
  ExpectNear(lineEnd(id), ZcGePoint3d(10, 0, 0));
}

TEST_F(CurveFunctionsTest, MakeEndAtExtendsALineToAPointOffItsSpan) {
  ZcDbObjectId source = line(0, 0, 10, 0), id = source;
  ASSERT_EQ(MakeEndAt(id, ZcGePoint3d(14, 0, 0)), 0);
  // Extending edits the line itself, so the id stays the same, unlike after a split.
  EXPECT_EQ(id, source);
  ExpectNear(lineEnd(id), ZcGePoint3d(14, 0, 0));
  ZcDbObjectId notCurve = text(0, 0);
  EXPECT_EQ(MakeEndAt(notCurve, ZcGePoint3d(1, 1, 0)), 600);
}

TEST_F(CurveFunctionsTest, MakeEndAtMovesTheNearerFitPointOfASpline) {
  ZcDbObjectId id = spline({{0, 0, 0}, {5, 5, 0}, {10, 0, 0}});
  // The target is about 2.8 from the last fit point and about 12.2 from the first, so the last one
  // moves and the first must stay.
  ASSERT_EQ(MakeEndAt(id, ZcGePoint3d(12, -2, 0)), 0);
  ZcGePoint3dArray fit;
  ASSERT_EQ(UI_Spline(id).GetFitPoints(fit), 0);
  ASSERT_EQ(fit.length(), 3);
  ExpectNear(fit[2], ZcGePoint3d(12, -2, 0));
  ExpectNear(fit[0], ZcGePoint3d(0, 0, 0));
  EXPECT_TRUE(isClosed(id));
}

TEST_F(CurveFunctionsTest, FootOnCurveUsesTheTangentOffTheSpan) {
  ZcDbObjectId id = line(0, 0, 10, 0);
  ZcGePoint3d foot;
  ASSERT_EQ(FootOnCurve(ZcGePoint3d(4, 2, 0), id, foot), 0);
  ExpectNear(foot, ZcGePoint3d(4, 0, 0));
  ASSERT_EQ(FootOnCurve(ZcGePoint3d(13, 2, 0), id, foot), 0);
  // The line ends at x = 10, so the plain closest point would be (10, 0); following the tangent
  // past the end gives (13, 0).
  ExpectNear(foot, ZcGePoint3d(13, 0, 0), 1e-6);
}

TEST_F(CurveFunctionsTest, CurveLengthsByKind) {
  ZcDbObjectId ellipse =
      add(new ZcDbEllipse(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, ZcGeVector3d(2, 0, 0), 0.5));
  const double pi = 3.141592653589793;
  EXPECT_DOUBLE_EQ(CurveLength(circle(0, 0, 1)), 6.283185307179586);
  // The half axes are 2 and 1, giving pi * (1.5 * (2 + 1) - sqrt(2 * 1)). This is an approximation
  // formula for the perimeter, so a more exact method would break this expectation.
  EXPECT_DOUBLE_EQ(CurveLength(ellipse), pi * (4.5 - std::sqrt(2.0)));
  EXPECT_DOUBLE_EQ(CurveLength(line(0, 0, 0, 7)), 7);
  EXPECT_NEAR(CurveLength(square(3)), 12, 1e-9);  // closed: not measured to its end point, which is the start
  EXPECT_EQ(CurveLength(text(0, 0)), 0);
  EXPECT_EQ(CurveLength(ZcDbObjectId::kNull), 0);
  ZcDbObjectIdArray ids;
  ids.append(line(0, 0, 1, 0));
  ids.append(circle(0, 0, 1));
  EXPECT_DOUBLE_EQ(TotalLength(ids), 1 + 2 * pi);
}

TEST_F(CurveFunctionsTest, SplineControlPointsAndNearestIndex) {
  ZcDbObjectId id = spline({{0, 0, 0}, {3, 4, 0}, {6, 0, 0}, {9, 4, 0}, {12, 0, 0}});
  UI_Spline s(id);
  ZcGePoint3dArray controls;
  ASSERT_EQ(s.GetControlPoints(controls), 0);
  // Only a lower bound is checked, as the test needs index 2 to exist and does not depend on how
  // many control points the fit produces.
  ASSERT_GE(controls.length(), 5);
  ASSERT_EQ(s.SetControlPointAt(2, ZcGePoint3d(6, -1, 0)), 0);
  ZcGePoint3dArray after;
  s.GetControlPoints(after);
  ExpectNear(after[2], ZcGePoint3d(6, -1, 0));
  ASSERT_EQ(s.RemoveControlPointNear(ZcGePoint3d(6, -1, 0)), 0);
  ZcGePoint3dArray removed;
  s.GetControlPoints(removed);
  EXPECT_EQ(removed.length(), after.length() - 1);

  UI_Spline notSpline(line(0, 0, 1, 1));
  // A wrapper given something other than a spline holds a null id, and its methods then answer
  // with error codes that differ by method: 20 for reading, 600 for removing.
  EXPECT_TRUE(notSpline.splineId.isNull());
  EXPECT_EQ(notSpline.GetFitPoints(controls), 20);
  EXPECT_EQ(notSpline.RemoveControlPointNear(ZcGePoint3d(0, 0, 0)), 600);

  int index = -1;
  EXPECT_EQ(NearestIndex(ZcGePoint3dArray(), ZcGePoint3d(0, 0, 0), index), 130);
  ZcGePoint3dArray ties{{1, 0, 0}, {-1, 0, 0}, {5, 5, 0}};
  ASSERT_EQ(NearestIndex(ties, ZcGePoint3d(0, 0, 0), index), 0);
  // The first two points are both 1 away from the origin; on a tie the lower index wins.
  EXPECT_EQ(index, 0);
}

TEST_F(CurveFunctionsTest, AnyIntersectionStopsAtTheFirstCurveWithAPoint) {
  IntersectionsDefault search;
  search.ids.append(line(0, 0, 1, 0));
  search.ids.append(line(0, 10, 1, 10));
  search.ids.append(line(5, -5, 5, 5));
  // This line is not added to the search ids, so it is found as part of the drawing. It meets the
  // vertical line at (5, 0) and misses the two before it.
  line(4, 0, 6, 0);  // crosses only the third
  EXPECT_EQ(search.status, 374);
  EXPECT_TRUE(search.AnyIntersection());
  ASSERT_EQ(search.points.length(), 1);
  ExpectNear(search.points[0], ZcGePoint3d(5, 0, 0));
  ASSERT_EQ(search.MarkPoints(), 0);
  ASSERT_EQ(search.markers.length(), 1);
  ZcDbObjectPointer<ZcDbPoint> marker(search.markers[0], ZcDb::kForRead);
  ASSERT_EQ(marker.openStatus(), Zcad::eOk);
  ExpectNear(marker->position(), ZcGePoint3d(5, 0, 0));
}

TEST_F(CurveFunctionsTest, CheckAllKeepsDuplicates) {
  IntersectionsDefault search;
  search.ids.append(line(0, 0, 10, 0));
  search.ids.append(line(5, -5, 5, 5));
  EXPECT_EQ(search.CheckAll(), 0);
  EXPECT_EQ(search.points.length(), 2);  // each crossing seen from both curves
  IntersectionsDefault none;
  // The lines made above are still in the drawing, so this one is placed far from them.
  none.ids.append(line(100, 100, 101, 100));
  EXPECT_FALSE(none.AnyIntersection());
}

}  // namespace
