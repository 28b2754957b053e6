// GeRegionTest.cpp: regions from closed loops (holes found), booleans, areas, exploding; boundary tracing
// around a seed point among curves, with islands and dangling edges.
#include <gtest/gtest.h>

#include <algorithm>

#include "GeCurveFixtures.h"
#include "host/ge/ZcGeRegion.h"

using namespace gefix;

namespace {

// The corners run counter-clockwise from (x0, y0) as long as x0 < x1 and y0 < y1. The first corner
// is not repeated at the end, so the fourth side exists only through the closing flag.
ZcGePolylineData rect(double x0, double y0, double x1, double y1) {
  return poly({{{x0, y0}, 0}, {{x1, y0}, 0}, {{x1, y1}, 0}, {{x0, y1}, 0}}, true);
}

// A failed getArea is reported through EXPECT because ASSERT cannot be used in a function that
// returns a value. Starting from -1 gives the caller a number no real area can match if nothing
// was written.
double areaOf(const ZcGeRegion& r) {
  double a = -1;
  EXPECT_EQ(r.getArea(a), Zcad::eOk);
  return a;
}

// The area inside a traced polyline.
double polylineArea(const ZcGePolylineData& p) {
  // Measures by building a region from the single polyline, so a loop that does not close gives -1
  // instead of an area. Only the first region is measured, which is enough for a simple outline.
  std::vector<ZcGeRegion> rs;
  EXPECT_EQ(ZcGeRegion::createFromCurves({p}, rs), Zcad::eOk);
  return rs.empty() ? -1 : areaOf(rs.front());
}

// Each case sums area and loop count over all the regions made, so the two squares expect 1 + 4 =
// 5 and two loops. The hole adds a loop but no region: 100 - 4 * pi is about 87.43, from one
// region with two loops.
TEST(GeRegion, FromClosedLoopsWithHolesFound) {
  struct Case {
    const char* name;
    std::vector<ZcGeCurveData> curves;
    size_t regions;
    double area;
    size_t loops;
  };
  const Case cases[] = {
      {"square with a round hole",
       {rect(0, 0, 10, 10), ZcGeCircleData{{5, 5, 0}, 2, {0, 0, 1}}},
       1,
       100 - 4 * kPi,
       2},
      {"four lines end to end",
       {line(0, 0, 4, 0), line(4, 0, 4, 3), line(4, 3, 0, 3), line(0, 3, 0, 0)},
       1,
       12,
       1},
      {"a dangling line is left out", {rect(0, 0, 2, 2), line(5, 5, 8, 8)}, 1, 4, 1},
      {"two separate squares", {rect(0, 0, 1, 1), rect(3, 0, 5, 2)}, 2, 5, 2},
      {"half disc from an arc and a line", {arc(0, 0, 1, 0, kPi), line(-1, 0, 1, 0)}, 1, kPi / 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ZcGeRegion> regions;
    ASSERT_EQ(ZcGeRegion::createFromCurves(c.curves, regions), Zcad::eOk);
    // An ASSERT here leaves the whole test, so the cases after a failing one do not run;
    // SCOPED_TRACE names the one that stopped it.
    ASSERT_EQ(regions.size(), c.regions);
    double area = 0;
    size_t loops = 0;
    for (const ZcGeRegion& r : regions) {
      area += areaOf(r);
      loops += r.data().loops.size();
      // Stored loops rebuild the same region.
      EXPECT_NEAR(areaOf(ZcGeRegion(r.data())), areaOf(r), 1e-9);
    }
    EXPECT_NEAR(area, c.area, 1e-9);
    EXPECT_EQ(loops, c.loops);
  }
  std::vector<ZcGeRegion> none;
  EXPECT_EQ(ZcGeRegion::createFromCurves({line(0, 0, 1, 1)}, none), Zcad::eInvalidInput);
  EXPECT_TRUE(none.empty());
  std::vector<ZcGeRegion> one;  // a record that makes no curve is passed over
  ASSERT_EQ(ZcGeRegion::createFromCurves({rect(0, 0, 1, 1), line(2, 2, 2, 2)}, one), Zcad::eOk);
  EXPECT_EQ(one.size(), 1u);
  // The chain ends at (1, 1) and never returns to (0, 0). A constructor has no return value for
  // this, so the error is read from status().
  ZcGeRegionData open;
  open.loops.push_back({{line(0, 0, 1, 0), line(1, 0, 1, 1)}, false});
  EXPECT_EQ(ZcGeRegion(open).status(), Zcad::eInvalidInput);
  // Built straight from loop data, without createFromCurves, then moved: the taker must hold the
  // full unit area and the source must be left empty.
  ZcGeRegion moved(ZcGeRegionData{{{{rect(0, 0, 1, 1)}, false}}});
  ZcGeRegion taker = std::move(moved);
  EXPECT_NEAR(areaOf(taker), 1.0, 1e-12);
  EXPECT_TRUE(
      ZcGeRegion(moved).isNull());  // NOLINT(bugprone-use-after-move): a moved-from region copies empty
}

// Outlines of lines alone: loops that stay apart from each other, and lines that cross, touch or branch.
TEST(GeRegion, LineLoopsApartAndLinesThatMeet) {
  // Turns points into separate line records. Four points give three lines when open; when closed,
  // i also reaches 3 and the modulo leads the last line back to v[0]. Writing the test as i + 1 <
  // size, not i < size - 1, keeps an empty list from wrapping the unsigned count.
  auto lines = [](std::vector<ZcGePoint2d> v, bool close) {
    std::vector<ZcGeCurveData> out;
    for (size_t i = 0; i + 1 < v.size() + (close ? 1 : 0); ++i) {
      const ZcGePoint2d a = v[i], b = v[(i + 1) % v.size()];
      out.push_back(line(a.x, a.y, b.x, b.y));
    }
    return out;
  };
  auto join = [](std::vector<std::vector<ZcGeCurveData>> parts) {
    std::vector<ZcGeCurveData> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  // Reversing the corner list turns the same square clockwise, so cases can check that the drawing
  // direction does not decide what is a hole.
  auto square = [&](double x0, double y0, double x1, double y1, bool ccw) {
    std::vector<ZcGePoint2d> v{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    if (!ccw) std::reverse(v.begin(), v.end());
    return lines(v, true);
  };
  struct Case {
    const char* name;
    std::vector<ZcGeCurveData> curves;
    size_t regions;
    double area;
    // A point of "in" must lie in at least one of the resulting regions, a point of "out" in none
    // of them.
    std::vector<ZcGePoint3d> in, out;
  };
  // Nesting alternates: the 10 x 10 square loses the 6 x 6 hole, and the 2 x 2 island inside
  // becomes a region of its own, 100 - 36 + 4 = 68 in two regions. The bow tie crosses at (1, 1),
  // leaving a left and a right triangle of area 1 each; (1.8, 1) is in the right one, while (1,
  // 1.8) lies above the crossing, outside both.
  const Case cases[] = {
      {"a hole drawn either way, an island in it",
       join({square(0, 0, 10, 10, true), square(2, 2, 8, 8, true), square(4, 4, 6, 6, false)}),
       2,
       100 - 36 + 4,
       {{1, 1, 0}, {5, 5, 0}},
       {{3, 3, 0}, {11, 5, 0}}},
      {"clockwise lines with a chain that closes nothing",
       join({square(0, 0, 4, 3, false), lines({{6, 0}, {7, 1}, {6, 2}}, false)}),
       1,
       12,
       {{2, 1, 0}},
       {{6.5, 1, 0}}},
      {"two loops side by side", join({square(0, 0, 1, 1, true), square(2, 0, 4, 2, false)}), 2, 5, {}, {}},
      {"lines crossing in a bow tie", lines({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true), 2, 2, {{1.8, 1, 0}},
       {{1, 1.8, 0}}},
      {"a line across the square ends on its sides",
       join({square(0, 0, 2, 2, true), {line(1, 0, 1, 2)}}),
       2,
       4,
       {{0.5, 1, 0}, {1.5, 1, 0}},
       {}},
      {"a line out of a corner", join({square(0, 0, 1, 1, true), {line(1, 1, 3, 3)}}), 1, 1, {{0.5, 0.5, 0}}, {}},
      {"a loop touching another at a corner", join({square(0, 0, 1, 1, true), square(1, 1, 2, 2, true)}), 2, 2,
       {{0.5, 0.5, 0}, {1.5, 1.5, 0}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ZcGeRegion> regions;
    ASSERT_EQ(ZcGeRegion::createFromCurves(c.curves, regions), Zcad::eOk);
    EXPECT_EQ(regions.size(), c.regions);
    double area = 0;
    for (const ZcGeRegion& r : regions) {
      area += areaOf(r);
      // A region rebuilt from its own stored loops must keep its area, also when those loops came
      // from lines cut at a crossing.
      EXPECT_NEAR(areaOf(ZcGeRegion(r.data())), areaOf(r), 1e-9);
    }
    EXPECT_NEAR(area, c.area, 1e-9);
    auto held = [&](const ZcGePoint3d& p) {
      return std::any_of(regions.begin(), regions.end(), [&](const ZcGeRegion& r) { return r.contains(p); });
    };
    for (const ZcGePoint3d& p : c.in) EXPECT_TRUE(held(p)) << p.x << "," << p.y;
    for (const ZcGePoint3d& p : c.out) EXPECT_FALSE(held(p)) << p.x << "," << p.y;
  }
  std::vector<ZcGeRegion> none;  // an open chain of lines closes nothing
  EXPECT_EQ(ZcGeRegion::createFromCurves(lines({{0, 0}, {1, 0}, {1, 1}}, false), none), Zcad::eInvalidInput);
}

// Checks the region's area against an independent sum over 200000 short chords. Each step adds the
// cross product of two neighbouring points; half the total is the signed area, and fabs drops the
// sign that depends on which way the spline runs.
TEST(GeRegion, AreaInsideASplineMatchesAFinePolygon) {
  const ZcGeSplineData blob =
      fitSpline({{0, 0, 0}, {9, -2, 0}, {12, 6, 0}, {4, 3, 0}, {-3, 8, 0}}, /*closed=*/true);
  ZcGeCurve c(blob);
  double shoelace = 0.0;
  ZcGePoint3d prev = c.startPoint();
  const int n = 200000;
  for (int i = 1; i <= n; ++i) {
    ZcGePoint3d p;
    // Multiplying by i before dividing by n spreads the samples evenly over the parameter range,
    // the last one at its end. The curve is closed, so that sample meets the first and no extra
    // closing term is needed.
    c.getPointAtParam(c.startParam() + (c.endParam() - c.startParam()) * i / n, p);
    shoelace += prev.x * p.y - prev.y * p.x;
    prev = p;
  }
  std::vector<ZcGeRegion> rs;
  ASSERT_EQ(ZcGeRegion::createFromCurves({blob}, rs), Zcad::eOk);
  ASSERT_EQ(rs.size(), 1u);
  EXPECT_NEAR(areaOf(rs[0]), std::fabs(shoelace / 2.0), 1e-6);
}

TEST(GeRegion, HoleLoopIsMarkedAndExplodesBackToCurves) {
  std::vector<ZcGeRegion> rs;
  ASSERT_EQ(ZcGeRegion::createFromCurves({rect(0, 0, 10, 10), ZcGeCircleData{{5, 5, 0}, 2, {0, 0, 1}}}, rs),
            Zcad::eOk);
  const ZcGeRegionData d = rs.front().data();
  // The outer loop is expected first and the hole after it; the checks below rely on that order.
  ASSERT_EQ(d.loops.size(), 2u);
  EXPECT_FALSE(d.loops[0].isHole);
  EXPECT_TRUE(d.loops[1].isHole);
  std::vector<ZcGeCurveData> parts;
  ASSERT_EQ(rs.front().explode(parts), Zcad::eOk);
  // The hole's edge counts towards the total like the outer one: 40 for the square plus 2 * pi * 2
  // for the circle, about 52.57.
  double perimeter = 0;
  for (const ZcGeCurveData& p : parts) perimeter += ZcGeCurve(p).length();
  EXPECT_NEAR(perimeter, 40 + 4 * kPi, 1e-9);
  EXPECT_TRUE(rs.front().contains({1, 1, 0}));
  EXPECT_FALSE(rs.front().contains({5, 5, 0}));  // in the hole
  ZcGeExtents3d e;
  ASSERT_EQ(rs.front().getGeomExtents(e), Zcad::eOk);
  expectNear(e.maxPoint(), {10, 10, 0}, 1e-6);
}

// Eight sides go in. The two copies of the side at x = 1 cancel, leaving six, and the collinear
// pairs along the top and bottom merge into one each, so four remain with a perimeter of 2 + 1 + 2
// + 1 = 6.
TEST(GeRegion, UnionOfAdjacentSquaresIsOneOutline) {
  std::vector<ZcGeRegion> a, b;
  ASSERT_EQ(ZcGeRegion::createFromCurves({rect(0, 0, 1, 1)}, a), Zcad::eOk);
  ASSERT_EQ(ZcGeRegion::createFromCurves({rect(1, 0, 2, 1)}, b), Zcad::eOk);
  ZcGeRegion u = a.front();
  ASSERT_EQ(u.booleanOper(ZcGe::kBoolUnite, b.front()), Zcad::eOk);
  EXPECT_NEAR(areaOf(u), 2.0, 1e-9);
  const ZcGeRegionData d = u.data();
  ASSERT_EQ(d.loops.size(), 1u);
  EXPECT_EQ(d.loops[0].curves.size(), 4u);  // the shared side is gone, collinear sides merged
  std::vector<ZcGeCurveData> parts;
  u.explode(parts);
  double perimeter = 0;
  for (const ZcGeCurveData& p : parts) perimeter += ZcGeCurve(p).length();
  EXPECT_NEAR(perimeter, 6.0, 1e-9);
}

TEST(GeRegion, SubtractIntersectAndTransform) {
  std::vector<ZcGeRegion> a, b;
  ZcGeRegion::createFromCurves({rect(0, 0, 4, 4)}, a);
  ZcGeRegion::createFromCurves({rect(2, 2, 6, 6)}, b);
  // booleanOper changes the region it is called on, so each operation works on its own copy of the
  // first square. The overlap runs from (2, 2) to (4, 4), area 4, which leaves 16 - 4 = 12 after
  // subtracting.
  ZcGeRegion cut = a.front(), common = a.front();
  ASSERT_EQ(cut.booleanOper(ZcGe::kBoolSubtract, b.front()), Zcad::eOk);
  ASSERT_EQ(common.booleanOper(ZcGe::kBoolIntersect, b.front()), Zcad::eOk);
  EXPECT_NEAR(areaOf(cut), 12.0, 1e-9);
  EXPECT_NEAR(areaOf(common), 4.0, 1e-9);
  ZcGeRegion moved = cut;
  // Mirroring about the y axis sends x to -x, so (1, 1) of the cut square lands on (-1, 1). The
  // area must stay positive although the outline now runs the other way round.
  ASSERT_EQ(moved.transformBy(ZcGeMatrix3d::mirroringInLine({0, 0, 0}, {0, 1, 0})), Zcad::eOk);
  EXPECT_NEAR(areaOf(moved), 12.0, 1e-9);
  EXPECT_TRUE(moved.contains({-1, 1, 0}));
  ZcGeRegion far = a.front();
  ZcGeRegion::createFromCurves({rect(10, 10, 11, 11)}, b);
  // Squares that do not meet are no error: the operation succeeds and leaves a null region.
  // b.back() is the square just made, whether the vector was refilled or added to.
  ASSERT_EQ(far.booleanOper(ZcGe::kBoolIntersect, b.back()), Zcad::eOk);
  EXPECT_TRUE(far.isNull());
}

// A row of cells: the outline 0..n x 0..1 and the inner walls.
std::vector<ZcGeCurveData> row(int n) {
  // The outline is one polyline and the walls end on its sides, so no cell is drawn as a closed
  // loop of its own. row(3) gives walls at x = 1 and x = 2.
  std::vector<ZcGeCurveData> out{rect(0, 0, n, 1)};
  for (int i = 1; i < n; ++i) out.push_back(line(i, 0, i, 1));
  return out;
}

TEST(GeBoundary, TracesTheCellAroundTheSeed) {
  for (double x : {0.5, 1.5, 2.5}) {
    SCOPED_TRACE(x);
    std::vector<ZcGeRegionLoop> loops;
    ASSERT_EQ(zcgeTraceBoundary(row(3), {x, 0.5, 0}, /*detectIslands=*/true, loops), Zcad::eOk);
    ASSERT_EQ(loops.size(), 1u);
    ZcGePolylineData p;
    ASSERT_EQ(zcgeLoopToPolyline(loops[0], p), Zcad::eOk);
    EXPECT_NEAR(polylineArea(p), 1.0, 1e-9);
    ZcGeExtents3d e;
    ZcGeCurve(p).getGeomExtents(e);
    // The floor of the seed's x is the left edge of its cell, so 1.5 must give a cell starting at
    // x = 1. Area alone could not tell the three equal cells apart.
    expectNear(e.minPoint(), {std::floor(x), 0, 0});
  }
}

TEST(GeBoundary, TracedAdjacentCellsUniteIntoOneOutline) {
  // The same two cells drawn as one outline with a wall, and as five separate lines: the traced loops start
  // on different edges and run either way round, and the union must still be one face.
  const std::pair<const char*, std::vector<ZcGeCurveData>> drawings[] = {
      {"outline and wall", row(3)},
      {"separate lines",
       {line(0, 0, 2, 0), line(2, 0, 2, 1), line(2, 1, 0, 1), line(0, 1, 0, 0), line(1, 0, 1, 1)}},
  };
  for (const auto& [name, curves] : drawings) {
    SCOPED_TRACE(name);
    // Starts as a null region, so the first union must accept an empty left side and give back the
    // traced cell. row(3) also has a third cell, but neither seed lies in it, so the area stays 2.
    ZcGeRegion united;
    for (double x : {0.5, 1.5}) {
      std::vector<ZcGeRegionLoop> loops;
      ASSERT_EQ(zcgeTraceBoundary(curves, {x, 0.5, 0}, /*detectIslands=*/true, loops), Zcad::eOk);
      ASSERT_EQ(united.booleanOper(ZcGe::kBoolUnite, ZcGeRegion(ZcGeRegionData{loops})), Zcad::eOk);
    }
    EXPECT_NEAR(areaOf(united), 2.0, 1e-9);
    const ZcGeRegionData d = united.data();
    ASSERT_EQ(d.loops.size(), 1u);
    EXPECT_EQ(d.loops[0].curves.size(), 4u);
    EXPECT_TRUE(united.contains({1.0, 0.5, 0}));  // on the former wall, now inside
  }
}

TEST(GeBoundary, IslandsAndDanglingEdges) {
  // The small square is the island, area 4. The two loose lines bound nothing and must appear in
  // no loop.
  std::vector<ZcGeCurveData> curves = {rect(0, 0, 10, 10), rect(4, 4, 6, 6),
                                       line(0, 5, 2, 5),   // dangling from the outline into the area
                                       line(8, 8, 9, 9)};  // loose inside the area
  std::vector<ZcGeRegionLoop> loops;
  ASSERT_EQ(zcgeTraceBoundary(curves, {1, 1, 0}, /*detectIslands=*/true, loops), Zcad::eOk);
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_FALSE(loops[0].isHole);
  EXPECT_TRUE(loops[1].isHole);
  ZcGePolylineData outer, island;
  ASSERT_EQ(zcgeLoopToPolyline(loops[0], outer), Zcad::eOk);
  ASSERT_EQ(zcgeLoopToPolyline(loops[1], island), Zcad::eOk);
  EXPECT_NEAR(polylineArea(outer), 100.0, 1e-9);
  EXPECT_NEAR(polylineArea(island), 4.0, 1e-9);
  EXPECT_NEAR(ZcGeCurve(outer).length(), 40.0, 1e-9);  // the dangling line is not part of the outline

  // The traced loops make a region with the island as its hole.
  EXPECT_NEAR(areaOf(ZcGeRegion(ZcGeRegionData{loops})), 96.0, 1e-9);

  loops.clear();
  // The same seed without island detection gives the outline alone, so the area between the two
  // squares is no longer described completely.
  ASSERT_EQ(zcgeTraceBoundary(curves, {1, 1, 0}, /*detectIslands=*/false, loops), Zcad::eOk);
  EXPECT_EQ(loops.size(), 1u);

  loops.clear();
  ASSERT_EQ(zcgeTraceBoundary(curves, {5, 5, 0}, /*detectIslands=*/true, loops), Zcad::eOk);
  ASSERT_EQ(loops.size(), 1u);  // inside the island: the island itself
  ZcGePolylineData inner;
  zcgeLoopToPolyline(loops[0], inner);
  EXPECT_NEAR(polylineArea(inner), 4.0, 1e-9);
}

TEST(GeBoundary, GapsCloseWithinTheTolerance) {
  // A unit square whose right side stops 0.001 short of the top.
  const std::vector<ZcGeCurveData> curves = {line(0, 0, 1, 0), line(1, 0, 1, 0.999), line(1, 1, 0, 1),
                                             line(0, 1, 0, 0)};
  std::vector<ZcGeRegionLoop> loops;
  // The tracing fails without a gap tolerance and succeeds with 0.01, ten times the gap. The
  // vector is not cleared in between, yet one loop is expected afterwards.
  EXPECT_EQ(zcgeTraceBoundary(curves, {0.5, 0.5, 0}, /*detectIslands=*/true, loops), Zcad::eNotApplicable);
  ASSERT_EQ(zcgeTraceBoundary(curves, {0.5, 0.5, 0}, /*detectIslands=*/true, loops, /*gapTolerance=*/0.01),
            Zcad::eOk);
  ASSERT_EQ(loops.size(), 1u);
  // The slack covers how the gap gets bridged: a straight edge from (1, 0.999) to (0, 1) would
  // lose a triangle of 0.0005.
  EXPECT_NEAR(areaOf(ZcGeRegion(ZcGeRegionData{loops})), 1.0, 0.002);
}

TEST(GeBoundary, CrossingCurvesAndArcsAndNoBoundary) {
  // A circle cut by a line through its centre: the upper half disc.
  std::vector<ZcGeCurveData> curves = {ZcGeCircleData{{0, 0, 0}, 2, {0, 0, 1}}, line(-3, 0, 3, 0)};
  std::vector<ZcGeRegionLoop> loops;
  ASSERT_EQ(zcgeTraceBoundary(curves, {0, 1, 0}, /*detectIslands=*/true, loops), Zcad::eOk);
  ASSERT_EQ(loops.size(), 1u);
  ZcGePolylineData p;
  ASSERT_EQ(zcgeLoopToPolyline(loops[0], p), Zcad::eOk);
  EXPECT_NEAR(polylineArea(p), 2 * kPi, 1e-9);
  loops.clear();
  EXPECT_EQ(zcgeTraceBoundary(curves, {5, 5, 0}, /*detectIslands=*/true, loops), Zcad::eNotApplicable);
  // Two parallel lines leave the seed open to the left and right. After both failures the vector
  // must still be empty.
  EXPECT_EQ(zcgeTraceBoundary({line(0, 0, 1, 0), line(0, 1, 1, 1)}, {0.5, 0.5, 0}, true, loops),
            Zcad::eNotApplicable);
  EXPECT_TRUE(loops.empty());
}

}  // namespace
