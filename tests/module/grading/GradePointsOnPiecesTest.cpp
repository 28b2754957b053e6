// GradePointsOnPiecesTest.cpp: copies of a grade point across sizes, references in a group, moves per size
// read back as displacements and steps, and a new grade point in every size splitting the curves there.
#include "grading/GradeMoves.h"
#include "grading/GradePointCopies.h"
#include "grading/Kroja_SizePoints.h"
#include "grading/Kroja_Sizes_ZW.h"
#include "tests/module/grading/GradingFixture.h"
#include "toolkit/UI_Entity.h"

namespace {

class GradePointsOnPiecesTest : public GradingFixture {
 protected:
  void SetUp() override {
    GradingFixture::SetUp();
    sizes({L"36", L"^38", L"40"});
    square(L"Front");
  }
  static std::vector<std::wstring> layers(const ZcDbObjectIdArray& ids) {
    std::vector<std::wstring> out;
    for (const ZcDbObjectId& id : ids) out.push_back(id.isNull() ? L"-" : layerOf(id));
    return out;
  }
  static ZcGeVector3d displacement(const Kroja_Points_Gradable& copies, const wchar_t* size) {
    ZcGeVector3d d(-99, -99, -99);
    EXPECT_TRUE(DisplacementOf(copies, size, d)) << size;
    return d;
  }
  static void expectVector(const ZcGeVector3d& v, double x, double y) {
    EXPECT_NEAR(v.x, x, 1e-9);
    EXPECT_NEAR(v.y, y, 1e-9);
  }
};

TEST_F(GradePointsOnPiecesTest, CopiesOfOneGradePointComeInSizeTableOrder) {
  const ZcDbObjectId copy40 = copyOf(L"Front|40", 2);
  Kroja_SizePoints byNumber;
  ASSERT_EQ(byNumber.AddCopies(copy40), 0);
  EXPECT_EQ(layers(byNumber.references), (std::vector<std::wstring>{L"36", L"^38", L"40"}));

  // By position: the size groups, then the group of the base size once more.
  Kroja_Points_Gradable byPosition(L"GradePoint");
  ASSERT_EQ(byPosition.AddCopies(copy40), 0);
  EXPECT_EQ(layers(byPosition.references), (std::vector<std::wstring>{L"36", L"^38", L"40", L"^38"}));
  for (const ZcDbObjectId& id : byPosition.references) EXPECT_EQ(GetNumber(id), 2);

  // A size without that grade point holds a null id in its place.
  UI_Entity(copyOf(L"Front|36", 2)).erase();
  Kroja_SizePoints missing;
  missing.AddCopies(copy40);
  EXPECT_EQ(layers(missing.references), (std::vector<std::wstring>{L"-", L"^38", L"40"}));
  const auto list = Kroja_Points_Gradable::PointsOfCopy(copy40);
  ASSERT_NE(list, nullptr);
  EXPECT_NE(dynamic_cast<Kroja_SizePoints*>(list.get()), nullptr);
  EXPECT_EQ(list->references.length(), 3);
}

TEST_F(GradePointsOnPiecesTest, ReferencesInsideAGroup) {
  ZcDbObjectIdArray marker;
  marker.append(reference(10, 3));  // block "B", 3 from grade point 2, 7 from grade point 3
  ASSERT_EQ(Kroja_Form(L"Front", L"40").AddEntities(marker), 0);

  Kroja_Points_Gradable list(L"GradePoint");
  EXPECT_EQ(list.NearestInGroup(L"Front|40", L"gradepoint", ZcGePoint3d(9, 9, 0)), 0);
  ASSERT_EQ(list.references.length(), 1);
  EXPECT_EQ(list.references[0], copyOf(L"Front|40", 3));
  EXPECT_EQ(list.NearestInGroup(L"Front|99", L"GradePoint", ZcGePoint3d(0, 0, 0)), 374);
  EXPECT_EQ(list.NearestInGroup(L"Front|40", L"NoSuchBlock", ZcGePoint3d(0, 0, 0)), 600);
  EXPECT_EQ(list.references.length(), 1);

  const struct {
    ZcGePoint3d at;
    std::vector<CString> names;
  } cases[] = {
      {ZcGePoint3d(10, 1, 0), {L"GradePoint", L"B"}},  // 1 and 2 away: equally near
      {ZcGePoint3d(10, 10, 0), {L"GradePoint"}},      // the marker is 7 away
  };
  for (const auto& c : cases) {
    CStringArray names;
    EXPECT_EQ(Kroja_Points_Gradable::BlockNamesAt(L"Front|40", c.at, names), 0);
    ASSERT_EQ(names.GetCount(), static_cast<INT_PTR>(c.names.size()));
    for (size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(names[static_cast<INT_PTR>(i)], c.names[i]);
  }

  EXPECT_NE(dynamic_cast<Kroja_SizePoints*>(Kroja_Points_Gradable::PointsForBlock(L"GRADEPOINT").get()), nullptr);
  const auto plain = Kroja_Points_Gradable::PointsForBlock(L"B");
  EXPECT_EQ(dynamic_cast<Kroja_SizePoints*>(plain.get()), nullptr);
  EXPECT_EQ(plain->blockName, CString(L"B"));
}

TEST_F(GradePointsOnPiecesTest, MovesPerSizeReadBackAsDisplacementsAndSteps) {
  const Kroja_SizePoints_Set copies(L"3");
  ASSERT_EQ(ApplyMoves(copies, {{L"36", true, true, -1, -2}, {L"38", true, true, 0, 0}, {L"40", true, true, 1.5, 2.5}}), 0);
  expectVector(displacement(copies, L"36"), -1, -2);
  expectVector(displacement(copies, L"38"), 0, 0);
  expectVector(displacement(copies, L"40"), 1.5, 2.5);
  Kroja_Sizes_ZW table;
  table.Load();
  ZcGeVector3d step;
  for (const auto& [index, x, y] : {std::tuple{0, -1.0, -2.0}, {1, 0.0, 0.0}, {2, 1.5, 2.5}}) {
    ASSERT_TRUE(StepOf(copies, table, index, step));
    expectVector(step, x, y);
  }
  // An axis not applied keeps the copy's own coordinate.
  ASSERT_EQ(ApplyMoves(copies, {{L"40", /*applyX=*/false, true, 9, 4}}), 0);
  expectVector(displacement(copies, L"40"), 1.5, 4);
  // The outline of size 40 went along.
  bool corner = false;
  for (const ZcDbObjectId& id : curvesOf(L"Front|40")) corner = corner || lineEnd(id).isEqualTo(ZcGePoint3d(11.5, 14, 0));
  EXPECT_TRUE(corner);
}

TEST_F(GradePointsOnPiecesTest, SizesWithoutACopyAreSkippedAndNamed) {
  UI_Entity(copyOf(L"Front|36", 3)).erase();
  const Kroja_SizePoints_Set copies(L"3");
  EXPECT_EQ(ApplyMoves(copies, {{L"36", true, true, 1, 1}, {L"40", true, true, 1, 1}}), 0);
  EXPECT_NE(transcript().find(L"Size 36 has no copy."), std::wstring::npos);
  expectVector(displacement(copies, L"40"), 1, 1);

  // Without a base copy nothing moves.
  UI_Entity(copyOf(L"Front|38", 3)).erase();
  const Kroja_SizePoints_Set baseless(L"3");
  const ZcGePoint3d before = positionOf(copyOf(L"Front|40", 3));
  EXPECT_EQ(ApplyMoves(baseless, {{L"40", true, true, 5, 5}}), 374);
  ExpectNear(positionOf(copyOf(L"Front|40", 3)), before);
  EXPECT_NE(transcript().find(L"No base copy."), std::wstring::npos);
}

TEST_F(GradePointsOnPiecesTest, NewGradePointInEverySizeSplitsTheCurvesThroughIt) {
  ZcDbObjectIdArray passing;
  passing.append(line(4, 0.5, 6, 0.5));  // crosses the square around (5, 0) but misses the point
  ASSERT_EQ(Kroja_Form(L"Front", L"40").AddEntities(passing), 0);
  const auto passingBefore = geometry(passing[0]);

  ASSERT_EQ(AddGradePointToAllSizes(ZcGePoint3d(5, 0, 0), 9), 0);
  for (const wchar_t* size : {L"36", L"38", L"40"}) {
    const std::wstring group = std::wstring(L"Front|") + size;
    const ZcDbObjectId copy = copyOf(group, 9);
    ASSERT_FALSE(copy.isNull()) << size;
    EXPECT_EQ(layerOf(copy), std::wstring(size) == L"38" ? L"^38" : size);
    ExpectNear(positionOf(copy), ZcGePoint3d(5, 0, 0));
    int ending = 0;
    for (const ZcDbObjectId& id : curvesOf(group)) {
      ending += lineStart(id).isEqualTo(ZcGePoint3d(5, 0, 0)) || lineEnd(id).isEqualTo(ZcGePoint3d(5, 0, 0));
    }
    EXPECT_EQ(ending, 2) << size;  // the bottom edge is now two lines meeting at the copy
  }
  EXPECT_TRUE(copyOf(L"Front|0", 9).isNull());
  Kroja_SizePoints_Set all(L"9");
  EXPECT_EQ(all.references.length(), 3);  // the reference first inserted is gone
  EXPECT_EQ(geometry(passing[0]), passingBefore);
}

}  // namespace
