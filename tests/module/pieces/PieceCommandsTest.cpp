// PieceCommandsTest.cpp: "Kroja:Form", "Kroja:FormBoundary" and "Kroja:AddToForm" run with scripted answers.
#include "construction/Add_To_Form_cmd.h"
#include "construction/Kroja_Form_Cmd.h"
#include "construction/Kroja_Part.h"
#include "construction/Kroja_QuickForm_Cmd.h"
#include "host/db/ZcDbCurve.h"
#include "tests/module/pieces/PiecesFixture.h"
#include "toolkit/UI_Group.h"
#include "toolkit/ZWVariable.h"
#include "toolkit/ZW_View.h"

namespace {

// Runs the piece commands with scripted answers and checks the groups, records and entities they
// leave in the drawing. Answers are queued in the order of the command's questions before
// Execute() is called, so a changed order of questions breaks the scripts. A piece shows up as
// groups named by piece, bar and size, with "Front|0" as the base group, and as a record read
// through Kroja_Part_Drawer. Grade points are group members beside the curves, which is why the
// tests count them apart.
class PieceCommandsTest : public PiecesFixture {
 protected:
  // Four separate lines that meet at their ends, so a piece made from them has eight members: four
  // lines and four grade points.
  void square(double x, double y, double side = 10) {
    line(x, y, x + side, y);
    line(x + side, y, x + side, y + side);
    line(x + side, y + side, x, y + side);
    line(x, y + side, x, y);
  }
  // The length is the distance along the curve at its end parameter; an id that does not open as a
  // curve counts as 0.
  static double curveLength(const ZcDbObjectId& id) {
    ZcDbCurve* c = nullptr;
    if (zcdbOpenObject(c, id, ZcDb::kForRead) != Zcad::eOk) return 0;
    double end = 0, d = 0;
    c->getEndParam(end);
    c->getDistAtParam(end, d);
    c->close();
    return d;
  }
};

TEST_F(PieceCommandsTest, FormTakesTheModeFromTwoKeywordQuestions) {
  // Single gives mode 0. Pair leads to a second question, where LeftRight gives 1 and TopBottom 2.
  // An empty answer takes the default, Single.
  const struct {
    std::vector<std::wstring> modeAnswers;
    int mode;
  } cases[] = {{{L"Single"}, 0}, {{L"Pair", L"TopBottom"}, 2}, {{L"Pair", L"LeftRight"}, 1}, {{L""}, 0}};
  int n = 0;
  for (const auto& c : cases) {
    // The squares are 10 wide and start 30 apart, so each window takes in just its own: for the
    // third, x is 60 and the window runs from 59 to 71.
    const double x = 30.0 * n;
    square(x, 0);
    const std::wstring name = L"Piece " + std::to_wstring(n++);
    // The window, an empty answer that ends the selection, then the name; the mode answers have to
    // follow these.
    answer({L"W " + std::to_wstring(x - 1) + L",-1 " + std::to_wstring(x + 11) + L",11", L"", name});
    for (const auto& a : c.modeAnswers) answer({a});
    Kroja_Form_Cmd().Execute();
    EXPECT_EQ(Kroja_Part_Drawer(name.c_str()).mode, c.mode) << name;
    EXPECT_EQ(gradePoints(members(name + L"|0")).length(), 4) << name;
  }
  EXPECT_NE(transcript().find(L"Single piece or pair? [Single/Pair]<Single>:"), std::wstring::npos) << transcript();
}

TEST_F(PieceCommandsTest, EscapeAtEitherModeQuestionLeavesTheDrawingAsItWas) {
  square(0, 0);
  // Counting all objects also shows a leftover that belongs to no group, such as a stray grade
  // point.
  const int before = db()->numberOfObjects();
  for (const std::vector<std::wstring>& modeAnswers :
       {std::vector<std::wstring>{L"^C"}, std::vector<std::wstring>{L"Pair", L"^C"}}) {
    answer({L"W -1,-1 11,11", L"", L"Front"});
    for (const auto& a : modeAnswers) answer({a});
    Kroja_Form_Cmd().Execute();
    EXPECT_EQ(db()->numberOfObjects(), before);
    EXPECT_TRUE(groupNames().empty());
    EXPECT_FALSE(Kroja_Part_Drawer(L"Front").Load());
  }
}

TEST_F(PieceCommandsTest, FormWithoutCurvesEndsWithoutQuestions) {
  circle(0, 0, 5);
  text(1, 1);
  // The window holds a circle and a text; neither serves as an outline, so the command has to end
  // before it asks for the name.
  answer({L"W -10,-10 10,10", L""});
  Kroja_Form_Cmd().Execute();
  EXPECT_TRUE(groupNames().empty());
  EXPECT_EQ(transcript().find(L"Name of the piece"), std::wstring::npos) << transcript();
}

// Each refused name says why and ends the command before any question or change; the answers that
// would have followed are not taken for the piece.
TEST_F(PieceCommandsTest, FormRefusesANameInUseEmptyBlankOrWithTheSeparator) {
  square(0, 0);
  // The first piece is a pair of mode 2 on purpose: had a refused run written its record anew as a
  // single piece, the check at the end would find 0.
  answer({L"W -1,-1 11,11", L"", L"Front", L"Pair", L"TopBottom"});
  Kroja_Form_Cmd().Execute();
  const int before = db()->numberOfObjects();
  const struct {
    const wchar_t* name;
    const wchar_t* said;
  } cases[] = {{L"Front", L"Name in use: Front."},
               {L"", L"Empty name."},
               {L"   ", L"Empty name."},
               {L"Front|40", L"Name with a bar: Front|40."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(zcwinToUtf8(c.name));
    const size_t from = transcript().size();
    answer({L"W -1,-1 11,11", L"", c.name});
    Kroja_Form_Cmd().Execute();
    const std::wstring said = transcript().substr(from);
    EXPECT_NE(said.find(c.said), std::wstring::npos) << zcwinToUtf8(said);
    EXPECT_EQ(said.find(L"Single piece or pair?"), std::wstring::npos) << zcwinToUtf8(said);
    EXPECT_EQ(said.find(L"es:"), std::wstring::npos) << zcwinToUtf8(said);
    EXPECT_EQ(db()->numberOfObjects(), before);
  }
  EXPECT_EQ(Kroja_Part_Drawer(L"Front").mode, 2);  // the first piece's record is untouched
  EXPECT_EQ(groupNames(), std::vector<std::wstring>{L"Front|0"});
}

// A size group of the name left in the drawing (without its piece) is kept, and the piece says it could not
// make its groups.
TEST_F(PieceCommandsTest, FormKeepsAGroupAlreadyUnderASizeGroupsName) {
  // This layer gives the drawing a size 40, so the command will want a group "Front|40" and meet
  // the one made here.
  addLayer(L"40");
  const ZcDbObjectId kept = line(50, 50, 60, 60);
  UI_Group left;
  ASSERT_TRUE(left.Create(L"Front|40"));
  ASSERT_TRUE(left.AppendOne(kept));
  square(0, 0);
  answer({L"W -1,-1 11,11", L"", L"Front", L"Single"});
  Kroja_Form_Cmd().Execute();
  EXPECT_NE(transcript().find(L"Groups not made."), std::wstring::npos) << transcript();
  // One member means that nothing of the new piece was put into the old group either.
  const ZcDbObjectIdArray still = members(L"Front|40");
  ASSERT_EQ(still.length(), 1);
  EXPECT_EQ(still[0], kept);
}

TEST_F(PieceCommandsTest, BoundaryPicksInAdjacentAreasMakeOneUnitedPiece) {
  // Two areas side by side sharing their middle edge, drawn as five separate lines.
  line(0, 0, 20, 0);
  line(20, 0, 20, 10);
  line(20, 10, 0, 10);
  line(0, 10, 0, 0);
  // Splits the 20 by 10 rectangle at x = 10; the long sides stay single lines that border both
  // areas.
  line(10, 0, 10, 10);
  // Both settings are compared after the command, so whatever it changes for the picking it has to
  // put back.
  SetIntVar(L"OSMODE", 37);
  ZW_View().setRenderMode(2);
  // One pick in each area, an empty answer that ends the picking, then the name and the mode.
  answer({L"5,5", L"15,5", L"", L"Skirt", L"Single"});
  Kroja_QuickForm_Cmd().Execute();
  EXPECT_EQ(GetIntVar(L"OSMODE"), 37);
  EXPECT_EQ(ZW_View().renderMode(), 2);

  EXPECT_EQ(groupNames(), std::vector<std::wstring>{L"Skirt|0"});
  const ZcDbObjectIdArray base = members(L"Skirt|0");
  const ZcDbObjectIdArray points = gradePoints(base);
  double perimeter = 0;
  // Grade points have no length and are left out. The outline measures 2 * (20 + 10) = 60; a
  // middle edge left in the piece would make it at least 70.
  for (const ZcDbObjectId& id : base) perimeter += points.contains(id) ? 0 : curveLength(id);
  EXPECT_NEAR(perimeter, 60, 1e-6);  // the shared edge is gone
  EXPECT_EQ(base.length() - points.length(), 4);  // the outline's four sides (the halves of each long side joined)
  EXPECT_EQ(points.length(), 4);
}

// Curves on a layer that is off or frozen bound nothing: the pick in the left half finds the whole outline.
TEST_F(PieceCommandsTest, BoundaryLooksThroughCurvesOnHiddenLayers) {
  for (const bool frozen : {false, true}) {
    SCOPED_TRACE(frozen ? "frozen" : "off");
    // The second round lies 50 higher, clear of the outline and the piece of the first.
    const double y = frozen ? 50 : 0;
    line(0, y, 20, y);
    line(20, y, 20, y + 10);
    line(20, y + 10, 0, y + 10);
    line(0, y + 10, 0, y);
    const std::wstring layerName = frozen ? L"Frozen" : L"Off";
    const ZcDbObjectId layer = db()->getOrCreateLayer(layerName.c_str());
    ZcDbEntity* wall = nullptr;
    // Were this wall seen, the pick at x = 5 would find a 10 by 10 area with a perimeter of 40
    // instead of 60.
    ASSERT_EQ(zcdbOpenObject(wall, line(10, y, 10, y + 10), ZcDb::kForWrite), Zcad::eOk);
    wall->setLayer(layer);
    wall->close();
    ZcDbLayerTableRecord* record = nullptr;
    ASSERT_EQ(zcdbOpenObject(record, layer, ZcDb::kForWrite), Zcad::eOk);
    if (frozen) record->setIsFrozen(true);
    else record->setIsOff(true);
    record->close();

    const std::wstring name = L"Piece " + layerName;
    answer({L"5," + std::to_wstring(y + 5), L"", name, L"Single"});
    Kroja_QuickForm_Cmd().Execute();
    const ZcDbObjectIdArray base = members(name + L"|0");
    const ZcDbObjectIdArray points = gradePoints(base);
    double perimeter = 0;
    for (const ZcDbObjectId& id : base) perimeter += points.contains(id) ? 0 : curveLength(id);
    EXPECT_NEAR(perimeter, 60, 1e-6);
    EXPECT_EQ(points.length(), 4);
  }
}

TEST_F(PieceCommandsTest, BoundaryRestoresSettingsAfterEscapeAndOutsideAnyArea) {
  square(0, 0);
  SetIntVar(L"OSMODE", 5);
  ZW_View().setRenderMode(1);
  {
    Kroja_QuickForm_Cmd kept;  // as the command set keeps one for its names: nothing changes
    EXPECT_EQ(GetIntVar(L"OSMODE"), 5);
    EXPECT_EQ(ZW_View().renderMode(), 1);
  }
  // Two ways out are tried: an escape at the first pick, then a pick at (50, 50), far from the
  // square. Neither may leave a setting changed or a group behind.
  answer({L"^C"});
  Kroja_QuickForm_Cmd().Execute();
  answer({L"50,50", L"ok"});
  Kroja_QuickForm_Cmd().Execute();
  EXPECT_NE(transcript().find(L"No closed area was found around the picked point."), std::wstring::npos)
      << transcript();
  EXPECT_EQ(GetIntVar(L"OSMODE"), 5);
  EXPECT_EQ(ZW_View().renderMode(), 1);
  EXPECT_TRUE(groupNames().empty());
}

TEST_F(PieceCommandsTest, AddToFormReachesEverySizeOrOnlyThePickedGroup) {
  addLayer(L"40");
  square(0, 0);
  answer({L"W -1,-1 11,11", L"", L"Front", L"Single"});
  Kroja_Form_Cmd().Execute();
  ASSERT_EQ(members(L"Front|40").length(), 8);

  const ZcDbObjectId grain = line(5, 2, 5, 8);
  // The scope is left at its default: although the target is in the base group, both groups grow
  // from 8 to 9, and the new copy, last at index 8, lies on its size's layer.
  Add_To_Form_cmd all;
  all.entity = grain;
  all.target = members(L"Front|0")[0];
  ASSERT_EQ(all.Add(), 0);
  EXPECT_EQ(members(L"Front|0").length(), 9);
  EXPECT_EQ(members(L"Front|40").length(), 9);
  EXPECT_EQ(layerOf(members(L"Front|40")[8]), L"40");

  // The scope keyword, then the two picks; the target pick finds one of the two copies lying there.
  const ZcDbObjectId notch = line(0.2, 5, 1, 5);
  answer({L"Group", L"0.6,5", L"10,7"});
  Add_To_Form_cmd one;
  one.Execute();
  EXPECT_EQ(one.scope, Add_To_Form_cmd::kPickedGroup);
  EXPECT_EQ(one.entity, notch);
  // One group grows to 10 and the other stays at 9. Only the sum is checked, because the pick may
  // have met the copy of either group.
  EXPECT_EQ(members(L"Front|0").length() + members(L"Front|40").length(), 19) << transcript();

  const int before = members(L"Front|0").length();
  // With a count of 0 in the piece's record, Add has to answer 374 and leave the group as it is.
  Kroja_Part_Drawer(L"Front").SetCount(0);
  Add_To_Form_cmd none;
  none.entity = line(3, 3, 4, 4);
  none.target = members(L"Front|0")[0];
  EXPECT_EQ(none.Add(), 374);
  EXPECT_EQ(members(L"Front|0").length(), before);
}

}  // namespace
