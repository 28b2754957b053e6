// ArcAndPointTest.cpp: middles of arcs in angle form and the plain point and vector functions.
#include <gtest/gtest.h>

#include <cmath>

#include "toolkit/ArcCalculator.h"
#include "toolkit/PointFunctions.h"

namespace {

// Compares computed arcs and points with values that can be worked out by hand, with no drawing
// behind them. An arc is built from two angles or from three points, then asked for its middle as
// an angle or as a point. Angles are in radians, so this factor converts the degrees written in
// the tests.
constexpr double kDeg = 3.141592653589793 / 180;

TEST(ArcCalculatorTest, MiddleAngleAcrossZeroIsNotReduced) {
  ArcCalculator arc;
  arc.SetStartAngle(350 * kDeg);
  arc.SetEndAngle(10 * kDeg);
  // The sweep from 350 to 10 degrees is 20, so the middle is 350 + 10 = 360 degrees; a result
  // reduced to 0 would fail here.
  EXPECT_NEAR(arc.MiddleAngle(), 2 * 3.141592653589793, 1e-12);
  arc.SetStartAngle(10 * kDeg);
  arc.SetEndAngle(90 * kDeg);
  EXPECT_NEAR(arc.MiddleAngle(), 50 * kDeg, 1e-12);
}

TEST(ArcCalculatorTest, AboutMinusZTheAnglesAreMirrored) {
  ArcCalculator arc;
  arc.normal = ZcGeVector3d(0, 0, -1);
  arc.SetStartAngle(10 * kDeg);  // held as 170 degrees
  arc.SetEndAngle(90 * kDeg);    // held as 90 degrees
  EXPECT_NEAR(arc.startAngle, 170 * kDeg, 1e-12);
  // sweep 280 degrees from 170: 310, mirrored to 3 pi - 310 degrees = 230 degrees
  EXPECT_NEAR(arc.MiddleAngle(), 230 * kDeg, 1e-12);
}

TEST(ArcCalculatorTest, FromThreePointsGivesCentreRadiusAndMiddlePoint) {
  ArcCalculator arc(ZcGePoint3d(2, 0, 0), ZcGePoint3d(0, 2, 0), ZcGePoint3d(-2, 0, 0), ZcGeVector3d::kZAxis);
  EXPECT_NEAR(arc.radius, 2, 1e-12);
  EXPECT_NEAR(arc.centre.distanceTo(ZcGePoint3d(0, 0, 0)), 0, 1e-12);
  ZcGePoint3d m = arc.MiddlePoint();
  EXPECT_NEAR(m.x, 0, 1e-12);
  EXPECT_NEAR(m.y, 2, 1e-12);
}

TEST(PointFunctionsTest, LinesAndDirections) {
  ZcGePoint3d a(0, 0, 0), b(10, 0, 0);
  EXPECT_EQ(PointAlong(a, b, 0), a);
  EXPECT_NEAR(PointAlong(a, b, 4).x, 4, 1e-12);
  EXPECT_NEAR(DistanceToLine(a, b, ZcGePoint3d(3, 2, 0)), 2, 1e-9);
  EXPECT_EQ(DistanceToLine(a, b, ZcGePoint3d(3, 0, 0)), 0);
  // The feet at x = -4 and x = 14 lie outside the segment, so the projection must not be clamped
  // to a or b.
  struct Case { ZcGePoint3d p, foot; } cases[] = {
      {{3, 2, 0}, {3, 0, 0}}, {{-4, 3, 0}, {-4, 0, 0}}, {{14, -1, 0}, {14, 0, 0}}, {{5, 0, 0}, {5, 0, 0}}};
  for (const auto& c : cases) {
    ZcGePoint3d f = ProjectOntoLine(a, b, c.p);
    EXPECT_NEAR(f.distanceTo(c.foot), 0, 1e-6) << c.p.x << "," << c.p.y;
  }
  // From (1, 1) to (1, 0) is straight down, reported as 270 degrees and not -90; the differing z
  // values play no part.
  EXPECT_NEAR(AngleOf(ZcGePoint3d(1, 1, 5), ZcGePoint3d(1, 0, 0)), 270 * kDeg, 1e-12);
  ZcGePoint3d polar = PolarPoint(90 * kDeg, 3, ZcGePoint3d(1, 1, 7));
  EXPECT_NEAR(polar.x, 1, 1e-12);
  EXPECT_NEAR(polar.y, 4, 1e-12);
  EXPECT_EQ(polar.z, 7);
}

}  // namespace
