// AddPointTest.cpp: a new grade point placed in every size of a graded piece at the same relative place
// along a line, an arc and a spline: one copy per size group, each size's curve split in two there.
#include "grading/GradeMoves.h"
#include "grading/GradePointCopies.h"
#include "grading/Kroja_SizePoints.h"
#include "host/ge/ZcGeCircArc3d.h"
#include "tests/module/grading/GradingFixture.h"

namespace {

class AddPointTest : public GradingFixture {
 protected:
  void SetUp() override {
    GradingFixture::SetUp();
    sizes({L"36", L"^38", L"40"});
    // Line, arc, spline and line, with grade points 1 (0, 0), 2 (100, 0), 3 (100, 100), 4 (0, 100).
    ZcDbObjectIdArray curves;
    curves.append(line(0, 0, 100, 0));
    const ZcGeCircArc3d side(ZcGePoint3d(100, 0, 0), ZcGePoint3d(110, 50, 0), ZcGePoint3d(100, 100, 0));
    const ZcGePoint3d c = side.center();
    curves.append(add(new ZcDbArc(c, side.radius(), std::atan2(-c.y, 100 - c.x), std::atan2(100 - c.y, 100 - c.x))));
    ZcGePoint3dArray fit;
    for (const auto& p : {ZcGePoint3d(100, 100, 0), ZcGePoint3d(50, 120, 0), ZcGePoint3d(0, 100, 0)}) fit.append(p);
    curves.append(add(new ZcDbSpline(fit)));
    curves.append(line(0, 100, 0, 0));
    piece(L"Front", curves);
    // Graded: corner 3 moves out in 40 and in in 36, so every size's curves differ.
    const Kroja_SizePoints_Set corner(L"3");
    ASSERT_EQ(ApplyMoves(corner, {{L"36", true, true, -6, -4}, {L"40", true, true, 6, 4}}), 0);
  }
  static ZcGePoint3d pointAt(const ZcDbObjectId& curve, double distance) {
    ZcDbCurve* c = nullptr;
    ZcGePoint3d p;
    EXPECT_EQ(zcdbOpenObject(c, curve, ZcDb::kForRead), Zcad::eOk);
    EXPECT_EQ(c->getPointAtDist(distance, p), Zcad::eOk);
    c->close();
    return p;
  }
};

TEST_F(AddPointTest, EverySizeIsSplitAtTheSameRelativePlace) {
  const std::vector<std::wstring> groups = {L"Front|36", L"Front|38", L"Front|40"};
  const struct {
    int curve;  // in group order: line, arc, spline
    double relative;
  } cases[] = {{0, 0.3}, {1, 0.5}, {2, 0.7}};
  std::map<std::wstring, ZcDbObjectIdArray> original;
  for (const auto& g : groups) original[g] = curvesOf(g);
  int number = 5;
  for (const auto& c : cases) {
    for (const auto& g : groups) {
      const ZcDbObjectId curve = original[g][c.curve];
      const double length = lengthOf(curve);
      const ZcGePoint3d start = curveStart(curve);
      const ZcGePoint3d at = pointAt(curve, c.relative * length);
      Kroja_Form form(L"Front", g.substr(6).c_str());
      ASSERT_EQ(PlaceGradePointInGroup(form, at, number), 0);

      const ZcDbObjectId copy = copyOf(g, number);
      ASSERT_FALSE(copy.isNull()) << g;
      ExpectNear(positionOf(copy), at);
      ZcDbObjectIdArray parts;
      for (const ZcDbObjectId& id : curvesOf(g))
        if (curveStart(id).isEqualTo(at) || curveEnd(id).isEqualTo(at)) parts.append(id);
      ASSERT_EQ(parts.length(), 2) << g << " curve " << c.curve;
      const ZcDbObjectId first = curveStart(parts[0]).isEqualTo(start) ? parts[0] : parts[1];
      EXPECT_NEAR(lengthOf(first) / length, c.relative, 1e-6) << g << " curve " << c.curve;
      EXPECT_NEAR(lengthOf(parts[0]) + lengthOf(parts[1]), length, 1e-6 * length);
      for (const ZcDbObjectId& id : parts) EXPECT_EQ(layerOf(id), g == L"Front|38" ? L"^38" : g.substr(6));
    }
    ++number;
  }
}

TEST_F(AddPointTest, CurvePassingAMillionthAwayIsNotSplit) {
  const ZcDbObjectIdArray before = curvesOf(L"Front|38");
  Kroja_Form form(L"Front", L"38");
  ASSERT_EQ(PlaceGradePointInGroup(form, ZcGePoint3d(50, 1e-6, 0), 9), 0);
  EXPECT_EQ(curvesOf(L"Front|38"), before);
  EXPECT_FALSE(copyOf(L"Front|38", 9).isNull());
}

}  // namespace
