// InputTest.cpp: prompts (entity picks, keywords, distances, texts, points), the interactive rotation and
// the guards of host state.
#include <cmath>

#include "tests/module/toolkit/ToolkitFixture.h"
#include "toolkit/DistSelector.h"
#include "toolkit/HostStateGuards.h"
#include "toolkit/KWordSelector.h"
#include "toolkit/Rotation_UserSelector.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/ZWUserInput.h"
#include "toolkit/ZWVariable.h"
#include "toolkit/ZW_View.h"

namespace {

using InputTest = ToolkitFixture;

// Words are appended to those already in the selector. The default is a zero-based index, so 1
// with Alfa and Beta means Beta, and -1 means that there is no default.
void SetKeywords(KWordSelector& s, std::initializer_list<const wchar_t*> words, int defaultIndex) {
  for (const wchar_t* w : words) s.keywords.Add(w);
  s.defaultIndex = defaultIndex;
}

TEST_F(InputTest, KeywordWithADefaultTakesEnterAndShowsTheDefault) {
  KWordSelector s(L"P");
  SetKeywords(s, {L"Alfa", L"Beta"}, 1);
  // getPrompt gives the text without the default; "<Beta>:" appears only when the question is put,
  // as the transcript check shows.
  EXPECT_EQ(s.getPrompt(), CString(L"\nP[Alfa/Beta]"));
  answer({L""});
  EXPECT_EQ(s.GetKeyword(), RTNORM);
  EXPECT_EQ(s.answer, CString(L"Beta"));
  EXPECT_EQ(s.result, RTNORM);
  EXPECT_NE(transcript().find(L"P[Alfa/Beta]<Beta>:"), std::wstring::npos) << transcript();
  // An abbreviation in lower case is enough, and the answer holds the full keyword as it was
  // registered.
  answer({L"a"});
  EXPECT_EQ(s.GetKeyword(), RTNORM);
  EXPECT_EQ(s.answer, CString(L"Alfa"));
}

TEST_F(InputTest, KeywordWithoutADefaultRefusesEnterAndEscapeCancels) {
  KWordSelector s(L"P");
  SetKeywords(s, {L"Alfa", L"Beta"}, -1);
  // Two answers are queued for one call: Enter is refused because there is no default, and the
  // repeated question takes Beta.
  answer({L"", L"Beta"});
  EXPECT_EQ(s.GetKeyword(), RTNORM);
  EXPECT_EQ(s.answer, CString(L"Beta"));
  EXPECT_TRUE(input_.empty());  // the empty answer was asked again
  EXPECT_EQ(transcript().find(L"<"), std::wstring::npos);
  answer({L"^C"});
  EXPECT_EQ(s.GetKeyword(), RTCAN);
}

// Index 0 points at no keyword here, so the default must not be looked up. GetKeyword returns
// RTFAIL, but the result field stays at RTNOINPUTYET because no question was put; the two can
// differ.
TEST_F(InputTest, KeywordWithNoKeywordsFailsWithoutAsking) {
  KWordSelector s(L"P");
  s.defaultIndex = 0;
  EXPECT_EQ(s.getPrompt(), CString(L"\nP"));
  EXPECT_EQ(s.GetKeyword(), RTFAIL);
  EXPECT_EQ(s.result, RTNOINPUTYET);
  EXPECT_TRUE(transcript().empty());
}

TEST_F(InputTest, EntityOrKeywordGivesThePickOrTheTypedKeyword) {
  ZcDbObjectId l = line(0, 0, 10, 0);
  KWordSelector s(L"Edge");
  SetKeywords(s, {L"Width", L"Side"}, -1);
  CString typed;
  // The point (5, 0) lies on the line from (0, 0) to (10, 0), so this answer counts as a pick,
  // whereas "w" is read as a keyword. The return code tells the caller whether id and pickPoint or
  // the typed text is to be used.
  answer({L"5,0"});
  EXPECT_EQ(s.SelectEntityOrKeyword(typed), RTENTITYPICKED);
  EXPECT_EQ(s.id, l);
  ExpectNear(s.pickPoint, ZcGePoint3d(5, 0, 0));
  answer({L"w"});
  EXPECT_EQ(s.SelectEntityOrKeyword(typed), RTKWORD);
  EXPECT_EQ(typed, CString(L"Width"));
  EXPECT_EQ(s.answer, CString(L"Width"));

  ZWUserInput pick(L"Pick");
  answer({L"^C"});
  EXPECT_EQ(pick.SelectEntity(), RTCAN);
  EXPECT_EQ(pick.result, RTCAN);
  answer({L"#" + l.handle().text()});
  EXPECT_EQ(pick.SelectEntity(), RTENTITYPICKED);
  EXPECT_EQ(pick.id, l);
}

TEST_F(InputTest, DistanceShowsItsDefaultAndEnterTakesIt) {
  DistSelector d(L"Width");
  d.defaultDistance = 10;
  // One answer for each of the two GetDist calls: Enter takes the default of 10, then a typed
  // number overrides it.
  answer({L"", L"2.5"});
  EXPECT_EQ(d.GetDist(), RTNORM);
  EXPECT_EQ(d.distance, 10.0);
  EXPECT_EQ(d.GetDist(), RTNORM);
  EXPECT_EQ(d.distance, 2.5);
  EXPECT_NE(transcript().find(L"\nWidth:<10.000000>"), std::wstring::npos) << transcript();
  // The second call must build its prompt afresh; adding the default to a text that already has it
  // would show it twice.
  EXPECT_EQ(transcript().find(L":<10.000000>:<"), std::wstring::npos);  // asking again shows it once
  // With a base point the answer may be a point, and the distance is measured from the base: from
  // (1, 1) to (4, 5) is the root of 9 + 16, which is 5. The selector owns the base point.
  d.basePoint = std::make_unique<ZcGePoint3d>(1, 1, 0);
  answer({L"4,5"});
  EXPECT_EQ(d.GetDist(), RTNORM);
  EXPECT_DOUBLE_EQ(d.distance, 5.0);
}

TEST_F(InputTest, PointAndStringPrompts) {
  ZcGePoint3d p;
  answer({L"^C"});
  EXPECT_EQ(GetPoint(nullptr, L"Where", /*toWorld=*/true, p), RTERROR);
  // Enter gives the same RTERROR as a cancel, so a caller of GetPoint cannot tell the two apart.
  answer({L""});
  EXPECT_EQ(GetPoint(nullptr, L"Where", /*toWorld=*/true, p), RTERROR);
  const ZcGePoint3d base(1, 2, 0);
  // The @ makes the answer relative to the base point: (1, 2) plus (3, 4) is (4, 6).
  answer({L"@3,4"});
  EXPECT_EQ(GetPoint(&base, L"Where", /*toWorld=*/false, p), RTNORM);
  ExpectNear(p, ZcGePoint3d(4, 6, 0));
  EXPECT_NE(transcript().find(L"\nWhere: "), std::wstring::npos);

  CString text = L"kept";
  answer({L""});
  // Enter returns RTNONE and leaves the caller's text alone, so the variable can be loaded with a
  // default beforehand.
  EXPECT_EQ(GetString(L"Name", /*allowSpaces=*/true, text), RTNONE);
  EXPECT_EQ(text, CString(L"kept"));
  answer({L"Front piece"});
  EXPECT_EQ(GetString(L"Name", /*allowSpaces=*/true, text), RTNORM);
  EXPECT_EQ(text, CString(L"Front piece"));
}

// The angle turned is the user's answer less the direction of the reference. Without a reference,
// 90 takes the end (2, 0) to (0, 2); with one along y, 90 - 90 leaves it in place. The lengths
// 0.000009 and 0.00002 lie on either side of the limit below which a reference is ignored.
TEST_F(InputTest, RotationByTheUsersAngleWithOrWithoutAReference) {
  struct Case {
    const char* what;
    ZcGeVector3d reference;
    ZcGePoint3d end;  // of the line (1, 0)-(2, 0) after the user answers 90 about the origin
  } cases[] = {
      {"no reference", ZcGeVector3d(0, 0, 0), ZcGePoint3d(0, 2, 0)},
      {"too short to count", ZcGeVector3d(0, 0.000009, 0), ZcGePoint3d(0, 2, 0)},
      {"reference along y", ZcGeVector3d(0, 0.00002, 0), ZcGePoint3d(2, 0, 0)},  // 90 - 90
  };
  for (const Case& c : cases) {
    ZcDbObjectId l = line(1, 0, 2, 0);
    SetIntVar(L"PICKSTYLE", 1);
    Rotation_UserSelector rotation(ZcDbObjectIdArray{l}, ZcGePoint3d(0, 0, 0), c.reference);
    answer({L"90"});
    EXPECT_EQ(rotation.Execute(), 0) << c.what;
    ExpectNear(lineEnd(l), c.end, 1e-6);
    EXPECT_EQ(GetIntVar(L"PICKSTYLE"), 1) << c.what;
    EXPECT_TRUE(input_.empty()) << c.what;
  }
  // Braces are needed here: with parentheses, and arguments that are all empty temporaries, the
  // line would declare a function.
  Rotation_UserSelector none{ZcDbObjectIdArray(), ZcGePoint3d(), ZcGeVector3d()};
  EXPECT_EQ(none.Execute(), ToolkitStatus::kNoEntities);
  Rotation_UserSelector cancelled(ZcDbObjectIdArray{line(0, 0, 1, 0)}, ZcGePoint3d(), ZcGeVector3d());
  answer({L"^C"});
  EXPECT_EQ(cancelled.Execute(), ToolkitStatus::kRotateFailed);
}

TEST_F(InputTest, GuardsGiveBackWhatTheyFound) {
  SetIntVar(L"PICKSTYLE", 3);
  SetIntVar(L"OSMODE", 33);
  ZW_View().setRenderMode(ZcGsView::kHiddenLine);
  {
    PickStyle pick(/*value=*/0);
    OSNAP snap(/*value=*/0);
    Shademode shade;
    // The mode is changed after the Shademode guard is made, since the guard has to find the
    // hidden-line mode in order to give it back.
    SetViewMode(ZcGsView::kFlatShaded);
    EXPECT_EQ(GetIntVar(L"PICKSTYLE"), 0);
    EXPECT_EQ(GetIntVar(L"OSMODE"), 0);
    EXPECT_EQ(ZW_View().renderMode(), ZcGsView::kFlatShaded);
    snap.Restore();
    EXPECT_EQ(GetIntVar(L"OSMODE"), 33);
    // After the early Restore the variable is changed once more. The guard must still put 33 back
    // at the end of the block, so Restore does not retire it.
    snap.Set(0);
  }
  EXPECT_EQ(GetIntVar(L"PICKSTYLE"), 3);
  EXPECT_EQ(GetIntVar(L"OSMODE"), 33);
  EXPECT_EQ(ZW_View().renderMode(), ZcGsView::kHiddenLine);
}

}  // namespace
