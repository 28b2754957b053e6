// Tests of the exploration's rebuilding move: items taken out of a layout all come back inside the strip, clear
// of each other where there is room, and overlapping (never left outside) where there is not.
#include "nest/Recreate.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace kroja::nest;

namespace {

Ring Rect(double w, double h) { return {{0, 0}, {w, 0}, {w, h}, {0, h}}; }
Ring Ell() { return {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 4}, {0, 4}}; }

}  // namespace

TEST(NestRecreate, EveryItemComesBackInsideTheStrip) {
  NestRequest request;
  request.stripWidth = 4;
  request.gap = 0.1;
  request.pieces = {{"block", Rect(2, 1.5), 3, 0, {0, 90}}, {"ell", Ell(), 2, 1, {0, 90, 180, 270}}};
  Problem problem = MakeProblem(request);
  struct Case {
    double length;
    bool roomy;
  };
  for (Case c : {Case{12, true}, Case{5, false}}) {
    Layout layout(problem, c.length);
    std::vector<Pose> stacked(problem.items.size());  // every item on the same spot
    layout.SetAll(stacked);
    ASSERT_FALSE(layout.feasible());
    std::vector<size_t> all(problem.movableCount);
    std::iota(all.begin(), all.end(), 0);
    std::mt19937_64 rng(3);
    Recreate(layout, all, rng, 300);
    if (c.roomy) {
      EXPECT_TRUE(layout.feasible()) << "room for every item, length " << c.length;
    }
    for (size_t i = 0; i < problem.movableCount; ++i) {
      const Box& box = layout.box(i);
      EXPECT_GE(box.minX, problem.margin - 1e-9) << "item " << i << ", length " << c.length;
      EXPECT_LE(box.maxX, c.length - problem.margin + 1e-9) << "item " << i << ", length " << c.length;
      EXPECT_GE(box.minY, problem.margin - 1e-9);
      EXPECT_LE(box.maxY, request.stripWidth - problem.margin + 1e-9);
    }
  }
}
