// MarkersTest.cpp: notches slid along a graded piece's curve and copied into every size at the same
// fraction of that size's curve; holes and special points in every size at the picked place, turned; a
// dart's grade points, split outlines and legs; and each command's refusals, which leave the drawing as it was.
#include <functional>

#include "construction/Dart_Cmd.h"
#include "construction/Kroja_Clip.h"
#include "construction/Notch_cmd.h"
#include "construction/PointMarker_cmd.h"
#include "grading/GradeMoves.h"
#include "grading/Kroja_SizePoints.h"
#include "host/ge/ZcGeCircArc3d.h"
#include "tests/module/markers/MarkersFixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class MarkersTest : public MarkersFixture {
 protected:
  void SetUp() override {
    MarkersFixture::SetUp();
    gradedMixedPiece(L"Front");
    for (const wchar_t* size : {L"36", L"38", L"40"}) {
      const std::wstring group = std::wstring(L"Front|") + size;
      spline_[size] = curvesOf(group)[2];
    }
  }
  static double fractionAlong(const ZcDbObjectId& curve, const ZcGePoint3d& point) {
    ZcDbCurve* c = nullptr;
    double distance = -1;
    if (zcdbOpenObject(c, curve, ZcDb::kForRead) != Zcad::eOk) return -1;
    ZcGePoint3d on;
    c->getClosestPointTo(point, on);
    EXPECT_LT(on.distanceTo(point), 1e-6);
    c->getDistAtPoint(on, distance);
    c->close();
    return distance / lengthOf(curve);
  }
  template <class Command>
  void run(std::initializer_list<std::wstring> input) {
    answer(input);
    Command().Execute();
  }
  std::map<std::wstring, ZcDbObjectId> spline_;
};

// Slid along the top spline from corner 3: each size's copy sits at the same fraction of its own spline
// (to 1e-6 of the length); one slid back to the corner lands on every size's corner.
TEST_F(MarkersTest, NotchCopiesSitAtTheSameFractionOfEverySizesCurve) {
  const struct {
    const wchar_t* pick;
    bool atStart;
  } cases[] = {{L"50,120", false}, {L"100,100", true}};
  for (const auto& c : cases) {
    const int before = referencesInDrawing(L"NotchSlit").length();
    run<Notch_cmd>({L"click 1", L"100,100", L"move 60,118", std::wstring(L"move ") + c.pick,
                    std::wstring(L"pick ") + c.pick, L"enter"});
    ASSERT_EQ(referencesInDrawing(L"NotchSlit").length(), before + 4) << c.pick << transcript();  // preview + 3
    std::vector<double> fractions;
    for (const wchar_t* size : {L"36", L"38", L"40"}) {
      const ZcDbObjectIdArray copies = referencesOf(std::wstring(L"Front|") + size, L"NotchSlit");
      ASSERT_EQ(copies.length(), before / 4 + 1) << size;
      const ZcGePoint3d at = positionOf(copies.last());
      fractions.push_back(fractionAlong(spline_[size], at));
      if (c.atStart) ExpectNear(at, curveStart(spline_[size]), 1e-9);
      EXPECT_NEAR(scaleOf(copies.last()), 1.5, 1e-12) << "NotchSize";
    }
    for (double f : fractions) EXPECT_NEAR(f * lengthOf(spline_[L"38"]), fractions[1] * lengthOf(spline_[L"38"]), 1e-6);
    EXPECT_EQ(c.atStart, fractions[1] < 1e-9) << fractions[1];
  }
  // The preview stays in no group.
  EXPECT_EQ(referencesOf(L"Front|0", L"NotchSlit").length(), 0);
}

// The size and drawing chosen in the selector are kept for the next notch of the run.
TEST_F(MarkersTest, TheSelectorsChoiceIsUsedByLaterNotches) {
  run<Notch_cmd>({L"edit 8031 2,5", L"select 8025 NotchV", L"click 1", L"100,100", L"move 50,120", L"pick 50,120",
                  L"enter"});
  run<Notch_cmd>({L"click 1", L"100,100", L"move 60,118", L"pick 60,118", L"enter"});
  const ZcDbObjectIdArray copies = referencesOf(L"Front|40", L"NotchV");
  ASSERT_EQ(copies.length(), 2) << transcript();
  for (const ZcDbObjectId& id : copies) EXPECT_NEAR(scaleOf(id), 2.5, 1e-12);
  EXPECT_EQ(referencesInDrawing(L"NotchSlit").length(), 0);
}

