// Tests of the search's evaluation: the item grid finds every item whose box meets a query, in order, and the
// weighted cost refuses a candidate only when its cost reaches the bound, giving the exact cost otherwise.
#include "nest/Construction.h"
#include "nest/Instance.h"
#include "nest/ItemGrid.h"
#include "nest/Layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

using namespace kroja::nest;

namespace {

// Boxes may lie partly or wholly off the strip: for 100 by 40, x starts between -20 and 130 and y
// between -8 and 48, with sides up to 12. The grid must cope with those too.
Box RandomBox(std::mt19937_64& rng, double length, double width) {
  std::uniform_real_distribution<double> x(-0.2 * length, 1.3 * length), y(-0.2 * width, 1.2 * width),
      size(0, 0.3 * width);
  Box box{x(rng), y(rng), 0, 0};
  box.maxX = box.minX + size(rng), box.maxY = box.minY + size(rng);
  return box;
}

}  // namespace

TEST(NestItemGrid, FindsEveryOverlappingBoxOnceInOrderAfterMoves) {
  std::mt19937_64 rng(3);
  const double length = 100, width = 40;
  const size_t items = 150;  // more than one word of bits
  ItemGrid grid(items, length, width, 7);
  std::vector<Box> boxes;
  for (size_t i = 0; i < items; ++i) {
    boxes.push_back(RandomBox(rng, length, width));
    grid.Insert(i, boxes[i]);
  }
  for (int round = 0; round < 200; ++round) {
    size_t moved = std::uniform_int_distribution<size_t>(0, items - 1)(rng);
    // Remove is given the box the item was inserted with, so it has to run before that box is
    // replaced.
    grid.Remove(moved, boxes[moved]);
    boxes[moved] = RandomBox(rng, length, width);
    grid.Insert(moved, boxes[moved]);
    Box query = RandomBox(rng, length, width);
    std::vector<size_t> seen;
    grid.ForEachNear(query, [&](size_t j) { return seen.push_back(j), true; });
    ASSERT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // In a sorted list equal items are neighbours, so this rules out an item reported twice from
    // several cells.
    ASSERT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
    // Checks one direction only: an item that overlaps the query must be seen, but seeing one that
    // merely lies near is allowed.
    for (size_t j = 0; j < items; ++j)
      ASSERT_TRUE(!boxes[j].overlaps(query) || std::binary_search(seen.begin(), seen.end(), j)) << j;
  }
}

TEST(NestWeightedCost, RefusesOnlyAtTheBoundAndIsExactBelowIt) {
  Instance instance;
  std::string error;
  std::string path = std::string(std::getenv("KROJA_SOURCE_DIR")) + "/tests/nest/data/jakobs2.json";
  ASSERT_TRUE(ReadInstance(path, instance, error)) << error;
  Problem problem = MakeProblem(instance.request);
  std::mt19937_64 rng(5);
  Layout layout = Constructed(problem, rng);
  layout.SetLength(0.9 * layout.length());  // overlaps everywhere
  layout.RaiseWeights(1.2, 2.0);
  int refused = 0, kept = 0;
  for (int k = 0; k < 3000; ++k) {
    size_t i = std::uniform_int_distribution<size_t>(0, problem.movableCount - 1)(rng);
    int f = int(std::uniform_int_distribution<size_t>(0, problem.kinds[problem.items[i].kind].forms.size() - 1)(rng));
    Box shift = layout.AllowedShift(layout.form(i, f));
    // The distribution needs its lower end not above its upper; where maxY falls below minY, the
    // range shrinks to minY alone.
    Pose pose{f, {std::uniform_real_distribution<double>(shift.minX, shift.maxX)(rng),
                  std::uniform_real_distribution<double>(shift.minY, std::max(shift.minY, shift.maxY))(rng)}};
    // No finite cost reaches an infinite bound, so this is the full cost to compare with.
    double full = layout.WeightedCost(i, pose, INFINITY);
    // Bounds on both sides of the full cost, from far below to just above.
    for (double part : {0.01, 0.3, 0.9, 0.999999, 1.000001, 2.0}) {
      double cutoff = full * part;
      // A candidate that overlaps nothing costs 0 and would give a bound of 0, which tests
      // nothing.
      if (!(cutoff > 0)) continue;
      double cost = layout.WeightedCost(i, pose, cutoff);
      if (full < cutoff) {
        // Exact equality is meant. For a full cost of 10, the bound 10.00001 must return 10
        // itself, while the bound 3 may return anything from 3 up.
        ASSERT_EQ(cost, full) << "candidate " << k << " bound " << part;
        ++kept;
      } else {
        ASSERT_GE(cost, cutoff) << "candidate " << k << " bound " << part;
        ++refused;
      }
    }
  }
  // Each candidate with a cost gives four refusals and two exact results, so these totals need
  // over 500 such candidates out of 3000.
  EXPECT_GT(refused, 1000);
  EXPECT_GT(kept, 1000);
}
