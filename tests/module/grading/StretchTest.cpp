// StretchTest.cpp: stretching entities of known geometry — line ends, polyline vertices, arcs, splines with
// their inner points, references — and a stretch that fails part-way giving every entity back.
#include <cmath>

#include "grading/KrojaArcCalculator.h"
#include "grading/Kroja_SplineStretchDistributor.h"
#include "grading/StretchByDataBase.h"
#include "host/db/ZcDb2dPolyline.h"
#include "tests/module/grading/GradingFixture.h"

namespace {

// Turns the degrees used in these tests into the radians that the arc constructor and the angle
// setters take.
constexpr double kPi = 3.141592653589793;

// Each stretching test adds entities to the fixture's drawing, moves them through one of the
// stretch overloads and reads the result back by object id. The return value is 0 or
// kCannotStretch, and 0 also covers an entity that had nothing to move.
class StretchTest : public GradingFixture {
 protected:
  // A new stretcher is made for each call and takes over its two helpers through unique_ptr, so no
  // helper object is shared between two stretches.
  int stretch(const ZcDbObjectIdArray& ids, const ZcGePoint3d& from, const ZcGePoint3d& to) {
    StretchByDataBase s(ids, std::make_unique<KrojaArcCalculator>(), std::make_unique<Kroja_SplineStretchDistributor>());
    return s.StretchAll(from, to);
  }
  int stretch(const ZcDbObjectId& id, const ZcGePoint3d& from, const ZcGePoint3d& to) {
    ZcDbObjectIdArray ids;
    ids.append(id);
    return stretch(ids, from, to);
  }
  static ZcGePoint3d P(double x, double y) { return ZcGePoint3d(x, y, 0); }
  // A point at the given angle round the origin with z 0: polar(-5, 10) is about (9.962, -0.872),
  // just below the x axis.
  static ZcGePoint3d polar(double degrees, double r) {
    return P(r * std::cos(degrees * kPi / 180), r * std::sin(degrees * kPi / 180));
  }
  // Vertices go in at index 0, 1, 2 and so on, so the index later given to vertex() is the place
  // in this list. The z of each point is dropped.
  ZcDbObjectId polyline(std::initializer_list<ZcGePoint3d> points) {
    auto* p = new ZcDbPolyline;
    unsigned i = 0;
    for (const ZcGePoint3d& v : points) p->addVertexAt(i++, ZcGePoint2d(v.x, v.y));
    return add(p);
  }
  static ZcGePoint3d vertex(const ZcDbObjectId& id, unsigned i) {
    ZcDbPolyline* p = nullptr;
    ZcGePoint3d v;
    if (zcdbOpenObject(p, id, ZcDb::kForRead) != Zcad::eOk) return v;
    p->getPointAt(i, v);
    p->close();
    return v;
  }
  // The arc comes back still open for read, and the caller has to close it when done.
  static ZcDbArc* openArc(const ZcDbObjectId& id) {
    ZcDbArc* a = nullptr;
    EXPECT_EQ(zcdbOpenObject(a, id, ZcDb::kForRead), Zcad::eOk);
    return a;
  }
  static ZcGePoint3dArray points(std::initializer_list<ZcGePoint3d> list) {
    ZcGePoint3dArray out;
    for (const ZcGePoint3d& p : list) out.append(p);
    return out;
  }
  // The flag must match how the spline was made: fit points for one built through points, control
  // points for one built with setNurbsData. An id that cannot be opened gives an empty array,
  // which the length check in the spline loop catches before it indexes.
  static ZcGePoint3dArray splinePoints(const ZcDbObjectId& id, bool fit) {
    ZcDbSpline* s = nullptr;
    ZcGePoint3dArray out;
    if (zcdbOpenObject(s, id, ZcDb::kForRead) != Zcad::eOk) return out;
    const int n = fit ? s->numFitPoints() : s->numControlPoints();
    for (int i = 0; i < n; ++i) {
      ZcGePoint3d p;
      fit ? s->getFitPointAt(i, p) : s->getControlPointAt(i, p);
      out.append(p);
    }
    s->close();
    return out;
  }
};

TEST_F(StretchTest, LinesMoveOnlyTheirEndAtThePoint) {
  const struct {
    ZcGePoint3d start, end, from, to, newStart, newEnd;
  } cases[] = {
      {P(0, 0), P(10, 0), P(0, 0), P(1, 2), P(1, 2), P(10, 0)},          // start at the point
      {P(10, 0), P(0, 0.05), P(0, 0), P(1, 2), P(10, 0), P(1, 2.05)},    // end within 0.1
      {P(0, 0), P(0.05, 0), P(0, 0), P(0, 3), P(0, 3), P(0.05, 0)},      // both ends near: the start only
      {P(-5, 0.5), P(5, 0.5), P(0, 0), P(1, 2), P(-5, 0.5), P(5, 0.5)},  // passes by: unchanged
  };
  for (const auto& c : cases) {
    const ZcDbObjectId id = add(new ZcDbLine(c.start, c.end));
    // The last row moves nothing and still expects 0: an entity without an end near the point is
    // no failure.
    EXPECT_EQ(stretch(id, c.from, c.to), 0);
    ExpectNear(lineStart(id), c.newStart);
    ExpectNear(lineEnd(id), c.newEnd);
  }
}

TEST_F(StretchTest, LightweightPolylineMovesItsFirstOrLastVertexOrStopsTheStretch) {
  const ZcDbObjectId first = polyline({P(0, 0), P(10, 0), P(10, 10)});
  EXPECT_EQ(stretch(first, P(0, 0), P(-1, -1)), 0);
  ExpectNear(vertex(first, 0), P(-1, -1));
  ExpectNear(vertex(first, 2), P(10, 10));

  const ZcDbObjectId last = polyline({P(0, 0), P(10, 0), P(10, 10)});
  // The vertex is 0.05 below the picked point and keeps that offset. It moves by (2, 1.95), from
  // (10, 10) to (12, 11.95), and does not jump onto the target.
  EXPECT_EQ(stretch(last, P(10, 10.05), P(12, 12)), 0);
  ExpectNear(vertex(last, 2), P(12, 11.95));

  const ZcDbObjectId inner = polyline({P(0, 0), P(10, 0), P(10, 10)});
  // The middle vertex lies exactly at the point, yet this polyline type answers with
  // kCannotStretch and keeps its old coordinates.
  EXPECT_EQ(stretch(inner, P(10, 0), P(12, 1)), kCannotStretch);
  ExpectNear(vertex(inner, 1), P(10, 0));
}

TEST_F(StretchTest, HeavyPolylineMovesEveryVertexAtThePoint) {
  const ZcDbObjectId id =
      add(new ZcDb2dPolyline(ZcDb::k2dSimplePoly, points({P(0, 0), P(10, 0), P(10, 10)}), 0.0, /*closed=*/false));
  // The same move of the same middle vertex that the lightweight polyline refuses succeeds here.
  EXPECT_EQ(stretch(id, P(10, 0), P(12, 1)), 0);
  ZcDb2dPolyline* p = nullptr;
  ASSERT_EQ(zcdbOpenObject(p, id, ZcDb::kForRead), Zcad::eOk);
  std::vector<ZcGePoint3d> vertices;
  // The vertices are objects of their own, so each is opened by its id and its position is taken
  // before it is closed.
  for (const ZcDbObjectId& v : p->vertexIds()) {
    ZcDb2dVertex* vx = nullptr;
    ASSERT_EQ(zcdbOpenObject(vx, v, ZcDb::kForRead), Zcad::eOk);
    vertices.push_back(vx->position());
    vx->close();
  }
  p->close();
  ASSERT_EQ(vertices.size(), 3u);
  ExpectNear(vertices[0], P(0, 0));
  ExpectNear(vertices[1], P(12, 1));
  ExpectNear(vertices[2], P(10, 10));
}

// The arc keeps its far end, ends at the moved point, lies on the circle through the point opposite its
// old middle, and stays the short way round (also when an end crosses the angle 0).
TEST_F(StretchTest, ArcKeepsItsOtherEndAndItsOldCircleOppositeTheMiddle) {
  // moveEnd chooses which end of the arc is picked up; the other one has to stay where it was.
  const struct {
    double start, end;  // degrees
    ZcGeVector3d normal;
    bool moveEnd;
    ZcGePoint3d to;
  } cases[] = {
      {0, 90, ZcGeVector3d::kZAxis, /*moveEnd=*/true, P(0, 12)},
      {0, 90, ZcGeVector3d::kZAxis, /*moveEnd=*/false, P(11, 1)},
      {5, 90, ZcGeVector3d::kZAxis, /*moveEnd=*/false, polar(-5, 10)},  // the start crosses the angle 0
      {0, 90, -ZcGeVector3d::kZAxis, /*moveEnd=*/true, P(-1, 11)},
  };
  for (const auto& c : cases) {
    const ZcDbObjectId id = add(new ZcDbArc(ZcGePoint3d::kOrigin, c.normal, 10, c.start * kPi / 180, c.end * kPi / 180));
    // Ends, middle and length are taken before the stretch, which changes the arc in place. They
    // are read from the curve because with the reversed normal the angles run the other way round
    // seen from above.
    const ZcGePoint3d oldStart = curveStart(id), oldEnd = curveEnd(id);
    ZcGePoint3d oldMiddle;
    {
      ZcDbArc* a = openArc(id);
      double s = 0, e = 0;
      a->getStartParam(s);
      a->getEndParam(e);
      // An arc's parameter is its angle, so the mean of both parameters is the middle of the arc.
      // For 0 to 90 degrees that is 45 degrees, about (7.07, 7.07).
      a->getPointAtParam((s + e) / 2, oldMiddle);
      a->close();
    }
    const double oldLength = lengthOf(id);
    const ZcGePoint3d from = c.moveEnd ? oldEnd : oldStart;
    EXPECT_EQ(stretch(id, from, c.to), 0);
    ExpectNear(curveStart(id), c.moveEnd ? oldStart : c.to, 1e-9);
    ExpectNear(curveEnd(id), c.moveEnd ? c.to : oldEnd, 1e-9);
    // A quarter circle of radius 10 is about 15.7 long, so lengths from about 11.8 to 19.6 pass.
    // The complementary arc would be roughly three times as long and fail.
    EXPECT_NEAR(lengthOf(id), oldLength, 0.25 * oldLength) << "the arc went the long way round";
    if (c.normal == ZcGeVector3d::kZAxis) {
      ZcDbArc* a = openArc(id);
      // Negating x and y gives the opposite point only because the old centre is the origin:
      // (7.07, 7.07) becomes (-7.07, -7.07). The new centre must be one radius away from it.
      const ZcGePoint3d opposite(-oldMiddle.x, -oldMiddle.y, 0);
      EXPECT_NEAR(a->center().distanceTo(opposite), a->radius(), 1e-9);
      a->close();
    }
  }
}

TEST_F(StretchTest, SplineEndMovesAndItsInnerPointsFollowByTheirShare) {
  // Straight splines 30 long: the inner points at 10 and 20 take 2/3 and 1/3 of the move at the start.
  const ZcGePoint3dArray straight = points({P(0, 0), P(10, 0), P(20, 0), P(30, 0)});
  const ZcDbObjectId fit = add(new ZcDbSpline(straight));
  auto* nurbs = new ZcDbSpline;
  ZcArray<double> knots, weights;
  // Four control points of degree 3 need 4 + 3 + 1 = 8 knots. Repeating each end knot four times
  // makes the curve start and finish on its outer control points, so it really has an end at (0,
  // 0). The weights stay empty as the spline is not rational.
  for (double k : {0, 0, 0, 0, 1, 1, 1, 1}) knots.append(k);
  ASSERT_EQ(nurbs->setNurbsData(3, false, false, false, straight, knots, weights), Zcad::eOk);
  const ZcDbObjectId control = add(nurbs);
  for (const bool byFit : {true, false}) {
    const ZcDbObjectId id = byFit ? fit : control;
    EXPECT_EQ(stretch(id, P(0, 0), P(0, 6)), 0);
    const ZcGePoint3dArray moved = splinePoints(id, byFit);
    ASSERT_EQ(moved.length(), 4);
    ExpectNear(moved[0], P(0, 6), 1e-6);
    // The point at 10 is 20 of 30 away from the fixed end and takes 6 * 20 / 30 = 4; the next
    // takes 6 * 10 / 30 = 2.
    ExpectNear(moved[1], P(10, 4), 1e-6);
    ExpectNear(moved[2], P(20, 2), 1e-6);
    ExpectNear(moved[3], P(30, 0), 1e-6);
  }
  // The end of the spline at the point: the shares count from the far end, the start.
  const ZcDbObjectId reversed = add(new ZcDbSpline(points({P(30, 0), P(20, 0), P(10, 0), P(0, 0)})));
  EXPECT_EQ(stretch(reversed, P(0, 0), P(0, 6)), 0);
  const ZcGePoint3dArray moved = splinePoints(reversed, /*fit=*/true);
  // Index 1 is 10 away from the fixed start at (30, 0), so it takes 6 * 10 / 30 = 2.
  ExpectNear(moved[1], P(20, 2), 1e-6);
  ExpectNear(moved[3], P(0, 6), 1e-6);
}

TEST_F(StretchTest, BlockReferenceFollowsWhateverItsDistance) {
  // The insertion point is about 1.14 from the picked point, far beyond the 0.1 that lets a line
  // end move, and still takes the whole move of (2, 3).
  const ZcDbObjectId ref = reference(0.7, -0.9);
  EXPECT_EQ(stretch(ref, P(0, 0), P(2, 3)), 0);
  ExpectNear(positionOf(ref), P(2.7, 2.1));
}

TEST_F(StretchTest, EntityThatCannotBeStretchedGivesBackTheOnesBefore) {
  const ZcDbObjectId a = line(0, 0, 10, 0);
  const ZcDbObjectId s = add(new ZcDbSpline(points({P(0, 0), P(5, 3), P(10, 10)})));
  const ZcDbObjectId ref = reference(0.5, 0.5);
  const ZcDbObjectId t = text(0.2, 0.2);
  const ZcDbObjectId b = line(0, 0, 0, 10);
  ZcDbObjectIdArray ids;
  // The order matters: line, spline and reference can be stretched and come before the text, which
  // stops the run, while the last line stands after it. So both changed and not yet reached
  // entities are compared.
  for (const ZcDbObjectId& id : {a, s, ref, t, b}) ids.append(id);
  std::map<ZcDbObjectId, std::vector<double>> before;
  for (const ZcDbObjectId& id : ids) before[id] = geometry(id);
  EXPECT_EQ(stretch(ids, P(0, 0), P(2, 2)), kCannotStretch);
  // The numbers are compared exactly, without a tolerance, so even a rounding difference left by
  // moving an entity back would fail.
  for (const ZcDbObjectId& id : ids) EXPECT_EQ(geometry(id), before[id]);
  EXPECT_NE(transcript().find(L"StretchByDataBase::stretch"), std::wstring::npos);
}

TEST_F(StretchTest, MiddleOfGradingArcsIsOppositeTheArcsMiddle) {
  KrojaArcCalculator arcs;
  arcs.radius = 1;
  arcs.SetStartAngle(0);
  arcs.SetEndAngle(kPi / 2);
  // Halfway between 0 and 90 degrees is 45, and the opposite side is 45 + 180 = 225 degrees.
  EXPECT_NEAR(arcs.MiddleAngle(), kPi / 4 + kPi, 1e-12);
  arcs.SetStartAngle(350 * kPi / 180);
  arcs.SetEndAngle(10 * kPi / 180);
  // An end angle below the start counts as one turn further: 10 becomes 370, the mean with 350 is
  // 360, and 180 more gives 540 degrees. The result is not brought back under a full turn, hence 3
  // pi and not pi.
  EXPECT_NEAR(arcs.MiddleAngle(), 3 * kPi, 1e-12);
}

}  // namespace
