// SizePointMoveTest.cpp: moving a size's grade-point copy stretches that size of the piece only — its
// outline ends at the copy and the markers near it — all or nothing, and one undo gives it back exactly.
#include <cmath>

#include "grading/GradeMoves.h"
#include "grading/GradePointCopies.h"
#include "grading/Kroja_Point_Gradable.h"
#include "grading/Kroja_SizePoints.h"
#include "host/ge/ZcGeCircArc3d.h"
#include "tests/module/grading/GradingFixture.h"
#include "toolkit/ResBuf.h"
#include "toolkit/UI_Entity.h"

namespace {

class SizePointMoveTest : public GradingFixture {
 protected:
  void SetUp() override {
    GradingFixture::SetUp();
    sizes({L"^38", L"40"});
    square(L"Front");
  }
  // The line of the group from a to b (either way round); null when none.
  ZcDbObjectId lineBetween(const std::wstring& group, const ZcGePoint3d& a, const ZcGePoint3d& b) {
    for (const ZcDbObjectId& id : curvesOf(group)) {
      const ZcGePoint3d s = curveStart(id), e = curveEnd(id);
      if ((s.isEqualTo(a) && e.isEqualTo(b)) || (s.isEqualTo(b) && e.isEqualTo(a))) return id;
    }
    return ZcDbObjectId::kNull;
  }
  void addToGroup(const wchar_t* size, const ZcDbObjectId& id) {
    ZcDbObjectIdArray ids;
    ids.append(id);
    ASSERT_EQ(Kroja_Form(L"Front", size).AddEntities(ids), 0);
  }
  static int moveCopy(const ZcDbObjectId& copy, double x, double y) { return Kroja_SizePoint(copy).MoveTo(x, y, 0); }
};

TEST_F(SizePointMoveTest, CopyDragsTheOutlineAndMarkersOfItsSizeOnly) {
  const ZcDbObjectId marker = reference(10.4, 9.5);
  addToGroup(L"40", marker);
  // Another grade point within the square stays where it is.
  Kroja_Form size40(L"Front", L"40");
  ZcDbObjectId neighbour;
  ASSERT_EQ(AddGradePointToForm(size40, ZcGePoint3d(10.6, 10, 0), 30, neighbour), 0);
  // Another piece of size 40 whose corner lies at the same point is not part of the move.
  ZcDbObjectIdArray other;
  other.append(line(10, 10, 20, 10));
  other.append(line(20, 10, 10, 10.05));
  piece(L"Back", other);
  const auto base = groupGeometry(L"Front|0"), size38 = groupGeometry(L"Front|38"), back = groupGeometry(L"Back|40");
  const ZcDbObjectId right = lineBetween(L"Front|40", ZcGePoint3d(10, 0, 0), ZcGePoint3d(10, 10, 0));
  const ZcDbObjectId top = lineBetween(L"Front|40", ZcGePoint3d(10, 10, 0), ZcGePoint3d(0, 10, 0));
  const ZcDbObjectId copy = copyOf(L"Front|40", 3);
  const ZcGePoint3d corner2 = positionOf(copyOf(L"Front|40", 2));

  ASSERT_EQ(moveCopy(copy, 12, 13), 0);
  ExpectNear(positionOf(copy), ZcGePoint3d(12, 13, 0));
  ExpectNear(lineEnd(right), ZcGePoint3d(12, 13, 0));
  ExpectNear(lineStart(right), ZcGePoint3d(10, 0, 0));
  ExpectNear(lineStart(top), ZcGePoint3d(12, 13, 0));
  ExpectNear(positionOf(marker), ZcGePoint3d(12.4, 12.5, 0));
  ExpectNear(positionOf(neighbour), ZcGePoint3d(10.6, 10, 0));
  ExpectNear(positionOf(copyOf(L"Front|40", 2)), corner2);
  EXPECT_EQ(groupGeometry(L"Front|0"), base);
  EXPECT_EQ(groupGeometry(L"Front|38"), size38);
  EXPECT_EQ(groupGeometry(L"Back|40"), back);
}

TEST_F(SizePointMoveTest, MoveShorterThanATenThousandthChangesNothing) {
  const ZcDbObjectId copy = copyOf(L"Front|40", 3);
  const auto before = groupGeometry(L"Front|40");
  EXPECT_EQ(moveCopy(copy, 10.00005, 10), 0);
  EXPECT_EQ(groupGeometry(L"Front|40"), before);
}

TEST_F(SizePointMoveTest, CopyThatCannotBeOpenedMovesNothing) {
  const ZcDbObjectId copy = copyOf(L"Front|40", 3);
  UI_Entity(copy).erase();
  const auto before = groupGeometry(L"Front|40");
  EXPECT_EQ(moveCopy(copy, 12, 13), 600);
  EXPECT_EQ(moveCopy(ZcDbObjectId::kNull, 12, 13), 600);
  EXPECT_EQ(groupGeometry(L"Front|40"), before);
}

TEST_F(SizePointMoveTest, EntityThatCannotStretchLeavesTheSizeAndTheCopyAsTheyWere) {
  addToGroup(L"40", text(9.5, 9.5));
  const auto before = groupGeometry(L"Front|40");
  EXPECT_EQ(moveCopy(copyOf(L"Front|40", 3), 12, 13), 1);
  EXPECT_EQ(groupGeometry(L"Front|40"), before);
  EXPECT_NE(transcript().find(L"StretchByDataBase::stretch"), std::wstring::npos);
}

TEST_F(SizePointMoveTest, OneUndoGivesBackEveryEntityOfTheSize) {
  const auto before = groupGeometry(L"Front|40");
  const Kroja_SizePoints_Set copies(L"3");
  ASSERT_EQ(ApplyMoves(copies, {{L"40", true, true, 2, 3}}), 0);
  EXPECT_NE(groupGeometry(L"Front|40"), before);
  ResBuf undo;
  undo.addString(L"_U");
  ASSERT_EQ(undo.RunCommand(), RTNORM);
  EXPECT_EQ(groupGeometry(L"Front|40"), before);
}

// A piece of lines, an arc and a spline: moving a waist corner moves the line's end, the arc's start (its
// other end stays) and, at the hem, a spline end with its inner points following.
TEST_F(SizePointMoveTest, PieceOfLinesArcAndSplineFollowsItsCorner) {
  ZcDbObjectIdArray curves;
  curves.append(line(0, 0, 260, 0));
  curves.append(line(260, 0, 230, 600));
  const ZcGeCircArc3d top(ZcGePoint3d(230, 600, 0), ZcGePoint3d(115, 612, 0), ZcGePoint3d(0, 600, 0));
  const ZcGePoint3d c = top.center();
  curves.append(add(new ZcDbArc(c, top.radius(), std::atan2(600 - c.y, 230 - c.x), std::atan2(600 - c.y, 0 - c.x))));
  ZcGePoint3dArray fit;
  for (const auto& p : {ZcGePoint3d(0, 600, 0), ZcGePoint3d(-10, 300, 0), ZcGePoint3d(0, 0, 0)}) fit.append(p);
  curves.append(add(new ZcDbSpline(fit)));
  piece(L"Skirt", curves);
  const ZcDbObjectIdArray sized = curvesOf(L"Skirt|40");
  ASSERT_EQ(sized.length(), 4);
  const ZcGePoint3d arcEnd = curveEnd(sized[2]);

  const ZcDbObjectId waist = copyOf(L"Skirt|40", 7);  // (230, 600); the square holds 1 to 4
  ExpectNear(positionOf(waist), ZcGePoint3d(230, 600, 0));
  ASSERT_EQ(moveCopy(waist, 235, 602), 0);
  ExpectNear(lineEnd(sized[1]), ZcGePoint3d(235, 602, 0));
  ExpectNear(curveStart(sized[2]), ZcGePoint3d(235, 602, 0), 1e-9);
  ExpectNear(curveEnd(sized[2]), arcEnd, 1e-9);

  const ZcDbObjectId hem = copyOf(L"Skirt|40", 5);  // (0, 0), where the spline ends
  ASSERT_EQ(moveCopy(hem, -4, 0), 0);
  ExpectNear(curveEnd(sized[3]), ZcGePoint3d(-4, 0, 0), 1e-9);
  ExpectNear(curveStart(sized[3]), ZcGePoint3d(0, 600, 0), 1e-9);
  ExpectNear(lineStart(sized[0]), ZcGePoint3d(-4, 0, 0));
  ZcDbSpline* spline = nullptr;
  ASSERT_EQ(zcdbOpenObject(spline, sized[3], ZcDb::kForRead), Zcad::eOk);
  ZcGePoint3d middle;
  spline->getFitPointAt(1, middle);
  spline->close();
  EXPECT_LT(middle.x, -10 - 0.5);  // about half the move, towards the moved end
  EXPECT_GT(middle.x, -10 - 3.5);
}

}  // namespace
