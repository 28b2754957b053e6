// Tests of the engine's geometry: outward simplification, the collision test on aligned and touching outlines,
// and the independent feasibility check.
#include "nest/ClipperBridge.h"
#include "nest/Collision.h"
#include "nest/FeasibilityCheck.h"
#include "nest/Geometry.h"
#include "nest/Problem.h"
#include "nest/Simplify.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace kroja::nest;

namespace {

Ring Square(double size) { return {{0, 0}, {size, 0}, {size, size}, {0, size}}; }

Form FormOf(const Ring& ring) {
  Box box = BoundsOf(ring);
  return PreparedForm(Normalised(ring), {{{box.minX + box.width() / 2, box.minY + box.height() / 2}, 1e-6}}, 0);
}

// A saw-toothed strip: many small notches that simplification should fill.
Ring Comb(int teeth) {
  Ring ring{{0, 0}};
  for (int i = 0; i < teeth; ++i) ring.insert(ring.end(), {{i + 0.5, 0.02}, {i + 1.0, 0}});
  ring.insert(ring.end(), {{double(teeth), 1}, {0, 1}});
  return ring;
}

}  // namespace

// Whole quarter turns are exact at any size, even beyond what an integer holds.
TEST(NestGeometry, QuarterTurnsAreExactAtAnySize) {
  const double huge = 90.0 * std::ldexp(1.0, 70);  // a multiple of 360
  const struct {
    double degrees;
    Point to;
  } cases[] = {{90, {0, 1}}, {-90, {0, -1}}, {540, {-1, 0}}, {huge, {1, 0}}, {-huge, {1, 0}}};
  for (const auto& c : cases) {
    const Ring turned = Rotated({{1, 0}}, c.degrees);
    EXPECT_EQ(turned[0].x, c.to.x) << c.degrees;
    EXPECT_EQ(turned[0].y, c.to.y) << c.degrees;
  }
}

TEST(NestSimplify, FewerCornersAndNeverLessThanTheOutline) {
  Ring comb = Comb(200);
  Ring simple = SimplifiedOutward(comb, 0.01, 64);
  EXPECT_LT(simple.size(), 64u);
  EXPECT_FALSE(SelfIntersects(simple));
  IntegerFrame frame(200);
  double area = std::abs(SignedArea(comb));
  EXPECT_NEAR(frame.IntersectionArea(comb, simple), area, 1e-6 * area);  // holds the whole outline
  EXPECT_LE(std::abs(SignedArea(simple)), area * 1.011);
}

TEST(NestCollision, AlignedTouchingAndNestedOutlines) {
  // A cross and an octagon whose sides line up exactly: their only contacts are vertices on edges.
  Ring cross{{0, 2}, {0, 4}, {-2, 4}, {-2, 6}, {-4, 6}, {-4, 4}, {-6, 4}, {-6, 2}, {-4, 2}, {-4, 0}, {-2, 0}, {-2, 2}};
  Ring octagon{{-2, 0}, {-4, 0}, {-6, -2}, {-6, -4}, {-4, -6}, {-2, -6}, {0, -4}, {0, -2}};
  Form a = FormOf(cross), b = FormOf(octagon), square = FormOf(Square(4)), small = FormOf(Square(1));
  Form diamond = FormOf({{2, 0}, {4, 2}, {2, 4}, {0, 2}});
  struct Case {
    const Form* first;
    Point at;
    const Form* second;
    Point bt;
    bool collide;
  } cases[] = {
      {&a, {6, 32.0005}, &b, {6, 32.123}, true},
      {&square, {0, 0}, &square, {4, 0}, false},     // side by side
      {&square, {0, 0}, &square, {4, 4}, false},     // corner to corner
      {&square, {0, 0}, &square, {0, 0}, true},      // the same place
      {&square, {0, 0}, &small, {1, 1}, true},       // one inside the other
      {&square, {0, 0}, &diamond, {0, 0}, true},     // inside, corners on the sides
      {&square, {0, 0}, &square, {3.999, 1}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormsCollide(*c.first, c.at, *c.second, c.bt), c.collide) << c.bt.x << "," << c.bt.y;
    for (double tolerance : {0.0, 1e-8})
      EXPECT_EQ(OverlapMeasure(*c.first, c.at, *c.second, c.bt, 1e-3, tolerance) > 0, c.collide) << tolerance;
  }
  // Pressed together within rounding: a collision to the exact test, touching to the search's tolerance.
  Point pressed{4 - 1e-10, 1};
  EXPECT_TRUE(FormsCollide(square, {0, 0}, square, pressed));
  EXPECT_FALSE(FormsCollide(square, {0, 0}, square, pressed, 1e-8));
  EXPECT_EQ(OverlapMeasure(square, {0, 0}, square, pressed, 1e-3, 1e-8), 0);
}