TEST_F(MarkersTest, RefusedNotchesLeaveTheDrawingAsItWas) {
  namespace fs = std::filesystem;
  writeFile(root_ / "install" / "Templates" / "Broken.dxf", "this is no drawing\n");
  const std::wstring broken = (root_ / "install" / "Templates" / "Broken.dxf").wstring();
  const std::wstring missing = (root_ / "install" / "Templates" / "Gone.dxf").wstring();
  const struct {
    const char* what;
    std::wstring source;  // the symbol drawing set before the run; empty: the folder
    std::initializer_list<std::wstring> input;
    std::wstring printed;
  } cases[] = {
      {"cancelled selector", L"", {L"click 2"}, L""},
      {"escape while sliding", L"", {L"click 1", L"100,100", L"move 50,120", L"esc"}, L""},
      {"escape after the pick", L"", {L"click 1", L"100,100", L"move 50,120", L"pick 50,120", L"esc"}, L""},
      {"away from every curve", L"", {L"click 1", L"300,300", L"move 320,300", L"pick 320,300", L"enter"},
       L"away from every curve"},
      {"missing symbol drawing", missing, {L"click 1"}, L"File not found: " + missing},
      {"damaged symbol drawing", broken, {L"click 1"}, L"from the template " + broken},
  };
  for (const auto& c : cases) {
    const int entities = liveEntities();
    const std::map<ZcDbObjectId, std::vector<double>> in40 = groupGeometry(L"Front|40");
    ForgetMarkerSettings();
    NotchMarker().ReadIfNeeded();
    if (!c.source.empty()) NotchMarker().source = c.source.c_str();
    const size_t printedBefore = transcript().size();
    answer(c.input);
    Notch_cmd().Execute();
    EXPECT_EQ(liveEntities(), entities) << c.what;
    EXPECT_EQ(groupGeometry(L"Front|40"), in40) << c.what;
    if (!c.printed.empty()) {
      EXPECT_NE(transcript().find(c.printed, printedBefore), std::wstring::npos) << c.what << transcript();
    }
    EXPECT_TRUE(input_.empty()) << c.what;
    zcedGrReadReset();
  }
}

// Holes and special points: the marker in the base group and in every size group at the picked place,
// all turned together; one outside the pieces stays alone; Escape while turning takes the marker away.
TEST_F(MarkersTest, PointMarkersGoIntoEverySizeAtThePickedPlaceTurnedTogether) {
  const struct {
    const char* what;
    std::function<void()> command;
    const wchar_t* block;
    double scale;
  } cases[] = {
      {"hole", [] { Hole_cmd().Execute(); }, L"Hole", 1.0},
      {"special point", [] { SpecPoint_Cmd().Execute(); }, L"SpecialPoint", 2.0},
  };
  for (const auto& c : cases) {
    const int entities = liveEntities();
    answer({L"click 1", L"50,50", L"30", L"300,300", L"0", L"60,40", L"^C"});
    c.command();
    for (const wchar_t* group : {L"Front|0", L"Front|36", L"Front|38", L"Front|40"}) {
      const ZcDbObjectIdArray refs = referencesOf(group, c.block);
      ASSERT_EQ(refs.length(), 1) << c.what << " " << group << transcript();
      ExpectNear(positionOf(refs[0]), ZcGePoint3d(50, 50, 0), 1e-9);
      EXPECT_NEAR(rotationOf(refs[0]), 30 * kPi / 180, 1e-9) << c.what;
      EXPECT_NEAR(scaleOf(refs[0]), c.scale, 1e-12) << c.what;
    }
    // 4 at (50, 50) and one outside the piece; the one turned with Escape is gone.
    EXPECT_EQ(referencesInDrawing(c.block).length(), 5) << c.what;
    EXPECT_EQ(liveEntities(), entities + 5) << c.what;
    EXPECT_TRUE(input_.empty()) << c.what;
  }
}

class DartTest : public MarkersTest {
 protected:
  int polylines() {
    int n = 0;
    ZcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(zcdbOpenObject(space, db()->modelSpaceId(), ZcDb::kForRead), Zcad::eOk);
    for (const ZcDbObjectId& id : space->entityIds())
      n += !id.isErased() && id.objectClass() && id.objectClass()->isDerivedFrom(ZcDbPolyline::desc()) ? 1 : 0;
    space->close();
    return n;
  }
  // The lines of the group from `from` to `to`.
  int linesBetween(const std::wstring& group, const ZcGePoint3d& from, const ZcGePoint3d& to) {
    int n = 0;
    for (const ZcDbObjectId& id : curvesOf(group)) {
      ZcDbObjectPointer<ZcDbLine> l(id, ZcDb::kForRead);
      if (l.openStatus() == Zcad::eOk && l->startPoint().isEqualTo(from) && l->endPoint().isEqualTo(to)) ++n;
    }
    return n;
  }
};

