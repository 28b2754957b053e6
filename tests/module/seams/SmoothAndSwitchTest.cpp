// SmoothAndSwitchTest.cpp: a spline smoothed at a picked place (the nearest control point and its knot go,
// one undo gives the spline back exactly), its refusals, and the group-selection and shading switches.
#include "construction/SmoothSpline_cmd.h"
#include "construction/SwitchPicksStyle.h"
#include "construction/SwitchShade_Cmd.h"
#include "host/db/ZcDbEntityNames.h"
#include "tests/module/seams/SeamsFixture.h"
#include "toolkit/ZWVariable.h"
#include "toolkit/ZW_View.h"

namespace {

class SmoothAndSwitchTest : public SeamsFixture {
 protected:
  void SetUp() override {
    SeamsFixture::SetUp();
    spline_ = controlSpline({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}, {30, 10, 0}, {40, 0, 0}, {50, 10, 0}});
  }
  static std::vector<double> controlsAndKnots(std::initializer_list<ZcGePoint3d> points,
                                              std::initializer_list<double> knots) {
    std::vector<double> out;
    for (const ZcGePoint3d& p : points) out.insert(out.end(), {p.x, p.y, p.z});
    out.insert(out.end(), knots);
    return out;
  }
  void selectFirst(const ZcDbObjectId& id) {
    ads_name entity, set;
    ASSERT_EQ(zcdbGetAdsName(entity, id), Zcad::eOk);
    ASSERT_EQ(zcedSSAdd(entity, nullptr, set), RTNORM);
    zcedSSSetFirst(set, nullptr);
    zcedSSFree(set);
  }
  ZcDbObjectId spline_;
};

// Picked at its start and smoothed exactly between the 2nd and 3rd control points: the 2nd goes with the
// knot past the clamped start; smoothed near the 5th (already selected): that point goes with knot 4.
// Each undo gives the spline back exactly.
TEST_F(SmoothAndSwitchTest, NearestControlPointAndItsKnotGoAndUndoGivesTheSplineBack) {
  const auto before = geometry(spline_);
  run<SmoothSpline_cmd>({L"0,0", L"15,5"});
  EXPECT_EQ(geometry(spline_), controlsAndKnots({{0, 0, 0}, {20, 0, 0}, {30, 10, 0}, {40, 0, 0}, {50, 10, 0}},
                                                {0, 0, 0, 0, 1, 3, 3, 3, 3}))
      << transcript();
  undo();
  EXPECT_EQ(geometry(spline_), before);

  selectFirst(spline_);
  run<SmoothSpline_cmd>({L"41,1"});
  EXPECT_EQ(geometry(spline_), controlsAndKnots({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}, {30, 10, 0}, {50, 10, 0}},
                                                {0, 0, 0, 0, 2, 3, 3, 3, 3}))
      << transcript();
  undo();
  EXPECT_EQ(geometry(spline_), before);
}

// A pick on nothing or on a line, and Escape at either prompt, leave the drawing as it was; the two wrong
// picks say why.
TEST_F(SmoothAndSwitchTest, RefusedPicksAndEscapeLeaveTheDrawingAsItWas) {
  line(0, -20, 50, -20);
  const struct {
    const char* name;
    std::initializer_list<std::wstring> input;
    const wchar_t* line;
  } cases[] = {
      {"pick on nothing", {L"200,200"}, L"Nothing lies under the pick box."},
      {"pick on a line", {L"10,-20"}, L"The picked entity is not a spline: nothing was smoothed."},
      {"escape at the spline", {L"^C"}, nullptr},
      {"escape at the place", {L"0,0", L"^C"}, nullptr},
  };
  for (const auto& c : cases) {
    const auto before = drawing();
    output_.clear();
    answer(c.input);
    SmoothSpline_cmd().Execute();
    EXPECT_EQ(drawing(), before) << c.name;
    if (c.line) {
      EXPECT_NE(transcript().find(c.line), std::wstring::npos) << c.name << transcript();
    }
    EXPECT_TRUE(input_.empty()) << c.name;
    std::wstring rest;
    while (!input_.empty()) input_.readLine(L"", rest);
  }
}

TEST_F(SmoothAndSwitchTest, SmoothingSomethingElseAnswersItsStatus) {
  SmoothSpline_cmd command;
  EXPECT_EQ(command.Smooth(), SmoothSpline_cmd::kInvalidId);
  command.spline = line(0, 0, 1, 1);
  EXPECT_EQ(command.Smooth(), SmoothSpline_cmd::kNotSpline);
}

// Group selection: any value but 0 goes off, 0 goes on, and the state line says which.
TEST_F(SmoothAndSwitchTest, GroupSelectionSwitchesAndSaysTheNewState) {
  const struct {
    short from, to;
    const wchar_t* line;
  } cases[] = {{0, 1, L"Group selection: on"}, {1, 0, L"Group selection: off"},
               {2, 0, L"Group selection: off"}, {3, 0, L"Group selection: off"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(SetIntVar(L"PICKSTYLE", c.from));
    output_.clear();
    SwitchPicksStyle().Execute();
    EXPECT_EQ(GetIntVar(L"PICKSTYLE"), c.to) << c.from;
    EXPECT_EQ(transcript(), std::wstring(L"\n") + c.line) << c.from;
  }
  ASSERT_TRUE(SetIntVar(L"PICKSTYLE", 1));
  SwitchPicksStyle().Execute();
  SwitchPicksStyle().Execute();
  EXPECT_EQ(GetIntVar(L"PICKSTYLE"), 1);
}

// Shading: the edge-only modes 0, 2 and 8 go to 5; 5 and any other mode go to 0.
TEST_F(SmoothAndSwitchTest, SolidSwitchesBetweenShadedAndWireframe) {
  ASSERT_TRUE(ZW_View().isValid());
  const struct {
    int from, to;
  } cases[] = {{0, 5}, {2, 5}, {8, 5}, {5, 0}, {3, 0}, {6, 0}};
  for (const auto& c : cases) {
    SetViewMode(c.from);
    SwitchShade_Cmd().Execute();
    EXPECT_EQ(ZW_View().renderMode(), c.to) << c.from;
  }
  SetViewMode(5);
  SwitchShade_Cmd().Execute();
  SwitchShade_Cmd().Execute();
  EXPECT_EQ(ZW_View().renderMode(), 5);
}

}  // namespace
