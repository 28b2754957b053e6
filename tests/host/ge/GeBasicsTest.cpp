// GeBasicsTest.cpp: vectors, matrices, three-point arcs and extents boxes of the geometry library.
// Known numbers and round trips; tolerances as the host's global tolerance states them.
#include <gtest/gtest.h>

#include <numbers>

#include "host/ge/ZcGeCircArc3d.h"
#include "host/ge/ZcGeExtents3d.h"
#include "host/ge/ZcGeMatrix3d.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Compares each axis on its own, so tol bounds a coordinate difference and not the distance
// between the points. The checks are non-fatal, so a mismatch reports every axis that is off.
void expectNear(const ZcGePoint3d& a, const ZcGePoint3d& b, double tol = 1e-12) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(GeVector, AnglesPerpendicularAndRotation) {
  const ZcGeVector3d x = ZcGeVector3d::kXAxis, y = ZcGeVector3d::kYAxis, z = ZcGeVector3d::kZAxis;
  EXPECT_DOUBLE_EQ(x.angleTo(y), kPi / 2);
  EXPECT_DOUBLE_EQ(y.angleTo(x, z), 3 * kPi / 2);  // counterclockwise about +Z from +Y to +X
  // A quarter turn counterclockwise in the XY plane that keeps the length: (3, 4) becomes (-4, 3),
  // still 5 long.
  EXPECT_TRUE(ZcGeVector3d(3, 4, 0).perpVector().isEqualTo({-4, 3, 0}));
  // The tolerance is explicit because the cosine of a rounded pi/2 is about 6e-17 and not zero,
  // which leaves a tiny x behind.
  EXPECT_TRUE(ZcGeVector3d(2, 0, 0).rotatedBy(kPi / 2, z).isEqualTo({0, 2, 0}, ZcGeTol(1e-12, 1e-12)));
  EXPECT_DOUBLE_EQ(ZcGeVector3d(3, 4, 0).normal().length(), 1.0);
  // Normalizing a zero vector must hand back a zero vector, not the NaNs of a division by zero.
  EXPECT_TRUE(ZcGeVector3d().normal().isZeroLength());
}

TEST(GeVector, ParallelAndZeroTestsUseTheGlobalTolerance) {
  EXPECT_TRUE(ZcGeVector3d(1, 0, 0).isParallelTo({-5, 0, 0}));
  // Being 1e-6 off the axis is too much for the default tolerance; the same pair passes below once
  // the tolerance is 1e-3.
  EXPECT_FALSE(ZcGeVector3d(1, 0, 0).isParallelTo({1, 1e-6, 0}));
  EXPECT_FALSE(ZcGeVector3d(0, 0, 0).isParallelTo({1, 0, 0}));  // a zero vector has no direction
  EXPECT_TRUE(ZcGeVector3d(1e-11, 0, 0).isZeroLength());
  // gTol is shared by the whole process, so it has to be put back or later tests would run with
  // the loose value. The EXPECT in between does not return on failure, so the restore is still
  // reached.
  const ZcGeTol saved = ZcGeContext::gTol;
  ZcGeContext::gTol.setEqualVector(1e-3);
  EXPECT_TRUE(ZcGeVector3d(1, 1e-6, 0).isParallelTo({1, 0, 0}));
  ZcGeContext::gTol = saved;
}

