// Tests of lengthening a near miss: the strip opens between the colliding items, so they move apart by the added
// length and everything beyond them moves on with them; layouts that are no near miss stay as they are.
#include "nest/Opening.h"

#include <gtest/gtest.h>

using namespace kroja::nest;

namespace {

Ring Square() { return {{0, 0}, {1, 0}, {1, 1}, {0, 1}}; }

struct Strip {
  Problem problem;
  Layout layout;
  // Unit squares at the given x, all at the bottom of a strip one unit wide.
  Strip(std::vector<double> xs, double length)
      : problem(MakeProblem({1, {{"square", Square(), int(xs.size()), 0, {0}}}, {}, 0})), layout(problem, length) {
    std::vector<Pose> poses = layout.poses();
    for (size_t i = 0; i < xs.size(); ++i) poses[i].at = {xs[i], 0};
    layout.SetAll(poses);
  }
};

}  // namespace

TEST(NestOpening, TheStripOpensBetweenTheCollidingItems) {
  // Squares 0 and 1 overlap by half; square 2 lies clear beyond them, square 3 clear before them.
  Strip strip({1, 1.5, 3.5, 0}, 4.5);
  ASSERT_FALSE(strip.layout.feasible());
  ASSERT_TRUE(OpenedAtCollisions(strip.layout, 5));
  EXPECT_EQ(strip.layout.length(), 5);
  EXPECT_TRUE(strip.layout.feasible());
  EXPECT_EQ(strip.layout.pose(0).at.x, 1);
  EXPECT_EQ(strip.layout.pose(1).at.x, 2);
  EXPECT_EQ(strip.layout.pose(2).at.x, 4);
  EXPECT_EQ(strip.layout.pose(3).at.x, 0);
}

TEST(NestOpening, TwoOverlapsShareTheAddedLength) {
  // Two overlapping pairs: three cuts between the four colliding squares, each a third of the added length.
  Strip strip({0, 0.7, 2, 2.7}, 3.7);
  ASSERT_TRUE(OpenedAtCollisions(strip.layout, 4.6));
  EXPECT_TRUE(strip.layout.feasible());
  EXPECT_NEAR(strip.layout.pose(1).at.x, 1.0, 1e-12);
  EXPECT_NEAR(strip.layout.pose(3).at.x, 3.6, 1e-12);
}

TEST(NestOpening, OtherLayoutsStayAsTheyAre) {
  struct Case {
    const char* what;
    std::vector<double> xs;
    double length, longer;
  };
  for (const Case& c : {Case{"nothing colliding", {0, 1, 2}, 3, 4}, Case{"no longer", {0, 0.5, 2}, 3, 3},
                        Case{"too many colliding", {0, 0.5, 1, 1.5, 2}, 3, 4}}) {
    Strip strip(c.xs, c.length);
    std::vector<Pose> before = strip.layout.poses();
    EXPECT_FALSE(OpenedAtCollisions(strip.layout, c.longer)) << c.what;
    EXPECT_EQ(strip.layout.poses(), before) << c.what;
    EXPECT_EQ(strip.layout.length(), c.length) << c.what;
  }
}
