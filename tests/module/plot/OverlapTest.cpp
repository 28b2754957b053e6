// OverlapTest.cpp: "Kroja:Layout:CheckIntersections" — marks where pieces cross each other or the
// border, one mark per crossing found from both pieces, none on a clean layout or without pieces.
#include "host/db/ZcDbPoint.h"
#include "plot/CheckIntersections_cmd.h"
#include "plot/Layout_drawer.h"
#include "tests/module/plot/PlotFixture.h"
#include "toolkit/BlockInsert.h"

namespace {

// Runs the intersection check on small layouts and reads its marks back as the point entities of
// model space. SetUp makes the block of a 30 x 10 piece and a border from (0, 0) to (200, 100);
// each test then inserts pieces by their centres, runs the command and compares the marks. The
// removal of duplicate points is tested apart, on plain coordinates.
class OverlapTest : public PlotFixture {
 protected:
  void SetUp() override {
    PlotFixture::SetUp();
    ModelPiece a{L"A", Rectangle(0, 0, 30, 10)};
    WriteModel(path("model.dxf"), {a});
    Kroja_Form_To_Plot piece(path("model.dxf").c_str(), L"", L"40", 0, Kroja_Form_To_Plot::kSewingLines);
    ASSERT_EQ(piece.LoadPart(L"A"), 0);
    name_ = piece.BlockName();
    Layout_drawer drawer;
    drawer.width = 100;
    drawer.length = 200;
    ASSERT_EQ(drawer.Draw(), 0);
  }
  // A piece (30 x 10, centred on its insertion point) with its centre at (x, y).
  ZcDbObjectId piece(double x, double y) {
    // Inserting by name works because SetUp has already loaded the block.
    ZcDbObjectId id;
    EXPECT_EQ(InsertBlock(name_, ZcGePoint3d(x, y, 0), ZcGeVector3d::kZAxis, 1, 0, id), 0);
    return id;
  }
  std::vector<ZcGePoint3d> marks() {
    std::vector<ZcGePoint3d> points;
    ZcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(zcdbOpenObject(space, db()->modelSpaceId(), ZcDb::kForRead), Zcad::eOk);
    // The ids are copied and the space closed before the entities are opened one by one. Entities
    // of other classes fail to open as points and are skipped.
    const ZcDbObjectIdArray ids = space->entityIds();
    space->close();
    for (const ZcDbObjectId& id : ids) {
      ZcDbPoint* point = nullptr;
      if (zcdbOpenObject(point, id, ZcDb::kForRead) != Zcad::eOk) continue;
      points.push_back(point->position());
      point->close();
    }
    return points;
  }
  static void run() {
    CheckIntersections_cmd command;
    command.Execute();
  }
  CString name_;
};

TEST_F(OverlapTest, TwoCrossingPiecesGetOneMarkPerCrossing) {
  piece(50, 50);
  piece(60, 55);  // corners (45, 50) .. (75, 60): crosses the first at (65, 50) and (45, 55)
  run();
  const std::vector<ZcGePoint3d> found = marks();
  ASSERT_EQ(found.size(), 2u);
  bool a = false, b = false;
  // The order of the marks is left open, so each expected point may match any mark. With the count
  // fixed at 2, both flags being set means exactly one mark per crossing. The first piece covers
  // (35, 45) to (65, 55).
  for (const ZcGePoint3d& p : found) {
    a = a || p.distanceTo(ZcGePoint3d(65, 50, 0)) < 1e-9;
    b = b || p.distanceTo(ZcGePoint3d(45, 55, 0)) < 1e-9;
  }
  EXPECT_TRUE(a && b);
}

TEST_F(OverlapTest, APieceOverTheBorderIsMarkedWhereItCrossesIt) {
  piece(50, 98);  // reaches from y = 93 to 103 over the border at y = 100
  run();
  const std::vector<ZcGePoint3d> found = marks();
  ASSERT_EQ(found.size(), 2u);
  // The piece's sides at x = 35 and x = 65 cross the border line, which gives the two marks.
  for (const ZcGePoint3d& p : found) EXPECT_NEAR(p.y, 100, 1e-9);
}

TEST_F(OverlapTest, ACleanLayoutAndALayoutWithoutPiecesGetNoMarks) {
  // The first run has only the border in the drawing and must cope with finding no pieces.
  run();
  EXPECT_TRUE(marks().empty());
  piece(50, 50);
  piece(50, 70);
  // The three pieces keep clear of each other: 10 in y between the first two (55 to 65), 20 in x
  // between the first and the third (65 to 85).
  piece(100, 50);
  run();
  EXPECT_TRUE(marks().empty());
}

TEST(OverlapPoints, LaterPointsWithinTheDistanceOfAKeptOneGo) {
  ZcGePoint3dArray points;
  for (const ZcGePoint3d& p : {ZcGePoint3d(1, 1, 0), ZcGePoint3d(1 + 5e-10, 1, 0), ZcGePoint3d(2, 2, 0),
                               ZcGePoint3d(1, 1 - 4e-10, 0), ZcGePoint3d(2 + 2e-9, 2, 0)})
    points.append(p);
  // 5e-10 and 4e-10 count as the same point and 2e-9 does not. The fourth point repeats the first
  // with (2, 2) in between, so comparing neighbours alone would not be enough.
  const ZcGePoint3dArray kept = CheckIntersections_cmd::WithoutDuplicates(points);
  ASSERT_EQ(kept.length(), 3);
  // A tolerance of 0 demands the very point that came first, not an average of the close ones, and
  // in the original order.
  ExpectNear(kept[0], ZcGePoint3d(1, 1, 0), 0);
  ExpectNear(kept[1], ZcGePoint3d(2, 2, 0), 0);
  ExpectNear(kept[2], ZcGePoint3d(2 + 2e-9, 2, 0), 0);
}

}  // namespace