// Each expected point can be worked out by hand from p = (2, 1, 3). For the rotation, p is (1, 0,
// 3) from the base point, turns to (0, 1, 3) and lands on (1, 2, 3). For the scaling, the offset
// (1, 0, 2) doubles to (2, 0, 4), giving (3, 1, 5).
TEST(GeMatrix, FactoriesMovePointsAsExpected) {
  const ZcGePoint3d p(2, 1, 3);
  struct Case {
    const char* name;
    ZcGeMatrix3d m;
    ZcGePoint3d expected;
  };
  const Case cases[] = {
      {"translation", ZcGeMatrix3d::translation({1, -1, 2}), {3, 0, 5}},
      {"rotation about a point", ZcGeMatrix3d::rotation(kPi / 2, {0, 0, 1}, {1, 1, 0}), {1, 2, 3}},
      {"scaling about a point", ZcGeMatrix3d::scaling(2, {1, 1, 1}), {3, 1, 5}},
      {"mirror in the line x = y", ZcGeMatrix3d::mirroringInLine({0, 0, 0}, {1, 1, 0}), {1, 2, 3}},
      {"mirror in the plane z = 1", ZcGeMatrix3d::mirroring({0, 0, 1}, {0, 0, 1}), {2, 1, -1}},
      {"point reflection", ZcGeMatrix3d::mirroring(ZcGePoint3d(1, 1, 1)), {0, 1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectNear(c.m.apply(p), c.expected);
    expectNear(c.m.inverse().apply(c.m.apply(p)), p);
  }
}

TEST(GeMatrix, CompositionOrderDeterminantAndShape) {
  const ZcGeMatrix3d t = ZcGeMatrix3d::translation({10, 0, 0});
  const ZcGeMatrix3d r = ZcGeMatrix3d::rotation(kPi / 2, ZcGeVector3d::kZAxis);
  ZcGeMatrix3d tr = t;
  tr.postMultBy(r);  // rotate first, then move
  expectNear(tr.apply(ZcGePoint3d(1, 0, 0)), {10, 1, 0});
  ZcGeMatrix3d rt = t;
  rt.preMultBy(r);  // move first, then rotate
  expectNear(rt.apply(ZcGePoint3d(1, 0, 0)), {0, 11, 0});
  EXPECT_TRUE((t * r).isEqualTo(tr));
  // A determinant of -1 shows that the line mirror flips only the in-plane direction across the
  // line. A half turn about the same line would also negate z and give +1.
  EXPECT_NEAR(ZcGeMatrix3d::mirroringInLine({0, 0, 0}, {1, 0, 0}).det(), -1.0, 1e-15);
  EXPECT_TRUE(ZcGeMatrix3d::scaling(3).isUniScaledOrtho());
  EXPECT_DOUBLE_EQ(ZcGeMatrix3d::scaling(3).scale(), 3.0);
  ZcGeMatrix3d stretch;
  // Stretching x alone breaks the equal scaling of the axes; setting the entry to zero then
  // flattens x, so no inverse exists.
  stretch(0, 0) = 2.0;
  EXPECT_FALSE(stretch.isUniScaledOrtho());
  stretch(0, 0) = 0.0;
  EXPECT_TRUE(stretch.isSingular());
}

TEST(GeCircArc3d, ArcThroughThreePoints) {
  ZcGeCircArc3d ccw({1, 0, 0}, {0, 1, 0}, {-1, 0, 0});
  ASSERT_TRUE(ccw.isValid());
  expectNear(ccw.center(), {0, 0, 0});
  EXPECT_DOUBLE_EQ(ccw.radius(), 1.0);
  EXPECT_TRUE(ccw.normal().isEqualTo({0, 0, 1}));
  EXPECT_NEAR(ccw.endAng() - ccw.startAng(), kPi, 1e-12);
  expectNear(ccw.endPoint(), {-1, 0, 0});

  // The middle point sits at 135 degrees on the circle about (5, 0). The arc runs from 180 over
  // 135 to 90 degrees, which makes it clockwise and forces the normal to -Z.
  ZcGeCircArc3d cw({0, 0, 0}, {5 + 5 * std::cos(3 * kPi / 4), 5 * std::sin(3 * kPi / 4), 0}, {5, 5, 0});
  expectNear(cw.center(), {5, 0, 0}, 1e-12);
  EXPECT_NEAR(cw.radius(), 5.0, 1e-12);
  EXPECT_TRUE(cw.normal().isEqualTo({0, 0, -1}));  // clockwise seen from +Z
  // About -Z, angles start at world -X and grow towards +Y, so (5, 5), straight above the center,
  // is at pi/2.
  EXPECT_NEAR(cw.endAng(), kPi / 2, 1e-12);

  ZcGeCircArc3d line;
  // Collinear or coinciding points fix no circle. The call reports this by status, and the arc
  // stays invalid.
  EXPECT_EQ(line.set({0, 0, 0}, {1, 1, 0}, {2, 2, 0}), Zcad::eDegenerateGeometry);
  EXPECT_EQ(line.set({0, 0, 0}, {0, 0, 0}, {2, 2, 0}), Zcad::eDegenerateGeometry);
  EXPECT_FALSE(line.isValid());
}

TEST(GeCircArc3d, ArbitraryAxisOfMinusZ) {
  EXPECT_TRUE(zcgeArbitraryXAxis({0, 0, 1}).isEqualTo({1, 0, 0}));
  EXPECT_TRUE(zcgeArbitraryXAxis({0, 0, -1}).isEqualTo({-1, 0, 0}));
  // With the X axis turned to -X, angle 0 is at (-2, 0, 0) and pi/2 at (0, 2, 0).
  ZcGeCircArc3d a({0, 0, 0}, {0, 0, -1}, 2.0, 0.0, kPi / 2);
  expectNear(a.startPoint(), {-2, 0, 0});
  expectNear(a.endPoint(), {0, 2, 0}, 1e-12);
}

TEST(GeExtents3d, GrowContainIntersectTransform) {
  ZcGeExtents3d e;
  EXPECT_FALSE(e.isValid());
  EXPECT_FALSE(e.contains(ZcGePoint3d(0, 0, 0)));
  e.addPoint({1, 2, 0}).addPoint({-1, 0, 0});
  expectNear(e.minPoint(), {-1, 0, 0});
  expectNear(e.maxPoint(), {1, 2, 0});
  EXPECT_TRUE(e.contains(ZcGePoint3d(0, 1, 0)));
  EXPECT_FALSE(e.contains(ZcGePoint3d(0, 2.5, 0)));
  // The second argument widens the box on each side: y = 2.5 lies exactly 0.5 beyond the maximum
  // of 2, and the limit itself counts as inside.
  EXPECT_TRUE(e.contains(ZcGePoint3d(0, 2.5, 0), 0.5));
  EXPECT_TRUE(e.intersects(ZcGeExtents3d({1, 2, 0}, {5, 5, 0})));  // touching corners
  EXPECT_FALSE(e.intersects(ZcGeExtents3d({1.1, 2, 0}, {5, 5, 0})));
  e.addExt(ZcGeExtents3d());  // adding an empty box changes nothing
  expectNear(e.maxPoint(), {1, 2, 0});
  e.expandBy({1, 1, 1});
  expectNear(e.minPoint(), {-2, -1, -1});
  ZcGeExtents3d r = e;
  // After expandBy the box spans (-2, -1, -1) to (2, 3, 1). The quarter turn maps (x, y) to (-y,
  // x), so x now runs from -3 to 1 and y from -2 to 2; minimum and maximum must be sorted out
  // again after the transform.
  r.transformBy(ZcGeMatrix3d::rotation(kPi / 2, ZcGeVector3d::kZAxis));
  expectNear(r.minPoint(), {-3, -2, -1}, 1e-12);
  expectNear(r.maxPoint(), {1, 2, 1}, 1e-12);
}

}  // namespace