// Grade points 5, 6, 7 at the base and the apex in every size group (none in the base group), each size's
// hem split at the base points, the two legs in every group, the symbol at the apex and no live lines left.
TEST_F(DartTest, ADartMakesGradePointsAndLegsInEverySize) {
  Dart_Cmd dart;
  answer({L"40,0", L"60,0", L"move 55,20", L"move 52,30", L"pick 52,30", L"enter"});
  dart.Execute();
  ASSERT_EQ(dart.status, 0) << transcript();
  const ZcGePoint3d base1(40, 0, 0), base2(60, 0, 0), apex(50, 30, 0);
  for (const wchar_t* size : {L"36", L"38", L"40"}) {
    const std::wstring group = std::wstring(L"Front|") + size;
    const ZcGePoint3d at[] = {base1, base2, apex};
    for (int i = 0; i < 3; ++i) {
      const ZcDbObjectId copy = copyOf(group, 5 + i);
      ASSERT_FALSE(copy.isNull()) << group << " " << 5 + i << transcript();
      ExpectNear(positionOf(copy), at[i], 1e-9);
    }
    EXPECT_EQ(linesBetween(group, ZcGePoint3d(0, 0, 0), base1), 1) << group;  // the hem split at the base
    EXPECT_EQ(linesBetween(group, base1, base2), 1) << group;
    EXPECT_EQ(linesBetween(group, base1, apex), 1) << group;
    EXPECT_EQ(linesBetween(group, base2, apex), 1) << group;
  }
  EXPECT_TRUE(gradePoints(members(L"Front|0")).length() == 4);
  EXPECT_EQ(linesBetween(L"Front|0", base1, apex), 1);
  EXPECT_EQ(linesBetween(L"Front|0", base2, apex), 1);
  const ZcDbObjectIdArray symbols = referencesInDrawing(L"Dart");
  ASSERT_EQ(symbols.length(), 1);
  ExpectNear(positionOf(symbols[0]), apex, 1e-9);
  EXPECT_NEAR(rotationOf(symbols[0]), 0, 1e-9);  // its y axis along the base's perpendicular
  EXPECT_FALSE(symbols[0].isTransient());
  EXPECT_EQ(polylines(), 0);
}

TEST_F(DartTest, RefusedDartsLeaveTheDrawingAsItWas) {
  const struct {
    const char* what;
    std::initializer_list<std::wstring> input;
    const wchar_t* printed;
  } cases[] = {
      {"escape at the first base point", {L"^C"}, nullptr},
      {"escape at the second base point", {L"40,0", L"^C"}, nullptr},
      {"escape while sliding", {L"40,0", L"60,0", L"move 50,30", L"esc"}, nullptr},
      {"escape after the pick", {L"40,0", L"60,0", L"move 50,30", L"pick 50,30", L"esc"}, nullptr},
      {"legs off the outline", {L"40,10", L"60,10"}, L"do not lie on the outline"},
      {"one base point", {L"40,0", L"40,0"}, L"do not lie on the outline"},
  };
  for (const auto& c : cases) {
    const int entities = liveEntities();
    const std::map<ZcDbObjectId, std::vector<double>> in40 = groupGeometry(L"Front|40");
    const size_t printedBefore = transcript().size();
    Dart_Cmd dart;
    answer(c.input);
    dart.Execute();
    EXPECT_NE(dart.status, 0) << c.what;
    EXPECT_EQ(liveEntities(), entities) << c.what;
    EXPECT_EQ(groupGeometry(L"Front|40"), in40) << c.what;
    EXPECT_EQ(polylines(), 0) << c.what;
    if (c.printed) {
      EXPECT_NE(transcript().find(c.printed, printedBefore), std::wstring::npos) << c.what;
    }
    EXPECT_TRUE(input_.empty()) << c.what;
    zcedGrReadReset();
  }
}

// The apex slides on the base's perpendicular bisector: a cursor on the base line gives the midpoint.
TEST(DartApex, FollowsTheCursorOnTheBisector) {
  Kroja_Clip clip;
  clip.SetBase(ZcGePoint3d(40, 0, 0), ZcGePoint3d(60, 0, 0));
  EXPECT_TRUE(clip.ApexFor(ZcGePoint3d(47, 0, 0)).isEqualTo(ZcGePoint3d(50, 0, 0)));
  EXPECT_TRUE(clip.ApexFor(ZcGePoint3d(10, 30, 0)).isEqualTo(ZcGePoint3d(50, 30, 0)));
  clip.SetBase(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 10, 0));
  EXPECT_TRUE(clip.ApexFor(ZcGePoint3d(0, 10, 0)).isEqualTo(ZcGePoint3d(0, 10, 0)));
  EXPECT_TRUE(clip.ApexFor(ZcGePoint3d(10, 0, 0)).isEqualTo(ZcGePoint3d(10, 0, 0)));
}

}  // namespace

namespace {

// Without a size table the dart's three grade points stay as inserted and join the piece with the legs.
class DartWithoutSizesTest : public MarkersFixture {};

TEST_F(DartWithoutSizesTest, TheGradePointsJoinTheBaseGroupWithTheLegs) {
  square(L"Front", 100);
  Dart_Cmd dart;
  answer({L"40,0", L"60,0", L"move 50,30", L"pick 50,30", L"enter"});
  dart.Execute();
  ASSERT_EQ(dart.status, 0) << transcript();
  const ZcDbObjectIdArray points = gradePoints(members(L"Front|0"));
  EXPECT_EQ(points.length(), 7);
  for (int number : {5, 6, 7}) EXPECT_FALSE(copyOf(L"Front|0", number).isNull()) << number;
  int lines = 0;
  for (const ZcDbObjectId& id : members(L"Front|0")) lines += id.objectClass()->isDerivedFrom(ZcDbLine::desc()) ? 1 : 0;
  EXPECT_EQ(lines, 6);  // the four sides and the two legs
}

}  // namespace
