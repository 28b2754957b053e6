// GeCurveEditTest.cpp: operations that make new curves: split, offset, extend, intersections and transforms.
// Checked by measuring the results (lengths, distances, sides), not by restating the construction.
#include <gtest/gtest.h>

#include "GeCurveFixtures.h"

using namespace gefix;

namespace {

double lengthOf(const ZcGeCurveData& d) { return ZcGeCurve(d).length(); }

TEST(GeCurveSplit, PiecesKeepTheirKindAndLengthsAddUp) {
  ZcGeEllipseData ellipse;
  ellipse.majorAxis = {3, 0, 0};
  ellipse.radiusRatio = 0.5;
  const ZcGePolylineData square = poly({{{0, 0}, 0}, {{2, 0}, 0}, {{2, 2}, 0.4}, {{0, 2}, 0}}, true);
  struct Case {
    const char* name;
    ZcGeCurveData data;
    std::vector<double> fractions;
    size_t pieces;
  };
  const Case cases[] = {
      {"line", line(0, 0, 10, 0), {0.25, 0.5}, 3},
      {"arc about -Z", arc(1, 1, 2, 0.3, 2.0, -1), {0.5}, 2},
      {"circle about -Z", ZcGeCircleData{{0, 0, 0}, 2.0, {0, 0, -1}}, {0.3, 0.5, 0.9}, 3},
      {"circle", ZcGeCircleData{{0, 0, 0}, 2.0, {0, 0, 1}}, {0.1, 0.6}, 2},
      {"ellipse", ellipse, {0.2, 0.7}, 2},
      {"polyline inside a half circle", hook(), {0.3, 0.55}, 3},
      {"closed polyline cut once", square, {0.4}, 1},
      {"closed polyline cut twice", square, {0.4, 0.8}, 2},
      {"fit spline", wave(12), {0.1, 0.5, 0.9}, 4},
      {"closed fit spline", fitSpline({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}}, true), {0.3, 0.6}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZcGeCurve curve(c.data);
    ASSERT_TRUE(curve.isValid());
    std::vector<double> params;
    for (double f : c.fractions) {
      double p = 0;
      ASSERT_EQ(curve.getParamAtDist(f * curve.length(), p), Zcad::eOk);
      params.push_back(p);
    }
    std::vector<ZcGeCurveData> pieces;
    ASSERT_EQ(curve.getSplitCurves(params, pieces), Zcad::eOk);
    ASSERT_EQ(pieces.size(), c.pieces);
    double sum = 0.0;
    for (const ZcGeCurveData& piece : pieces) {
      const bool sameKind =
          piece.index() == c.data.index() ||
          (std::holds_alternative<ZcGeCircleData>(c.data) && std::holds_alternative<ZcGeArcData>(piece));
      EXPECT_TRUE(sameKind) << piece.index();
      sum += lengthOf(piece);
    }
    EXPECT_NEAR(sum, curve.length(), 1e-7);
    // Pieces follow the curve's direction: the first cut point ends the first piece.
    ZcGePoint3d cut;
    curve.getPointAtParam(params.front(), cut);
    if (!curve.isClosed())
      expectNear(ZcGeCurve(pieces.front()).endPoint(), cut, 1e-8);
    else
      expectNear(ZcGeCurve(pieces.front()).startPoint(), cut, 1e-8);
  }
}

TEST(GeCurveSplit, AtPointsAndAtTheEnds) {
  ZcGeCurve l(line(0, 0, 10, 0));
  std::vector<ZcGeCurveData> pieces;
  ASSERT_EQ(l.getSplitCurvesAtPoints({{4, 0, 0}, {0, 0, 0}}, pieces), Zcad::eOk);  // the end point is no cut
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_NEAR(lengthOf(pieces[0]), 4.0, 1e-12);
  pieces.clear();
  EXPECT_EQ(ZcGeCurve(ZcGeCircleData{{0, 0, 0}, 1.0, {0, 0, 1}}).getSplitCurves({1.0}, pieces),
            Zcad::eInvalidInput);
  // An open polyline whose ends meet is cut in two; one flagged closed runs on through its start.
  const ZcGePolylineData ring = poly({{{0, 0}, 0}, {{2, 0}, 0}, {{2, 2}, 0}, {{0, 0}, 0}});
  ZcGePolylineData flagged = ring;
  flagged.vertices.pop_back();
  flagged.closed = true;
  for (const auto& [data, count] : {std::pair{ring, 2u}, std::pair{flagged, 1u}}) {
    pieces.clear();
    ASSERT_EQ(ZcGeCurve(data).getSplitCurves({1.5}, pieces), Zcad::eOk);
    EXPECT_EQ(pieces.size(), count);
  }
}

// Samples an offset and checks distance and side: +d lies to the right of the direction of travel. Beside a
// polyline's corner the offset runs on to meet its neighbour, so there it is only farther than |d|.
void checkOffset(const ZcGeCurve& src, double d, const std::vector<ZcGeCurveData>& out, double tol) {
  ASSERT_FALSE(out.empty());
  const bool polyline = std::holds_alternative<ZcGePolylineData>(src.data());
  for (const ZcGeCurveData& piece : out) {
    ZcGeCurve off(piece);
    ASSERT_TRUE(off.isValid());
    for (int i = 1; i < 40; ++i) {
      ZcGePoint3d p, foot;
      off.getPointAtDist(off.length() * i / 40.0, p);
      src.getClosestPointTo(p, foot);
      double param = 0.0;
      src.getParamAtPoint(foot, param);
      if (polyline && std::fabs(param - std::round(param)) < 1e-7) {
        EXPECT_GE(p.distanceTo(foot), std::fabs(d) - tol) << i;
        continue;
      }
      EXPECT_NEAR(p.distanceTo(foot), std::fabs(d), tol) << i;
      ZcGeVector3d t;
      src.getFirstDeriv(param, t);
      const double side = t.crossProduct(p - foot).z;  // < 0: right of travel
      EXPECT_LT(side * d, 0.0) << i;
    }
  }
}

TEST(GeCurveOffset, OnTheCorrectSideAtTheRightDistance) {
  ZcGeEllipseData ellipse;
  ellipse.majorAxis = {4, 0, 0};
  ellipse.radiusRatio = 0.5;
  ellipse.endParam = kPi;
  const Named cases[] = {
      {"line", line(0, 0, 10, 0)},
      {"arc", arc(0, 0, 5, 0.2, 2.5)},
      {"arc about -Z", arc(0, 0, 5, 0.2, 2.5, -1)},
      {"circle", ZcGeCircleData{{0, 0, 0}, 5.0, {0, 0, 1}}},
      {"polyline with a bulge", hook()},
      {"closed polyline", poly({{{0, 0}, 0}, {{10, 0}, 0.3}, {{10, 10}, 0}, {{0, 10}, 0}}, true)},
      {"polyline turning both ways",
       poly({{{0, 0}, 0}, {{10, 0}, 0}, {{12, 6}, -0.5}, {{20, 6}, 0}, {{20, 12}, 0}})},
      {"ellipse arc", ellipse},
      {"spline", wave(20)},
      {"long spline", wave(300)},
  };
  for (const Named& c : cases)
    for (double d : {1.0, -1.0}) {
      SCOPED_TRACE(c.name + (d > 0 ? " +" : " -"));
      ZcGeCurve src(c.data);
      std::vector<ZcGeCurveData> out;
      ASSERT_EQ(src.getOffsetCurves(d, out), Zcad::eOk);
      checkOffset(src, d, out, std::holds_alternative<ZcGeSplineData>(out.front()) ? 1e-4 : 1e-9);
    }
}

TEST(GeCurveOffset, SegmentsTurnedInsideOutAreDropped) {
  // A V with a short flat bottom: one unit inside, the offsets of the slopes meet above the bottom.
  const ZcGePolylineData v = poly({{{0, 10}, 0}, {{4.5, 0}, 0}, {{5.5, 0}, 0}, {{10, 10}, 0}});
  std::vector<ZcGeCurveData> out;
  ASSERT_EQ(ZcGeCurve(v).getOffsetCurves(-1.0, out), Zcad::eOk);
  ASSERT_EQ(out.size(), 1u);
  const auto& off = std::get<ZcGePolylineData>(out[0]);
  ASSERT_EQ(off.vertices.size(), 3u);
  const ZcGePoint3d apex(off.vertices[1].point.x, off.vertices[1].point.y, 0);
  EXPECT_NEAR(apex.x, 5.0, 1e-9);
  for (const ZcGeLineData& slope : {line(0, 10, 4.5, 0), line(5.5, 0, 10, 10)}) {
    ZcGePoint3d foot;
    ZcGeCurve(slope).getClosestPointTo(apex, foot, /*extend=*/true);
    EXPECT_NEAR(apex.distanceTo(foot), 1.0, 1e-9);
  }
}

TEST(GeCurveOffset, TooFarInsideAnArcHasNoOffset) {
  std::vector<ZcGeCurveData> out;
  EXPECT_EQ(ZcGeCurve(arc(0, 0, 1, 0, 1)).getOffsetCurves(-2.0, out), Zcad::eInvalidOffset);
  EXPECT_TRUE(out.empty());
}

TEST(GeCurveExtend, EachKindReachesThePoint) {
  struct Case {
    const char* name;
    ZcGeCurveData data;
    bool atStart;
    ZcGePoint3d to;
    double length;
  };
  const Case cases[] = {
      {"line end", line(0, 0, 10, 0), false, {14, 0, 0}, 14},
      {"line start", line(0, 0, 10, 0), true, {-3, 0, 0}, 13},
      {"line shortened", line(0, 0, 10, 0), false, {6, 0, 0}, 6},
      {"arc end", arc(0, 0, 2, 0, kPi / 2), false, {-2, 0, 0}, 2 * kPi / 2 * 2},
      {"arc start about -Z", arc(0, 0, 2, 0, kPi / 2, -1), true, {0, -2, 0}, 2 * kPi},
      {"polyline end line", hook(), false, {-4, 10, 0}, 24 + 5 * kPi},
      {"polyline start line", hook(), true, {-1, 0, 0}, 21 + 5 * kPi},
      {"polyline end arc",
       poly({{{0, 0}, 0}, {{10, 0}, 1}, {{10, 10}, 0}}),
       false,
       {5, 5, 0},
       10 + 7.5 * kPi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZcGeCurveData out;
    ASSERT_EQ(ZcGeCurve(c.data).extend(c.atStart, c.to, out), Zcad::eOk);
    ZcGeCurve e(out);
    expectNear(c.atStart ? e.startPoint() : e.endPoint(), c.to, 1e-9);
    EXPECT_NEAR(e.length(), c.length, 1e-9);
  }
}

TEST(GeCurveExtend, SplineRunsOnSmoothlyToThePoint) {
  ZcGeCurve s(fitSpline({{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {6, -1, 0}}));
  ZcGeVector3d before;
  s.getFirstDeriv(s.endParam(), before);
  ZcGeCurveData out;
  ASSERT_EQ(s.extend(/*atStart=*/false, {8, 0, 0}, out), Zcad::eOk);
  ZcGeCurve e(out);
  expectNear(e.endPoint(), {8, 0, 0}, 1e-7);
  expectNear(e.startPoint(), s.startPoint(), 1e-9);
  EXPECT_GT(e.length(), s.length());
  // The old end is still on the curve and the curve keeps its tangent there.
  ZcGePoint3d oldEnd;
  e.getClosestPointTo(s.endPoint(), oldEnd);
  EXPECT_LT(oldEnd.distanceTo(s.endPoint()), 1e-6);
  ZcGeVector3d after;
  e.getFirstDeriv(oldEnd, after);
  EXPECT_LT(before.normal().angleTo(after.normal()), 1e-4);
  EXPECT_EQ(ZcGeCurve(ZcGeCircleData{{0, 0, 0}, 1.0, {0, 0, 1}}).extend(false, {2, 0, 0}, out),
            Zcad::eNotApplicable);
}

TEST(GeCurveIntersect, FourExtendModes) {
  using ZcGe::Intersect;
  const ZcGeLineData base = line(0, 0, 10, 0);
  struct Case {
    const char* name;
    ZcGeCurveData a, b;
    size_t none, extThis, extArg, both;
  };
  const Case cases[] = {
      {"crossing lines", base, line(5, -5, 5, 5), 1, 1, 1, 1},
      {"the other stops short", base, line(5, 2, 5, 5), 0, 0, 1, 1},
      {"this stops short", base, line(15, -5, 15, 5), 0, 1, 0, 1},
      {"both stop short", base, line(15, 2, 15, 5), 0, 0, 0, 1},
      {"parallel lines never meet", base, line(0, 1, 10, 1), 0, 0, 0, 0},
      {"overlapping lines give the overlap's ends", base, line(4, 0, 20, 0), 2, 2, 2, 2},
      {"tangent circle", base, ZcGeCircleData{{5, 3, 0}, 3.0, {0, 0, 1}}, 1, 1, 1, 1},
      {"circle crossing twice", base, ZcGeCircleData{{5, 0, 0}, 3.0, {0, 0, 1}}, 2, 2, 2, 2},
      {"arc extended to its circle", base, arc(5, 0, 3, 0.5, 2.5), 0, 0, 2, 2},
      {"arcs about -Z", arc(0, 0, 2, 0, kPi, -1), arc(0, 2, 2, kPi / 2, kPi + 1, -1), 1, 1, 2, 2},
      {"polyline's end line extended", line(-5, -5, -5, 15), hook(), 0, 0, 2, 2},
      {"spline crossing a line", wave(10), line(0, 0, 9, 0), 3, 3, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZcGeCurve a(c.a), b(c.b);
    const std::pair<Intersect, size_t> modes[] = {{ZcGe::kOnBothOperands, c.none},
                                                  {ZcGe::kExtendThis, c.extThis},
                                                  {ZcGe::kExtendArg, c.extArg},
                                                  {ZcGe::kExtendBoth, c.both}};
    for (auto [mode, count] : modes) {
      std::vector<ZcGePoint3d> pts;
      ASSERT_EQ(a.intersectWith(b, mode, pts), Zcad::eOk);
      EXPECT_EQ(pts.size(), count) << "mode " << mode;
      for (const ZcGePoint3d& p : pts) {  // every point lies on both extended supports
        ZcGePoint3d f;
        a.getClosestPointTo(p, f, /*extend=*/true);
        EXPECT_LT(f.distanceTo(p), 1e-6);
        b.getClosestPointTo(p, f, /*extend=*/true);
        EXPECT_LT(f.distanceTo(p), 1e-6);
      }
    }
  }
}

TEST(GeCurveIntersect, LineThroughTwoFitPointsOfASpline) {
  // The line meets the spline at both fit points; in the first case it also crosses just before the second.
  struct Case {
    std::vector<ZcGePoint3d> fit;
    size_t count;
  };
  const Case cases[] = {
      {{{-1.7773341847037294, -9.4063542906294266, 0},
        {-2.8331879589795239, 3.9529714012640671, 0},
        {-3.5463243018364459, 6.0430082274420371, 0},
        {-8.6349186586211193, 5.1932846648855566, 0},
        {-8.1258463528258691, -9.0189333348687235, 0}},
       3},
      {{{-7.2672765324539217, -8.9182893498230342, 0},
        {-4.7524527462058899, -7.5753475009243418, 0},
        {0.99511263492792601, 0.81250530246096631, 0}},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    ZcGeCurve spline(fitSpline(c.fit));
    ZcGeCurve through(ZcGeLineData{c.fit[0], c.fit[1]});
    std::vector<ZcGePoint3d> pts;
    ASSERT_EQ(spline.intersectWith(through, ZcGe::kOnBothOperands, pts), Zcad::eOk);
    EXPECT_EQ(pts.size(), c.count);
    for (const ZcGePoint3d& p : pts) {
      ZcGePoint3d f;
      spline.getClosestPointTo(p, f);
      EXPECT_LT(f.distanceTo(p), 1e-9);
      through.getClosestPointTo(p, f);
      EXPECT_LT(f.distanceTo(p), 1e-9);
    }
  }
}

TEST(GeCurveTransform, MirrorScaleAndMove) {
  const ZcGeMatrix3d mirror = ZcGeMatrix3d::mirroringInLine({0, 0, 0}, {0, 1, 0});
  ZcGeMatrix3d stretch;
  stretch(0, 0) = 2.0;  // x doubled
  const ZcGeMatrix3d move = ZcGeMatrix3d::translation({1, 2, 3});
  ZcGeEllipseData ellipse;
  ellipse.majorAxis = {2, 1, 0};
  ellipse.radiusRatio = 0.4;
  ellipse.startParam = 0.5;
  ellipse.endParam = 4.0;
  struct Case {
    const char* name;
    ZcGeCurveData data;
    ZcGeMatrix3d m;
  };
  const Case cases[] = {
      {"mirrored arc", arc(3, 1, 2, 0.2, 1.4), mirror},
      {"mirrored arc about -Z", arc(3, 1, 2, 0.2, 1.4, -1), mirror},
      {"stretched arc becomes elliptical", arc(3, 1, 2, 0.2, 2.4), stretch},
      {"stretched circle", ZcGeCircleData{{0, 0, 0}, 1.0, {0, 0, 1}}, stretch},
      {"mirrored ellipse", ellipse, mirror},
      {"stretched ellipse", ellipse, stretch},
      {"rotated ellipse arc about -Z",
       [] {
         ZcGeEllipseData e;
         e.majorAxis = {1, 2, 0};
         e.radiusRatio = 0.3;
         e.startParam = 1.0;
         e.endParam = 5.5;
         e.normal = {0, 0, -1};
         return ZcGeCurveData(e);
       }(),
       ZcGeMatrix3d::rotation(0.7, ZcGeVector3d::kZAxis, {1, 1, 0})},
      {"moved polyline", hook(), move},
      {"mirrored polyline", hook(), mirror},
      {"mirrored spline", wave(8), mirror},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZcGeCurve src(c.data);
    ZcGeCurveData out;
    ASSERT_EQ(src.transformBy(c.m, out), Zcad::eOk);
    ZcGeCurve t(out);
    ASSERT_TRUE(t.isValid());
    // Every transformed point of the source lies on the result, and the ends map onto the ends.
    for (int i = 0; i <= 10; ++i) {
      ZcGePoint3d p, f;
      src.getPointAtDist(src.length() * i / 10.0, p);
      p.transformBy(c.m);
      t.getClosestPointTo(p, f);
      EXPECT_LT(f.distanceTo(p), 1e-9) << i;
    }
    const ZcGePoint3d s = src.startPoint().transformedBy(c.m), e = src.endPoint().transformedBy(c.m);
    EXPECT_LT(std::min(t.startPoint().distanceTo(s) + t.endPoint().distanceTo(e),
                       t.startPoint().distanceTo(e) + t.endPoint().distanceTo(s)),
              1e-9);
  }
  ZcGeCurveData out;
  ASSERT_EQ(ZcGeCurve(arc(0, 0, 1, 0, 1)).transformBy(mirror, out), Zcad::eOk);
  EXPECT_EQ(std::get<ZcGeArcData>(out).normal.z, 1.0);  // a mirror keeps arcs about +Z
}

// Points along a curve, as a chain of chords.
std::vector<ZcGePoint3d> chordPoints(const ZcGeCurve& c, int n) {
  std::vector<ZcGePoint3d> pts;
  for (int i = 0; i <= n; ++i) {
    ZcGePoint3d p;
    c.getPointAtDist(c.length() * i / n, p);
    pts.push_back(p);
  }
  return pts;
}

bool chordsCross(const ZcGePoint3d& a, const ZcGePoint3d& b, const ZcGePoint3d& c, const ZcGePoint3d& d) {
  auto side = [](const ZcGePoint3d& p, const ZcGePoint3d& q, const ZcGePoint3d& r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

bool crossesItself(const ZcGeCurve& c) {
  const std::vector<ZcGePoint3d> pts = chordPoints(c, 600);
  for (size_t i = 0; i + 1 < pts.size(); ++i)
    for (size_t j = i + 2; j + 1 < pts.size(); ++j)
      if (chordsCross(pts[i], pts[i + 1], pts[j], pts[j + 1])) return true;
  return false;
}

TEST(GeCurveOffset, LoopsOfTightCurvesAreCutOut) {
  // A straight edge from (100,100) to (0,100) with a dip of the given depth and half width, offset by 10 to
  // the outside (up): where the dip is tighter than 10 the raw offset turns back and loops over itself.
  struct Case {
    const char* name;
    double halfWidth, bottom;
  };
  const Case cases[] = {
      {"gentle dip", 30, 95},       // radius well over 10: nothing to cut
      {"radius 6.9", 15, 90},       // the two sides of the dip cross once
      {"radius 4.4", 10, 92},       // a swallowtail loop
      {"radius 0.7", 6, 85},        // a narrow deep notch
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZcGeCurve src(fitSpline(
        {{100, 100, 0}, {50 + c.halfWidth, 100, 0}, {50, c.bottom, 0}, {50 - c.halfWidth, 100, 0}, {0, 100, 0}}));
    std::vector<ZcGeCurveData> out;
    ASSERT_EQ(src.getOffsetCurves(10.0, out), Zcad::eOk);
    ASSERT_EQ(out.size(), 1u);
    const ZcGeCurve off(out.front());
    EXPECT_NEAR(off.startPoint().distanceTo(src.startPoint()), 10.0, 1e-4);
    EXPECT_NEAR(off.endPoint().distanceTo(src.endPoint()), 10.0, 1e-4);
    for (const ZcGePoint3d& p : chordPoints(off, 400)) {
      ZcGePoint3d foot;
      src.getClosestPointTo(p, foot);
      EXPECT_NEAR(p.distanceTo(foot), 10.0, 1e-3) << p.x << "," << p.y;
    }
    EXPECT_FALSE(crossesItself(off));
  }
}

// The offset of a closed source by `distance` is one closed curve that keeps to the distance everywhere and does
// not cross itself.
void expectOneClosedOffset(const ZcGeCurve& src, double distance) {
  std::vector<ZcGeCurveData> out;
  ASSERT_EQ(src.getOffsetCurves(distance, out), Zcad::eOk);
  ASSERT_EQ(out.size(), 1u);
  const ZcGeCurve off(out.front());
  expectNear(off.startPoint(), off.endPoint(), 1e-4);
  for (const ZcGePoint3d& p : chordPoints(off, 400)) {
    ZcGePoint3d foot;
    src.getClosestPointTo(p, foot);
    EXPECT_NEAR(p.distanceTo(foot), std::abs(distance), 1e-3) << p.x << "," << p.y;
  }
  EXPECT_FALSE(crossesItself(off));
}

// Inside a whole ellipse of 10 by 3 (radius 0.9 at the ends of its major axis) by 2: the raw offset loops
// at both ends; what is left is one closed curve 2 from the ellipse everywhere.
TEST(GeCurveOffset, LoopsAtTheEndsOfANarrowEllipseAreCutOut) {
  ZcGeEllipseData ellipse;
  ellipse.majorAxis = {10, 0, 0};
  ellipse.radiusRatio = 0.3;
  expectOneClosedOffset(ZcGeCurve(ellipse), -2.0);
}

// The same closed fit spline through seven points, started at each of them in turn, offset by 10 to the
// inside: one closed curve 10 from the source everywhere, wherever the curve starts.
TEST(GeCurveOffset, ClosedCurveOffsetDoesNotDependOnWhereItStarts) {
  const std::vector<ZcGePoint3d> ring = {{60, 60, 0}, {50, 52, 0}, {40, 60, 0}, {0, 60, 0},
                                         {0, 0, 0},   {100, 0, 0}, {100, 60, 0}};
  for (size_t start = 0; start < ring.size(); ++start) {
    SCOPED_TRACE(start);
    std::vector<ZcGePoint3d> fit(ring.begin() + start, ring.end());
    fit.insert(fit.end(), ring.begin(), ring.begin() + start);
    expectOneClosedOffset(ZcGeCurve(fitSpline(fit, true)), -10.0);
  }
}

// A narrow closed spline whose tips are tighter than the distance, offset inside: the loops at both tips are cut
// out, also the one at the closing point, and one closed curve is left.
TEST(GeCurveOffset, LoopAtTheClosingPointIsCutOut) {
  // Tips of radius about 0.9; 2 is to the inside.
  expectOneClosedOffset(ZcGeCurve(fitSpline({{0, 0, 0}, {40, 6, 0}, {80, 0, 0}, {40, -6, 0}}, true)), 2.0);
}

}  // namespace
