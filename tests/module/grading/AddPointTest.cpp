// AddPointTest.cpp: a new grade point placed in every size of a graded piece at one relative place along a
// line, an arc and a spline, each size's curve split there; and "Kroja:AddPoint" with its refusals.
#include "grading/AddGradePoint_cmd.h"
#include "grading/GradeMoves.h"
#include "grading/GradePointCopies.h"
#include "grading/Kroja_SizePoints.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/ed/ZcEdTracking.h"
#include "host/ge/ZcGeCircArc3d.h"
#include "tests/module/grading/GradingFixture.h"

namespace {

// Places a numbered grade point on the graded piece and checks that the outline curve is cut there
// in each size. The base class tests call the placing function directly for one size group at a
// time; the derived class drives the whole command with scripted mouse and keyboard input. Results
// are read back from the drawing: the copy by group and number, the cut pieces by their end
// points. Setup must build the piece before any of this, and the command tests also reset the
// input and write their settings first.
class AddPointTest : public GradingFixture {
 protected:
  void SetUp() override {
    GradingFixture::SetUp();
    gradedMixedPiece(L"Front");
  }
  static ZcGePoint3d pointAt(const ZcDbObjectId& curve, double distance) {
    ZcDbCurve* c = nullptr;
    ZcGePoint3d p;
    EXPECT_EQ(zcdbOpenObject(c, curve, ZcDb::kForRead), Zcad::eOk);
    EXPECT_EQ(c->getPointAtDist(distance, p), Zcad::eOk);
    // The curve is closed before returning, since the placing function has to open the same curve
    // to split it.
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
  // The curves are listed before the first split, because splitting changes the group's contents
  // and the indexes in the case table would then point at other curves.
  for (const auto& g : groups) original[g] = curvesOf(g);
  int number = 5;
  for (const auto& c : cases) {
    for (const auto& g : groups) {
      const ZcDbObjectId curve = original[g][c.curve];
      const double length = lengthOf(curve);
      // Length and start are read before the split, while the curve is known to be whole; the
      // checks below compare the pieces with them.
      const ZcGePoint3d start = curveStart(curve);
      const ZcGePoint3d at = pointAt(curve, c.relative * length);
      // The first six characters, "Front|", are cut off, leaving the size such as "36".
      Kroja_Form form(L"Front", g.substr(6).c_str());
      ASSERT_EQ(PlaceGradePointInGroup(form, at, number), 0);

      const ZcDbObjectId copy = copyOf(g, number);
      ASSERT_FALSE(copy.isNull()) << g;
      ExpectNear(positionOf(copy), at);
      ZcDbObjectIdArray parts;
      for (const ZcDbObjectId& id : curvesOf(g))
        if (curveStart(id).isEqualTo(at) || curveEnd(id).isEqualTo(at)) parts.append(id);
      ASSERT_EQ(parts.length(), 2) << g << " curve " << c.curve;
      // The two pieces may come in either order, so the first is recognised by the original start
      // point; otherwise 0.3 could be read as 0.7.
      const ZcDbObjectId first = curveStart(parts[0]).isEqualTo(start) ? parts[0] : parts[1];
      EXPECT_NEAR(lengthOf(first) / length, c.relative, 1e-6) << g << " curve " << c.curve;
      EXPECT_NEAR(lengthOf(parts[0]) + lengthOf(parts[1]), length, 1e-6 * length);
      // The pieces must stay on their size's layer. For size 38 the layer name carries a leading
      // ^, although the group name does not.
      for (const ZcDbObjectId& id : parts) EXPECT_EQ(layerOf(id), g == L"Front|38" ? L"^38" : g.substr(6));
    }
    // Each curve gets its own number, 5, 6 and 7, so that looking up a copy cannot return one from
    // an earlier case.
    ++number;
  }
}

TEST_F(AddPointTest, CurvePassingAMillionthAwayIsNotSplit) {
  const ZcDbObjectIdArray before = curvesOf(L"Front|38");
  Kroja_Form form(L"Front", L"38");
  ASSERT_EQ(PlaceGradePointInGroup(form, ZcGePoint3d(50, 1e-6, 0), 9), 0);
  // The curve ids are unchanged, yet the copy is still placed: at this level a point that meets no
  // curve is not an error.
  EXPECT_EQ(curvesOf(L"Front|38"), before);
  EXPECT_FALSE(copyOf(L"Front|38", 9).isNull());
}

class AddPointCommandTest : public AddPointTest {
 protected:
  void SetUp() override {
    AddPointTest::SetUp();
    zcedGrReadReset();
    useScale("1");
  }
  void TearDown() override {
    zcedGrReadReset();
    AddPointTest::TearDown();
  }
  void useScale(const char* scale) {
    // The install settings are rewritten and the copy under appdata is removed, so that no other
    // value competes with this one. Forget comes last, after both files are in their final state.
    writeFile(root_ / "install" / "Config" / "Construction.ini",
              std::string("BaseSizeSymbol=*\nGradePoint=Templates\\GradePoint.dxf\nGradePointNumber=NR\n"
                          "GradePointSize=") + scale + "\nSizeDefaultColor=7\nSortersPath=Config\\SizeOrders.txt\n");
    std::filesystem::remove(root_ / "appdata" / "Config" / "Construction.ini");
    Forget();
  }
  void run(std::initializer_list<std::wstring> input) {
    // The answers are queued first, because Execute reads them while it runs.
    answer(input);
    AddGradePoint_cmd().Execute();
  }
  int liveEntities() {
    int n = 0;
    ZcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(zcdbOpenObject(space, db()->modelSpaceId(), ZcDb::kForRead), Zcad::eOk);
    // Erased entities can still be listed in the block, so they are left out of the count;
    // otherwise a preview that was added and erased would look like a leftover.
    for (const ZcDbObjectId& id : space->entityIds()) n += id.isErased() ? 0 : 1;
    space->close();
    return n;
  }
  // The two curves of the group that meet at the point.
  ZcDbObjectIdArray partsAt(const std::wstring& group, const ZcGePoint3d& at) {
    ZcDbObjectIdArray parts;
    for (const ZcDbObjectId& id : curvesOf(group))
      if (curveStart(id).isEqualTo(at, ZcGeTol(1e-6, 1e-6)) || curveEnd(id).isEqualTo(at, ZcGeTol(1e-6, 1e-6)))
        parts.append(id);
    return parts;
  }
};

// Slid along the top spline, which differs in every size: each size gets copy 5 on its own spline at
// one and the same fraction of its length, and that spline is cut in two there.
TEST_F(AddPointCommandTest, NewPointLandsOnEverySizesCurveAtTheSameFraction) {
  // The first input is the base point. The pointer then slides to (50, 120), which is picked, and
  // enter ends the input.
  run({L"100,100", L"move 60,118", L"move 50,120", L"pick 50,120", L"enter"});
  Kroja_SizePoints_Set copies(L"5");
  ASSERT_EQ(copies.references.length(), 4) << transcript();  // the preview and one copy per size
  std::vector<double> fractions;
  for (const wchar_t* size : {L"36", L"38", L"40"}) {
    const std::wstring group = std::wstring(L"Front|") + size;
    const ZcDbObjectId copy = copyOf(group, 5);
    ASSERT_FALSE(copy.isNull()) << size;
    const ZcDbObjectIdArray parts = partsAt(group, positionOf(copy));
    ASSERT_EQ(parts.length(), 2) << size;
    // Grade point 3 serves as the common starting corner, so the fraction is measured from the
    // same end in each size.
    const ZcGePoint3d corner = positionOf(copyOf(group, 3));
    const ZcDbObjectId first = curveStart(parts[0]).isEqualTo(corner) ? parts[0] : parts[1];
    fractions.push_back(lengthOf(first) / (lengthOf(parts[0]) + lengthOf(parts[1])));
  }
  EXPECT_NEAR(fractions[0], fractions[1], 1e-6);
  EXPECT_NEAR(fractions[2], fractions[1], 1e-6);
  // The pick is near the middle of the spline, so this loose range catches a point that landed at
  // equal fractions but in the wrong place.
  EXPECT_GT(fractions[1], 0.3);
  EXPECT_LT(fractions[1], 0.7);
}

TEST_F(AddPointCommandTest, EscapeAndBadPlacesLeaveTheDrawingAsItWas) {
  const int before = liveEntities();
  run({L"100,100", L"move 50,120", L"esc"});
  EXPECT_EQ(liveEntities(), before);
  EXPECT_NE(transcript().find(L"Cancelled: no grade point was added."), std::wstring::npos) << transcript();
  // Measured straight, far from any curve.
  run({L"300,300", L"move 320,300", L"pick 320,300", L"enter"});
  EXPECT_EQ(liveEntities(), before);
  EXPECT_NE(transcript().find(L"must lie on an outline curve"), std::wstring::npos) << transcript();
  // The cancelled and refused runs must not use up a number, so 5 is still the next free one.
  EXPECT_EQ(NextNumber(), 5);
}

TEST_F(AddPointCommandTest, GradePointSizeZeroShowsTheErrorAndAddsNothing) {
  // This replaces the scale of 1 written during setup. The single "ok" is the only input supplied,
  // so the command has to stop before asking for points.
  useScale("0");
  const int before = liveEntities();
  run({L"ok"});
  EXPECT_EQ(liveEntities(), before);
  EXPECT_NE(transcript().find(L"GradePoint"), std::wstring::npos) << transcript();
}

}  // namespace