TEST(NestCollision, BandedPointTestsAgreeWithTheRing) {
  // The comb's bands all end at its right side; the staircase's bands end further right the higher they lie. Both
  // have cells wholly inside, wholly outside and crossed by edges.
  Ring staircase{{0, 0}, {41, 0}};
  for (int step = 40; step > 0; step -= 4) staircase.insert(staircase.end(), {{double(step), 0.1 * (41 - step)}, {double(step - 4), 0.1 * (41 - step)}});
  for (const Ring& ring : {Normalised(Comb(40)), Normalised(staircase)}) {
    Slabs slabs(ring);
    for (double x = -0.5; x < 42; x += 0.37)
      for (double y = -0.1; y < 4.5; y += 0.013) {
        ASSERT_EQ(slabs.Inside(ring, {x, y}), PointInRing(ring, {x, y})) << x << "," << y;
        double depth = DepthInside(ring, {x, y});
        ASSERT_DOUBLE_EQ(slabs.Depth(ring, {x, y}), depth) << x << "," << y;
        // Above a floor: the depth itself when deeper, never more than the floor otherwise.
        for (double floor : {0.5 * depth, depth * (1 + 1e-9), 0.01})
          if (depth > floor) ASSERT_DOUBLE_EQ(slabs.DepthAbove(ring, {x, y}, floor), depth) << x << "," << y;
          else ASSERT_LE(slabs.DepthAbove(ring, {x, y}, floor), floor) << x << "," << y;
      }
  }
}

TEST(NestFeasibilityCheck, FindsEachKindOfFault) {
  NestRequest request;
  request.stripWidth = 10;
  request.pieces = {{"a", Square(4), 2, 0, {0, 90}}};
  NestResult good;
  good.stripLength = 8;
  good.placements = {{0, 0, false, 0, 0, 0}, {0, 1, false, 90, 8, 0}};
  EXPECT_TRUE(FeasibilityFaults(request, good).empty());

  struct Case {
    const char* fault;
    std::function<void(NestResult&)> spoil;
  } cases[] = {
      {"overlaps", [](NestResult& r) { r.placements[1].x = 7.9; }},
      {"outside", [](NestResult& r) { r.placements[0].y = 6.01; }},
      {"outside", [](NestResult& r) { r.stripLength = 7.9; }},
      {"not allowed", [](NestResult& r) { r.placements[1].rotation = 180; }},
      {"missing", [](NestResult& r) { r.placements.pop_back(); }},
      {"twice", [](NestResult& r) { r.placements[1].copy = 0; }},
  };
  for (const Case& c : cases) {
    NestResult bad = good;
    c.spoil(bad);
    std::vector<std::string> faults = FeasibilityFaults(request, bad);
    ASSERT_FALSE(faults.empty()) << c.fault;
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
  }
  // Overlap within the tolerance is accepted; a gap asks for room between the pieces.
  NestResult close = good;
  close.placements[1].x = 8 - 0.5e-6 * 10;
  EXPECT_TRUE(FeasibilityFaults(request, close).empty());
  request.gap = 0.5;
  EXPECT_FALSE(FeasibilityFaults(request, good).empty());
}
