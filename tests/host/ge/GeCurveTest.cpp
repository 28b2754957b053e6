// GeCurveTest.cpp: curve queries on every kind: lengths, params, distances along, closest points,
// derivatives, extents, and what invalid records answer.
#include <gtest/gtest.h>

#include <random>

#include "GeCurveFixtures.h"

using namespace gefix;

namespace {

// Compares length() with closed forms. The arc from 3pi/2 to pi/2 has its end angle below its
// start angle, so it must wrap through zero and sweep pi, not run backwards or come out negative.
// The straight fit spline has unevenly spaced points but must still measure 4 * sqrt(2).
TEST(GeCurve, LengthsOfEveryKind) {
  ZcGeEllipseData ellipse;  // semi-axes 2 and 1
  ellipse.majorAxis = {2, 0, 0};
  ellipse.radiusRatio = 0.5;
  ZcGeEllipseData quarterEllipse = ellipse;
  // Only the end parameter changes; by symmetry the piece from 0 to pi/2 is exactly a quarter of
  // the perimeter.
  quarterEllipse.endParam = kPi / 2;
  struct Case {
    const char* name;
    ZcGeCurveData data;
    double length;
  };
  const Case cases[] = {
      {"line", line(0, 0, 3, 4), 5.0},
      {"quarter circle", arc(0, 0, 2, 0, kPi / 2), kPi},
      {"quarter circle about -Z", arc(0, 0, 2, 0, kPi / 2, -1), kPi},
      {"arc over the zero angle", arc(0, 0, 1, 3 * kPi / 2, kPi / 2), kPi},
      {"circle", ZcGeCircleData{{1, 1, 0}, 1.0, {0, 0, 1}}, 2 * kPi},
      {"ellipse", ellipse, 9.688448220547676},  // 4 a E(e), e^2 = 3/4
      {"quarter ellipse", quarterEllipse, 9.688448220547676 / 4},
      {"polyline with a bulge", hook(), 20 + 5 * kPi},
      {"closed square", poly({{{0, 0}, 0}, {{2, 0}, 0}, {{2, 2}, 0}, {{0, 2}, 0}}, true), 8.0},
      {"straight fit spline", fitSpline({{0, 0, 0}, {1, 1, 0}, {3, 3, 0}, {4, 4, 0}}), 4 * std::sqrt(2.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZcGeCurve curve(c.data);
    // Stops here on a bad record, since length() would then be just -1; the streamed status tells
    // why it was refused.
    ASSERT_TRUE(curve.isValid()) << curve.status();
    EXPECT_NEAR(curve.length(), c.length, 1e-9);
  }
}

// A quarter ellipse that runs downwards because of its -Z normal. Parameter 0 is at center plus
// major axis, (3, 1); at pi/2 the minor axis of length 2 * 0.5 = 1 leads to (1, 0).
ZcGeEllipseData quarterEllipseBelow() {
  ZcGeEllipseData e;
  e.center = {1, 1, 0};
  e.majorAxis = {2, 0, 0};
  e.radiusRatio = 0.5;
  e.endParam = kPi / 2;
  e.normal = {0, 0, -1};  // the minor axis is -Z x major: pointing to -Y
  return e;
}

// Pins down what a parameter means for each kind, which callers rely on when they pass parameters
// between queries. The open hook has four vertices and ends at 3; the closed triangle has three
// and also ends at 3, because the closing segment counts as one more step. The arc about -Z starts
// at (-1, 0), since its angles are measured from -X.
TEST(GeCurve, EndsParamsAndClosure) {
  struct Case {
    const char* name;
    ZcGeCurveData data;
    ZcGePoint3d start, end;
    double p0, p1;
    bool closed;
  };
  const Case cases[] = {
      {"line: params are distances", line(1, 1, 4, 5), {1, 1, 0}, {4, 5, 0}, 0, 5, false},
      {"arc: params are angles", arc(0, 0, 1, kPi / 2, kPi), {0, 1, 0}, {-1, 0, 0}, kPi / 2, kPi, false},
      {"arc about -Z runs clockwise", arc(0, 0, 1, 0, kPi / 2, -1), {-1, 0, 0}, {0, 1, 0}, 0, kPi / 2, false},
      {"polyline: params count vertices", hook(), {0, 0, 0}, {0, 10, 0}, 0, 3, false},
      {"ellipse about -Z", quarterEllipseBelow(), {3, 1, 0}, {1, 0, 0}, 0, kPi / 2, false},
      {"closed polyline",
       poly({{{0, 0}, 0}, {{2, 0}, 0}, {{2, 2}, 0}}, true),
       {0, 0, 0},
       {0, 0, 0},
       0,
       3,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZcGeCurve curve(c.data);
    ASSERT_TRUE(curve.isValid());
    expectNear(curve.startPoint(), c.start);
    expectNear(curve.endPoint(), c.end);
    EXPECT_NEAR(curve.startParam(), c.p0, 1e-12);
    EXPECT_NEAR(curve.endParam(), c.p1, 1e-12);
    EXPECT_EQ(curve.isClosed(), c.closed);
  }
  EXPECT_TRUE(ZcGeCurve(ZcGeCircleData{{0, 0, 0}, 1.0, {0, 0, 1}}).isPeriodic());
  EXPECT_FALSE(ZcGeCurve(hook()).isPeriodic());
}

// On a closed curve the start and end are the same point, so both 0 and the full length would be
// fair answers. These queries must settle on the start.
TEST(GeCurve, ClosedCurvesMeasureFromTheirStart) {
  const Named cases[] = {
      {"circle", ZcGeCircleData{{0, 0, 0}, 2.0, {0, 0, 1}}},
      {"closed polyline", poly({{{0, 0}, 0}, {{2, 0}, 0}, {{2, 2}, 0}}, true)},
      {"closed fit spline", fitSpline({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}}, true)},
  };
  for (const Named& c : cases) {
    SCOPED_TRACE(c.name);
    ZcGeCurve curve(c.data);
    // Starting at -1 makes an output that was never written fail the checks below, where 0 could
    // pass by luck.
    double d = -1, param = -1;
    ASSERT_EQ(curve.getDistAtPoint(curve.startPoint(), d), Zcad::eOk);
    EXPECT_NEAR(d, 0.0, 1e-9);
    ASSERT_EQ(curve.getParamAtPoint(curve.startPoint(), param), Zcad::eOk);
    EXPECT_NEAR(param, curve.startParam(), 1e-9);
  }
}

TEST(GeCurve, ElevationIsKept) {
  ZcGePolylineData p = hook();
  p.elevation = 2.5;
  ZcGeCurve c(p);
  ZcGePoint3d q;
  ASSERT_EQ(c.getPointAtDist(3.0, q), Zcad::eOk);
  expectNear(q, {3, 0, 2.5});
  ZcGePolylineData down = p;
  down.normal = {0, 0, -1};  // seen from below: x mirrored, elevation along -Z
  ZcGeCurve m(down);
  expectNear(m.startPoint(), {0, 0, -2.5});
  // Half of the half circle's 5pi is 5pi/2, so this is its outermost point, (15, 5) in the
  // polyline's own plane. The -Z normal turns x into -15 and the elevation of 2.5 into z = -2.5.
  ASSERT_EQ(m.getPointAtDist(10 + 5 * kPi / 2, q), Zcad::eOk);
  expectNear(q, {-15, 5, -2.5});
  std::vector<ZcGeCurveData> pieces;
  // Line parameters are distances, so the cut is at x = 1 and pieces[1] is the remainder, which
  // must keep z = 7.
  ASSERT_EQ(ZcGeCurve(ZcGeLineData{{0, 0, 7}, {4, 0, 7}}).getSplitCurves({1.0}, pieces), Zcad::eOk);
  expectNear(std::get<ZcGeLineData>(pieces[1]).end, {4, 0, 7});
}

// Runs the conversions between distance, point and parameter in a ring, so an error in one
// direction cannot hide. For the hook, 12 + 5pi is the first line, the whole half circle and 2
// more along the last line, which heads back from (10, 10) to (8, 10).
TEST(GeCurve, PointsAtDistancesAndBack) {
  struct Case {
    const char* name;
    ZcGeCurveData data;
    double dist;
    ZcGePoint3d point;
  };
  const Case cases[] = {
      {"line", line(0, 0, 10, 0), 9.99, {9.99, 0, 0}},
      {"quarter circle", arc(0, 0, 1, 0, kPi / 2), kPi / 4, {std::sqrt(0.5), std::sqrt(0.5), 0}},
      {"arc about -Z", arc(0, 0, 1, 0, kPi / 2, -1), kPi / 4, {-std::sqrt(0.5), std::sqrt(0.5), 0}},
      {"polyline, in the half circle", hook(), 10 + 5 * kPi / 2, {15, 5, 0}},
      {"polyline, past the half circle", hook(), 12 + 5 * kPi, {8, 10, 0}},
      {"straight fit spline",
       fitSpline({{0, 0, 0}, {1, 1, 0}, {3, 3, 0}, {4, 4, 0}}),
       std::sqrt(2.0) * 2.5,
       {2.5, 2.5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZcGeCurve curve(c.data);
    ZcGePoint3d p;
    ASSERT_EQ(curve.getPointAtDist(c.dist, p), Zcad::eOk);
    expectNear(p, c.point, 1e-9);
    // The point is sent back to a distance first; the second route below goes through the
    // parameter, which for arcs and polylines is not a distance.
    double back = 0.0;
    ASSERT_EQ(curve.getDistAtPoint(p, back), Zcad::eOk);
    EXPECT_NEAR(back, c.dist, 1e-9);
    double param = 0.0, dist2 = 0.0;
    ASSERT_EQ(curve.getParamAtDist(c.dist, param), Zcad::eOk);
    ASSERT_EQ(curve.getDistAtParam(param, dist2), Zcad::eOk);
    EXPECT_NEAR(dist2, c.dist, 1e-9);
    ZcGePoint3d atParam;
    ASSERT_EQ(curve.getPointAtParam(param, atParam), Zcad::eOk);
    expectNear(atParam, c.point, 1e-9);
  }
}

TEST(GeCurve, SplineDistancesRoundTripAndAgreeWithChords) {
  ZcGeCurve s(wave(50));
  ASSERT_TRUE(s.isValid());
  // The length from a fine chord sum (it approaches from below).
  double chords = 0.0;
  ZcGePoint3d prev = s.startPoint();
  // Chords cut corners, so their sum can only fall short of the true length. With 20000 steps the
  // shortfall is expected to stay under 1e-5, and the one-sided check below catches a length that
  // is too small.
  const int n = 20000;
  for (int i = 1; i <= n; ++i) {
    ZcGePoint3d p;
    s.getPointAtParam(s.startParam() + (s.endParam() - s.startParam()) * i / n, p);
    chords += p.distanceTo(prev);
    prev = p;
  }
  EXPECT_NEAR(s.length(), chords, 1e-5);
  EXPECT_GE(s.length(), chords);
  // Both ends are included, because a round trip there could easily fall just outside the valid
  // range.
  for (double d : {0.0, 0.37, 5.0, 17.25, s.length() / 2, s.length()}) {
    ZcGePoint3d p;
    double back = -1;
    ASSERT_EQ(s.getPointAtDist(d, p), Zcad::eOk);
    ASSERT_EQ(s.getDistAtPoint(p, back), Zcad::eOk);
    EXPECT_NEAR(back, d, 1e-8) << d;
  }
}

// With extend set, a line runs on past both ends, an arc becomes its whole circle and an open
// polyline continues its first and last segments outwards. Inner joints are not extended: from
// (16, -1) the first line run on past its end would offer (16, 0) at distance 1, yet the answer
// stays on the half circle, about 3.5 away.
TEST(GeCurve, ClosestPointsWithAndWithoutExtending) {
  struct Case {
    const char* name;
    ZcGeCurveData data;
    ZcGePoint3d q, plain, extended;
  };
  const Case cases[] = {
      {"line, beside", line(0, 0, 10, 0), {4, 3, 0}, {4, 0, 0}, {4, 0, 0}},
      {"line, beyond the end", line(0, 0, 10, 0), {13, 2, 0}, {10, 0, 0}, {13, 0, 0}},
      {"line, before the start", line(0, 0, 10, 0), {-2, -1, 0}, {0, 0, 0}, {-2, 0, 0}},
      {"arc, beyond the end", arc(0, 0, 1, 0, kPi / 2), {-2, 0, 0}, {0, 1, 0}, {-1, 0, 0}},
      {"arc, inside", arc(0, 0, 2, 0, kPi), {0, 1, 0}, {0, 2, 0}, {0, 2, 0}},
      {"polyline, beyond the last line", hook(), {-5, 11, 0}, {0, 10, 0}, {-5, 10, 0}},
      {"polyline, in the half circle", hook(), {13, 5, 0}, {15, 5, 0}, {15, 5, 0}},
      {"polyline, past the first line's end",
       hook(),
       {16, -1, 0},
       {10 + 5 / std::sqrt(2.0), 5 - 5 / std::sqrt(2.0), 0},
       {10 + 5 / std::sqrt(2.0), 5 - 5 / std::sqrt(2.0), 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZcGeCurve curve(c.data);
    ZcGePoint3d p;
    ASSERT_EQ(curve.getClosestPointTo(c.q, p), Zcad::eOk);
    expectNear(p, c.plain);
    ASSERT_EQ(curve.getClosestPointTo(c.q, p, /*extend=*/true), Zcad::eOk);
    expectNear(p, c.extended);
  }
}

// Compares the closest point with a brute-force search over 200001 samples. The queries include
// points before the start and beyond the end, as the curve covers only x from 0 to 49.
TEST(GeCurve, SplineClosestPointMatchesDenseSearch) {
  ZcGeCurve s(wave(50));
  const int n = 200000;
  std::vector<ZcGePoint3d> dense;
  for (int i = 0; i <= n; ++i) {
    ZcGePoint3d p;
    s.getPointAtParam(s.startParam() + (s.endParam() - s.startParam()) * i / n, p);
    dense.push_back(p);
  }
  for (const ZcGePoint3d& q : {ZcGePoint3d(3.3, 4, 0), ZcGePoint3d(20, -3, 0), ZcGePoint3d(-5, 0, 0),
                               ZcGePoint3d(60, 1, 0), ZcGePoint3d(24.5, 0.2, 0)}) {
    double best = 1e300;
    for (const ZcGePoint3d& p : dense) best = std::min(best, p.distanceTo(q));
    ZcGePoint3d c;
    ASSERT_EQ(s.getClosestPointTo(q, c), Zcad::eOk);
    // A sample lies on the curve, so it can never be nearer than the true closest point. The check
    // after this one works the other way: a result much nearer than all the samples would not be
    // on the curve.
    EXPECT_LE(c.distanceTo(q), best + 1e-9);
    EXPECT_NEAR(c.distanceTo(q), best, 1e-6);
  }
}

TEST(GeCurve, ClosestPointIsNeverBeatenBySampling) {
  // Seeded polylines with bulges of every size and splines through scattered points.
  std::mt19937 rng(348);
  // The curves and queries all draw from this one generator, so adding, removing or reordering a
  // call changes each case that follows.
  auto r = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  for (int k = 0; k < 40; ++k) {
    ZcGeCurveData data;
    // Even k gives a polyline and odd k a spline; every second polyline is closed.
    if (k % 2 == 0) {
      ZcGePolylineData p;
      // Only vertices 1 and 3 get a bulge, so straight and curved segments mix. A bulge is the
      // tangent of a quarter of the sweep: 1 is a half circle, and 2 is about 254 degrees, so arcs
      // larger than a half circle occur too.
      for (int i = 0; i < 5; ++i)
        p.vertices.push_back({{r(-10, 10), r(-10, 10)}, i % 2 ? r(-2, 2) : 0.0, 0, 0});
      p.closed = k % 4 == 0;
      data = p;
    } else {
      ZcGeSplineData s;
      for (int i = 0; i < 6; ++i) s.fitPoints.push_back({r(-10, 10), r(-10, 10), 0});
      data = s;
    }
    ZcGeCurve c(data);
    ASSERT_TRUE(c.isValid());
    std::vector<ZcGePoint3d> dense;
    for (int i = 0; i <= 5000; ++i) {
      ZcGePoint3d p;
      c.getPointAtParam(c.startParam() + (c.endParam() - c.startParam()) * i / 5000.0, p);
      dense.push_back(p);
    }
    for (int j = 0; j < 5; ++j) {
      const ZcGePoint3d q(r(-12, 12), r(-12, 12), 0);
      double best = 1e300;
      for (const ZcGePoint3d& p : dense) best = std::min(best, p.distanceTo(q));
      ZcGePoint3d got;
      ASSERT_EQ(c.getClosestPointTo(q, got), Zcad::eOk);
      // A sample that is nearer proves that the search stopped at a local minimum. Only this side
      // is checked, because 5001 samples are too coarse to demand a close match.
      EXPECT_LE(got.distanceTo(q), best + 1e-9) << "curve " << k << " query " << j;
    }
  }
}

TEST(GeCurve, FirstDerivativesFollowTheParams) {
  ZcGeVector3d d;
  ASSERT_EQ(ZcGeCurve(line(0, 0, 3, 4)).getFirstDeriv(2.0, d), Zcad::eOk);
  EXPECT_TRUE(d.isEqualTo({0.6, 0.8, 0}));  // unit speed: params are distances
  // The parameter is an angle, so the derivative is as long as the radius. At the top of a
  // counterclockwise arc it points to -X with length 2.
  ASSERT_EQ(ZcGeCurve(arc(0, 0, 2, 0, kPi)).getFirstDeriv(kPi / 2, d), Zcad::eOk);
  EXPECT_TRUE(d.isEqualTo({-2, 0, 0}, ZcGeTol(1e-12, 1e-12)));
  ASSERT_EQ(ZcGeCurve(arc(0, 0, 2, 0, kPi, -1)).getFirstDeriv(kPi / 2, d), Zcad::eOk);
  EXPECT_TRUE(d.isEqualTo({2, 0, 0}, ZcGeTol(1e-12, 1e-12)));  // clockwise seen from +Z
  // This overload takes a point. (10, 10) is the vertex where the half circle meets the last line,
  // and both run along X there, so the result holds whichever segment answers.
  ASSERT_EQ(ZcGeCurve(hook()).getFirstDeriv(ZcGePoint3d(10, 10, 0), d), Zcad::eOk);
  EXPECT_TRUE(d.isParallelTo({1, 0, 0}, ZcGeTol(1e-9, 1e-9)));
  // The line is 5 long, so parameter 7 is past its end; it is refused, not clamped or
  // extrapolated.
  EXPECT_EQ(ZcGeCurve(line(0, 0, 3, 4)).getFirstDeriv(7.0, d), Zcad::eInvalidInput);
}

TEST(GeCurve, TightExtents) {
  ZcGeExtents3d e;
  // The arc spans 45 to 135 degrees and its ends reach only y = sqrt(0.5). The maximum of 1 comes
  // from the top at 90 degrees, so a box made from the end points alone would fail.
  ASSERT_EQ(ZcGeCurve(arc(0, 0, 1, kPi / 4, 3 * kPi / 4)).getGeomExtents(e), Zcad::eOk);
  expectNear(e.minPoint(), {-std::sqrt(0.5), std::sqrt(0.5), 0});
  expectNear(e.maxPoint(), {std::sqrt(0.5), 1, 0});
  ASSERT_EQ(ZcGeCurve(hook()).getGeomExtents(e), Zcad::eOk);
  expectNear(e.maxPoint(), {15, 10, 0});
  // A spline's box hugs the curve, not its control polygon.
  ZcGeCurve s(fitSpline({{0, 0, 0}, {5, 5, 0}, {10, 0, 0}}));
  // e still holds the hook's box, which reaches y = 10. The call has to replace it and not grow
  // it, or the maximum could not be near 5.
  ASSERT_EQ(s.getGeomExtents(e), Zcad::eOk);
  EXPECT_NEAR(e.maxPoint().y, 5.0, 0.05);
}

TEST(GeCurve, FitSplineCarriesItsNurbsData) {
  ZcGeCurve s(wave(10));
  const auto& d = std::get<ZcGeSplineData>(s.data());
  EXPECT_EQ(d.degree, 3);
  ASSERT_FALSE(d.controlPoints.empty());
  // A spline has as many knots as control points plus degree plus one, here plus 4 for a cubic.
  EXPECT_EQ(d.knots.size(), d.controlPoints.size() + 4);
  EXPECT_EQ(d.fitPoints.size(), 10u);
  // Chord-length params: the knots run from 0 to the sum of the fit point distances.
  double chord = 0.0;
  for (size_t i = 1; i < d.fitPoints.size(); ++i) chord += d.fitPoints[i].distanceTo(d.fitPoints[i - 1]);
  EXPECT_NEAR(d.knots.back() - d.knots.front(), chord, 1e-9);
  for (const ZcGePoint3d& f : d.fitPoints) {
    ZcGePoint3d c;
    s.getClosestPointTo(f, c);
    EXPECT_LT(c.distanceTo(f), 1e-9);
  }
  // The same curve rebuilt from its control points, and a duplicate fit point tolerated.
  ZcGeSplineData fromControls = d;
  // Without fit points the curve has to be built from control points and knots alone, and must
  // come out equally long.
  fromControls.fitPoints.clear();
  EXPECT_NEAR(ZcGeCurve(fromControls).length(), s.length(), 1e-9);
  // The repeated point makes a chord of length zero, which under chord-length parameters would
  // give two fit points the same parameter.
  EXPECT_TRUE(ZcGeCurve(fitSpline({{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {2, 0, 0}})).isValid());
}

TEST(GeCurve, FitSplineEndTangentsAndClosure) {
  ZcGeSplineData t = fitSpline({{0, 0, 0}, {3, 1, 0}, {6, 0, 0}});
  t.startTangent = {0, 1, 0};
  t.endTangent = {1, -1, 0};
  ZcGeCurve c(t);
  ZcGeVector3d d0, d1;
  ASSERT_EQ(c.getFirstDeriv(c.startParam(), d0), Zcad::eOk);
  ASSERT_EQ(c.getFirstDeriv(c.endParam(), d1), Zcad::eOk);
  // Codirectional is stricter than parallel: a tangent of the right slope but pointing backwards
  // fails. Its length is left open, since the given tangents set a direction.
  EXPECT_TRUE(d0.isCodirectionalTo({0, 1, 0}, ZcGeTol(1e-9, 1e-9)));
  EXPECT_TRUE(d1.isCodirectionalTo({1, -1, 0}, ZcGeTol(1e-9, 1e-9)));
  // A closed fit spline runs smoothly through its first point.
  ZcGeCurve loop(fitSpline({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}}, /*closed=*/true));
  EXPECT_TRUE(loop.isClosed());
  loop.getFirstDeriv(loop.startParam(), d0);
  loop.getFirstDeriv(loop.endParam(), d1);
  // Equality compares length as well as direction, so the speed has to match across the closing
  // point too.
  EXPECT_TRUE(d0.isEqualTo(d1, ZcGeTol(1e-9, 1e-9)));
}

// Building a curve from a bad record must not fail by itself; the curve turns invalid and its
// queries answer by status. The cases cover geometry without extent, malformed spline data and
// values that are not finite, which ordinary comparisons can let through.
TEST(GeCurve, InvalidRecordsAnswerAStatus) {
  ZcGeSplineData badKnots;
  badKnots.controlPoints = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
  // Four control points of a cubic need eight knots; this has seven.
  badKnots.knots = {0, 0, 0, 0, 1, 1, 1};  // one too few
  const std::pair<const char*, ZcGeCurveData> cases[] = {
      {"zero-length line", line(1, 1, 1, 1)},
      {"zero radius", ZcGeCircleData{{0, 0, 0}, 0.0, {0, 0, 1}}},
      {"tilted normal", ZcGeCircleData{{0, 0, 0}, 1.0, {0, 1, 1}}},
      {"one-vertex polyline", poly({{{0, 0}, 0}})},
      {"bad knots", badKnots},
      {"one fit point", fitSpline({{1, 1, 0}})},
      {"not a number", line(0, 0, std::nan(""), 1)},
      {"infinite radius", arc(0, 0, HUGE_VAL, 0, 1)},
      {"huge bulge", poly({{{0, 0}, HUGE_VAL}, {{1, 0}, 0}})},
      {"all control points at one place",
       [] {
         ZcGeSplineData s;
         s.controlPoints = {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}};
         // The knots are well formed here, so the coinciding control points are the only reason to
         // refuse the record.
         s.knots = {0, 0, 0, 0, 1, 1, 1, 1};
         return ZcGeCurveData(s);
       }()},
  };
  for (const auto& [name, data] : cases) {
    SCOPED_TRACE(name);
    ZcGeCurve c(data);
    EXPECT_FALSE(c.isValid());
    ZcGePoint3d p;
    EXPECT_NE(c.getPointAtDist(0.0, p), Zcad::eOk);
    // length() has no status to return, so -1 stands for an invalid curve; 0 could be mistaken for
    // a measured length.
    EXPECT_EQ(c.length(), -1.0);
  }
  // A curve that was given no record has a status of its own.
  EXPECT_EQ(ZcGeCurve().status(), Zcad::eNullObjectPointer);
  ZcGePoint3d p;
  EXPECT_EQ(ZcGeCurve(line(0, 0, 1, 0)).getPointAtDist(1.5, p), Zcad::eInvalidInput);
  double d;
  // The point is 1 off the line. It is refused and not projected silently, so a caller with a
  // point beside the curve needs getClosestPointTo first.
  EXPECT_EQ(ZcGeCurve(line(0, 0, 1, 0)).getDistAtPoint({0.5, 1, 0}, d), Zcad::eNotOnCurve);
}

}  // namespace
