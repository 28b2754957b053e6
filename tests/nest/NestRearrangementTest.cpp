// Tests of the exploration's disruptions of several items at once: a band turned half round keeps its own
// arrangement, a band recreated leaves the rest of the layout alone, a trade moves only the items it trades.
#include "nest/Construction.h"
#include "nest/Rearrangement.h"

#include <gtest/gtest.h>

using namespace kroja::nest;

namespace {

// Builds small layouts out of rectangles and L shapes and checks what TurnBand, RecreateBand and
// TradeForSmaller leave behind. Each test makes a problem with Mixed, lets Constructed lay it out
// from a fixed seed, records the poses or boxes, applies one disruption and compares. Poses are
// compared exactly where an item must not have been touched, while boxes get a tolerance of 1e-9
// where coordinates were recomputed.
Ring Rect(double w, double h) { return {{0, 0}, {w, 0}, {w, h}, {0, h}}; }
Ring Ell() { return {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 4}, {0, 4}}; }

// Eight items in all: four blocks, three L shapes and one big square. Only the L's turns vary, so
// a test can withhold the half turn from that piece alone while the others still have it.
NestRequest Mixed(std::vector<double> ellTurns) {
  NestRequest request;
  request.stripWidth = 5;
  request.gap = 0.1;
  request.pieces = {{"block", Rect(2, 1.5), 4, 0, {0, 180}}, {"ell", Ell(), 3, 1, ellTurns},
                    {"big", Rect(3, 3), 1, 0, {0, 90, 180, 270}}};
  return request;
}

// The margin is kept on all four sides, and the far end is measured from the layout's current
// length, so the check also holds after SetLength.
void ExpectInsideTheStrip(const Layout& layout) {
  const Problem& problem = layout.problem();
  for (size_t i = 0; i < problem.movableCount; ++i) {
    const Box& box = layout.box(i);
    EXPECT_GE(box.minX, problem.margin - 1e-9) << "item " << i;
    EXPECT_LE(box.maxX, layout.length() - problem.margin + 1e-9) << "item " << i;
    EXPECT_GE(box.minY, problem.margin - 1e-9) << "item " << i;
    EXPECT_LE(box.maxY, problem.width - problem.margin + 1e-9) << "item " << i;
  }
}

// Covers the whole strip from 0 to the current length, so TurnBand has no item outside the band to
// deal with.
Band Everything(const Layout& layout) {
  Band band{0, layout.length(), {}};
  for (size_t i = 0; i < layout.problem().movableCount; ++i) band.items.push_back(i);
  return band;
}

}  // namespace

TEST(NestRearrangement, ABandTurnedHalfRoundKeepsItsArrangement) {
  Problem problem = MakeProblem(Mixed({0, 90, 180, 270}));
  std::mt19937_64 rng(5);
  Layout layout = Constructed(problem, rng);
  ASSERT_TRUE(layout.feasible());
  std::vector<Box> before;
  for (size_t i = 0; i < problem.movableCount; ++i) before.push_back(layout.box(i));

  TurnBand(layout, Everything(layout));
  EXPECT_TRUE(layout.feasible());
  ExpectInsideTheStrip(layout);
  // A TurnBand that did nothing would pass the comparison after the second turn, so the first must
  // be seen to shift at least one box.
  bool moved = false;
  for (size_t i = 0; i < problem.movableCount; ++i) moved |= layout.box(i).minX != before[i].minX;
  EXPECT_TRUE(moved);

  // Two half turns of the same band cancel out, so every box must return to where it began, up to
  // rounding.
  TurnBand(layout, Everything(layout));
  for (size_t i = 0; i < problem.movableCount; ++i) {
    EXPECT_NEAR(layout.box(i).minX, before[i].minX, 1e-9) << "item " << i;
    EXPECT_NEAR(layout.box(i).minY, before[i].minY, 1e-9) << "item " << i;
  }
}

// With turns 0 and 90 no two of the L's turns lie 180 apart, so it has no half-turned form to
// take. Piece 1 is the L, by its place in the list that Mixed builds. Feasibility is not asserted
// here, since the other items may turn around those that stay.
TEST(NestRearrangement, AnItemThatMayNotTurnHalfRoundStaysInTheTurnedBand) {
  Problem problem = MakeProblem(Mixed({0, 90}));
  std::mt19937_64 rng(5);
  Layout layout = Constructed(problem, rng);
  std::vector<Pose> before = layout.poses();
  TurnBand(layout, Everything(layout));
  for (size_t i = 0; i < problem.movableCount; ++i) {
    if (problem.kinds[problem.items[i].kind].piece == 1) {
      EXPECT_EQ(layout.pose(i), before[i]) << "item " << i;
    }
  }
}

TEST(NestRearrangement, ARecreatedBandLeavesTheRestAlone) {
  Problem problem = MakeProblem(Mixed({0, 90, 180, 270}));
  std::mt19937_64 rng(7);
  Layout layout = Constructed(problem, rng);
  double used = layout.length();
  // Constructed's items all lie within the old length, so doubling it leaves the second half
  // empty.
  layout.SetLength(2 * used);
  std::vector<Pose> before = layout.poses();
  // Three items put back into the empty second half, where there is room for them.
  Band band{used, 2 * used, {0, 4, 7}};
  for (RecreateOrder order : {RecreateOrder::largestFirst, RecreateOrder::longestFirst, RecreateOrder::shuffled}) {
    // Each order starts from the same poses, though the random generator runs on from one order to
    // the next.
    layout.SetAll(before);
    RecreateBand(layout, band, rng, 300, order);
    EXPECT_TRUE(layout.feasible());
    ExpectInsideTheStrip(layout);
    for (size_t i = 0; i < problem.movableCount; ++i) {
      bool inBand = std::find(band.items.begin(), band.items.end(), i) != band.items.end();
      if (!inBand) {
        EXPECT_EQ(layout.pose(i), before[i]) << "item " << i << " is not in the band";
      }
    }
  }
}

// The seed drives both the construction and the trade, so the five rounds try different layouts.
// The bound is an upper one: a trade that finds nothing to do and moves no item passes too.
// Overlaps are not checked, only that the items stay inside the strip.
TEST(NestRearrangement, ATradeMovesOnlyTheItemsItTrades) {
  Problem problem = MakeProblem(Mixed({0, 90, 180, 270}));
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    std::mt19937_64 rng(seed);
    Layout layout = Constructed(problem, rng);
    std::vector<Pose> before = layout.poses();
    TradeForSmaller(layout, rng, 300);
    ExpectInsideTheStrip(layout);
    size_t moved = 0;
    for (size_t i = 0; i < problem.movableCount; ++i) moved += !(layout.pose(i) == before[i]);
    EXPECT_LE(moved, 4u) << "seed " << seed;
  }
}
