// Tests of the separation's moves: an item turned in place keeps its place wherever the piece is drawn, and so finds
// a slot only its other turn fits; samples near an item find the one place flush against a neighbour.
#include "nest/Separation.h"

#include <gtest/gtest.h>

using namespace kroja::nest;

namespace {

Ring Rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

Point CentreOf(const Box& box) { return {(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2}; }

}  // namespace

TEST(NestSeparation, TurnInPlaceFindsTheSlotOnlyTheOtherTurnFits) {
  // A 4 x 1 bar drawn far from its origin, between two blocks that leave a slot 1.2 wide and 6 high.
  NestRequest request;
  request.stripWidth = 6;
  request.pieces = {{"bar", Rect(100, 50, 104, 51), 1, 0, {0, 90}}};
  request.obstacles = {{Rect(0, 0, 2.4, 6)}, {Rect(3.6, 0, 6, 6)}};
  Problem problem = MakeProblem(request);
  Layout layout(problem, 6);
  std::vector<Pose> poses = layout.poses();
  const Form& lying = layout.form(0, 0);
  Point centre = CentreOf(lying.box);
  poses[0] = {0, {3 - centre.x, 3 - centre.y}};  // across the slot, into both blocks
  layout.SetAll(poses);
  ASSERT_TRUE(layout.collides(0));

  std::mt19937_64 rng(1);
  Separator separator(rng, {});
  double cost = layout.WeightedCost(0, layout.pose(0), INFINITY);
  Pose turned = separator.TurnedInPlace(layout, 0, layout.pose(0), cost);
  EXPECT_EQ(turned.form, 1);
  EXPECT_EQ(cost, 0);
  Box box = layout.form(0, turned.form).box.moved(turned.at.x, turned.at.y);
  EXPECT_NEAR(CentreOf(box).x, 3, 0.1);  // in the slot, not wherever the origin's turn would have put it
  EXPECT_GE(box.minY, 0);
  EXPECT_LE(box.maxY, 6);
}

TEST(NestSeparation, SamplesNearTheItemFindTheOnlyPlaceFlushAgainstANeighbour) {
  // A unit square in a strip one unit wide and two long, beside a unit block: the only clear place is exactly
  // against the block, which samples drawn at random about the item never hit.
  NestRequest request;
  request.stripWidth = 1;
  request.pieces = {{"square", Rect(0, 0, 1, 1), 1, 0, {0}}};
  request.obstacles = {{Rect(0, 0, 1, 1)}};
  Problem problem = MakeProblem(request);
  Layout layout(problem, 2);
  std::vector<Pose> poses = layout.poses();
  poses[0] = {0, {0.5, 0}};
  layout.SetAll(poses);
  ASSERT_TRUE(layout.collides(0));

  std::mt19937_64 rng(1);
  Separator separator(rng, {});
  double cost;
  Pose found = separator.Sampled(layout, 0, 0, 40, cost);
  EXPECT_EQ(cost, 0);
  EXPECT_EQ(found.at.x, 1);
}
