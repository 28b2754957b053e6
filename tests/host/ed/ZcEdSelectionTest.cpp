// ZcEdSelectionTest.cpp: selection modes and filters on a small drawing, picks, group picking, the
// pick-first set, and the spatial index against a plain scan.
#include <random>
#include <set>

#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbDictionary.h"
#include "host/db/ZcDbGroup.h"
#include "host/ed/ZcEdEntityIndex.h"
#include "host/ed/ZcEdSpatialIndex.h"
#include "host/ed/ZcEdWcMatch.h"
#include "host/win/CString.h"
#include "tests/host/ed/DrawingFixture.h"

namespace {

using SelectionTest = DrawingFixture;

// A filter of (code, text) items. Built by hand: the list builder does not take -4 as a text code.
resbuf* filter(std::initializer_list<std::pair<short, const wchar_t*>> items) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const auto& [code, text] : items) {
    *tail = zcutNewRb(code);
    (*tail)->resval.rstring = zcutNewString(text);
    tail = &(*tail)->rbnext;
  }
  return head;
}

void releaseFilter(resbuf* rb) {
  for (resbuf* r = rb; r; r = r->rbnext)
    if (r->restype == -4) {  // texts under -4 are not released by zcutRelRb
      delete[] r->resval.rstring;
      r->resval.rstring = nullptr;
    }
  zcutRelRb(rb);
}

// A group "P|0" of two members, added to the drawing's group dictionary (null when that fails).
ZcDbObjectId pieceGroup(ZcDbDatabase* db, const ZcDbObjectId& first, const ZcDbObjectId& second) {
  ZcDbDictionary* groups = nullptr;
  if (db->getGroupDictionary(groups, ZcDb::kForWrite) != Zcad::eOk) return {};
  auto* group = new ZcDbGroup(L"piece");
  ZcDbObjectId id;
  if (groups->setAt(L"P|0", group, id) == Zcad::eOk) {
    group->append(first);
    group->append(second);
    group->close();
  } else {
    delete group;
  }
  groups->close();
  return id;
}

// Three lines: `inside` lies in the window (0,0)-(10,10), `across` crosses its edge, `away` is far off;
// `diagonal` has a box that meets the window while the line itself passes by it.
struct Scene {
  ZcDbObjectId inside, across, away, diagonal;
};

Scene makeScene(DrawingFixture& f) {
  return {f.line(2, 2, 8, 8, L"Cut"), f.line(5, 5, 20, 5, L"Base"), f.line(100, 100, 110, 100, L"Cut'"),
          f.line(12, 9, 19, -12, L"Base")};
}

TEST_F(SelectionTest, WindowCrossingAllAndLast) {
  Scene s = makeScene(*this);
  ads_name ss;
  const ads_point a = {0, 0, 0}, b = {10, 10, 0};
  ASSERT_EQ(zcedSSGet(L"C", a, b, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss), (std::vector<ZcDbObjectId>{s.inside, s.across}));  // not the diagonal
  ASSERT_EQ(zcedSSGet(L"W", b, a, nullptr, ss), RTNORM);  // corners in any order
  EXPECT_EQ(members(ss), (std::vector<ZcDbObjectId>{s.inside}));
  ASSERT_EQ(zcedSSGet(L"X", nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss).size(), 4u);
  ASSERT_EQ(zcedSSGet(L"L", nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss), (std::vector<ZcDbObjectId>{s.diagonal}));
  const ads_point far1 = {500, 500, 0}, far2 = {600, 600, 0};
  EXPECT_EQ(zcedSSGet(L"C", far1, far2, nullptr, ss), RTERROR);  // nothing there
  EXPECT_EQ(zcedSSGet(L"C", a, nullptr, nullptr, ss), RTERROR);  // a corner missing
  EXPECT_EQ(zcedSSGet(L"Q", nullptr, nullptr, nullptr, ss), RTERROR);
  ASSERT_EQ(zcdbSetTransient(s.inside, true), Zcad::eOk);  // shown, never selected
  ASSERT_EQ(zcdbSetTransient(s.inside, true), Zcad::eOk);  // twice: still one transient entity
  ASSERT_EQ(zcedSSGet(L"C", a, b, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss), (std::vector<ZcDbObjectId>{s.across}));
  EXPECT_EQ(zcedSSGet(L"W", a, b, nullptr, ss), RTERROR);
  ASSERT_EQ(zcdbSetTransient(s.away, true), Zcad::eOk);
  ASSERT_EQ(zcdbSetTransient(s.inside, false), Zcad::eOk);  // kept as drawn: selected again
  ASSERT_EQ(zcdbSetTransient(s.diagonal, false), Zcad::eOk);  // never was transient
  const ads_point wide1 = {-10, -20, 0}, wide2 = {200, 200, 0};
  ASSERT_EQ(zcedSSGet(L"W", wide1, wide2, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss), (std::vector<ZcDbObjectId>{s.inside, s.across, s.diagonal}));
  ASSERT_EQ(zcedSSGet(L"X", nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss), (std::vector<ZcDbObjectId>{s.inside, s.across, s.diagonal}));
}

TEST_F(SelectionTest, FiltersWithWildcardsAndLogic) {
  Scene s = makeScene(*this);
  struct Case {
    const char* what;
    resbuf* filter;
    std::vector<ZcDbObjectId> expected;
  } cases[] = {
      {"layer", filter({{8, L"Cut"}}), {s.inside}},
      {"layer wildcard", filter({{8, L"Cut*"}}), {s.inside, s.away}},
      {"escaped quote", filter({{8, L"*`'"}}), {s.away}},
      {"type list", filter({{0, L"CIRCLE,*LINE"}}), {s.inside, s.across, s.away, s.diagonal}},
      {"or", filter({{-4, L"<OR"}, {8, L"Cut"}, {8, L"Cut'"}, {-4, L"OR>"}}), {s.inside, s.away}},
      {"not", filter({{-4, L"<NOT"}, {8, L"Base"}, {-4, L"NOT>"}}), {s.inside, s.away}},
      {"and", filter({{-4, L"<AND"}, {0, L"LINE"}, {8, L"Base"}, {-4, L"AND>"}}), {s.across, s.diagonal}},
      {"or of types", filter({{-4, L"<OR"}, {0, L"CIRCLE"}, {0, L"LINE"}, {-4, L"OR>"}, {8, L"Cut"}}), {s.inside}},
      {"no match", filter({{0, L"SPLINE"}}), {}},
  };
  for (auto& c : cases) {
    ads_name ss;
    int rc = zcedSSGet(L"X", nullptr, nullptr, c.filter, ss);
    releaseFilter(c.filter);
    if (c.expected.empty()) {
      EXPECT_EQ(rc, RTERROR) << c.what;
      continue;
    }
    ASSERT_EQ(rc, RTNORM) << c.what;
    EXPECT_EQ(members(ss), c.expected) << c.what;
  }
  resbuf* unbalanced = filter({{-4, L"<OR"}, {8, L"Cut"}});
  ads_name ss;
  EXPECT_EQ(zcedSSGet(L"X", nullptr, nullptr, unbalanced, ss), RTERROR);
  releaseFilter(unbalanced);
}

TEST(WcMatch, Patterns) {
  struct Case {
    const wchar_t *text, *pattern;
    bool match;
  } cases[] = {{L"LWPOLYLINE", L"*POLYLINE", true}, {L"line", L"LINE", true},   {L"A12", L"A##", true},
               {L"A1B", L"A##", false},              {L"x", L"~x", false},         {L"y", L"~x", true},
               {L"B", L"[A-C]", true},               {L"D", L"[~A-C]", true},     {L"a,b", L"a`,b", true},
               {L"S-1", L"@.#", true},               {L"", L"*", true},            {L"abc", L"a?c,zzz", true}};
  for (const auto& c : cases) EXPECT_EQ(zcedWcMatch(c.text, c.pattern), c.match) << c.text << L" ~ " << c.pattern;
}

TEST_F(SelectionTest, InteractiveSelectionAndPickPoints) {
  Scene s = makeScene(*this);
  answer({L"W 0,0 10,10", L"#" + handleOf(s.away).substr(1), L"nonsense", L"20,5", L""});
  ads_name ss;
  ASSERT_EQ(zcedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTNORM);
  int32_t n = 0;
  zcedSSLength(ss, &n);
  ASSERT_EQ(n, 3);
  resbuf* desc = nullptr;
  ASSERT_EQ(zcedSSNameX(&desc, ss, 2), RTNORM);  // picked at 20,5 on `across`
  const resbuf* point = desc;
  while (point && point->restype != RT3DPOINT) point = point->rbnext;
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->resval.rpoint[0], 20);
  zcutRelRb(desc);
  EXPECT_EQ(members(ss), (std::vector<ZcDbObjectId>{s.inside, s.away, s.across}));
  EXPECT_NE(transcript().find(L"*Invalid selection*"), std::wstring::npos);

  answer({L"^C"});
  EXPECT_EQ(zcedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTCAN);
  answer({L"200,200", L"300,300"});  // a pick on nothing opens a window: empty
  EXPECT_EQ(zcedSSGet(L":S", nullptr, nullptr, nullptr, ss), RTCAN);  // the input ran out meanwhile
}

// "R" turns the prompt to removing and "A" back; an answer ending in "R" takes out only what it finds.
// Members keep their order and how they came; the counts say what went.
TEST_F(SelectionTest, RemoveObjectsTakesMembersOut) {
  Scene s = makeScene(*this);
  line(3, 3, 4, 4, L"Cut");  // inside the removing window too
  answer({L"C 0,0 30,10", L"R", L"W 2,2 9,9", L"A", L"#" + handleOf(s.away).substr(1), L"20,5 R", L"nonsense R",
          L""});
  ads_name ss;
  ASSERT_EQ(zcedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss), (std::vector<ZcDbObjectId>{s.diagonal, s.away}));
  const std::wstring said = transcript();
  EXPECT_NE(said.find(L"Remove objects: "), std::wstring::npos) << zcwinToUtf8(said);
  EXPECT_NE(said.find(L"4 found, 4 total"), std::wstring::npos) << zcwinToUtf8(said);
  EXPECT_NE(said.find(L"2 found, 2 removed, 2 total"), std::wstring::npos) << zcwinToUtf8(said);
  EXPECT_NE(said.find(L"1 found, 1 removed, 2 total"), std::wstring::npos) << zcwinToUtf8(said);
  EXPECT_NE(said.find(L"*Invalid selection*"), std::wstring::npos);
}

// The count after an answer at "Select objects:" goes with the answer: the user's and an echoed program's
// answer get it, a program's unechoed answer (a module's command list) gets none.
// How each member came (the first item of its description) stays with it while others are added and taken out.
TEST_F(SelectionTest, MembersKeepHowTheyCame) {
  Scene s = makeScene(*this);
  answer({L"W 0,0 10,10", L"#" + handleOf(s.away).substr(1), L"20,5", L""});
  ads_name ss;
  ASSERT_EQ(zcedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTNORM);
  auto methods = [&ss] {
    std::vector<short> out;
    int32_t n = 0;
    zcedSSLength(ss, &n);
    for (int32_t i = 0; i < n; ++i) {
      resbuf* desc = nullptr;
      if (zcedSSNameX(&desc, ss, i) != RTNORM) return std::vector<short>{-1};
      out.push_back(desc->rbnext->resval.rint);
      zcutRelRb(desc);
    }
    return out;
  };
  EXPECT_EQ(methods(), (std::vector<short>{kSelWindow, kSelPick, kSelPick}));
  ads_name name, same;
  ASSERT_EQ(zcdbGetAdsName(name, s.diagonal), Zcad::eOk);
  ASSERT_EQ(zcedSSAdd(name, ss, same), RTNORM);
  EXPECT_EQ(methods(), (std::vector<short>{kSelWindow, kSelPick, kSelPick, kSelNonSpecific}));
  const struct {
    ZcDbObjectId gone;
    std::vector<short> left;
  } deletes[] = {{s.away, {kSelWindow, kSelPick, kSelNonSpecific}},
                 {s.inside, {kSelPick, kSelNonSpecific}},
                 {s.diagonal, {kSelPick}}};
  for (const auto& d : deletes) {
    ASSERT_EQ(zcdbGetAdsName(name, d.gone), Zcad::eOk);
    ASSERT_EQ(zcedSSDel(name, ss), RTNORM);
    EXPECT_EQ(methods(), d.left);
  }
  EXPECT_EQ(members(ss), (std::vector<ZcDbObjectId>{s.across}));
}

TEST_F(SelectionTest, FoundCountsFollowTheAnswersEcho) {
  Scene s = makeScene(*this);
  ads_name inside;
  zcdbGetAdsName(inside, s.inside);
  const auto move = [&] {
    output_.clear();
    return zcedCommand(RTSTR, L"_MOVE", RTENAME, inside, RTSTR, L"", RTSTR, L"_D", RTSTR, L"1,0", 0);
  };
  zcedSetVarValue(L"CMDECHO", short{0});
  ASSERT_EQ(move(), RTNORM);
  EXPECT_EQ(transcript(), L"");
  zcedSetVarValue(L"CMDECHO", short{1});
  ASSERT_EQ(move(), RTNORM);
  EXPECT_NE(transcript().find(L"1 found, 1 total"), std::wstring::npos) << zcwinToUtf8(transcript());
  // Quiet, but the selection handed to the user at a pause: the user's picks are counted.
  zcedSetVarValue(L"CMDECHO", short{0});
  output_.clear();
  answer({L"#" + handleOf(s.away).substr(1)});
  ASSERT_EQ(zcedCommand(RTSTR, L"_MOVE", RTSTR, L"\\", RTSTR, L"", RTSTR, L"_D", RTSTR, L"1,0", 0), RTNORM);
  EXPECT_NE(transcript().find(L"1 found, 1 total"), std::wstring::npos) << zcwinToUtf8(transcript());
  zcedSetVarValue(L"CMDECHO", short{1});
  EXPECT_DOUBLE_EQ(startOf(s.inside).x, 4);
  EXPECT_DOUBLE_EQ(startOf(s.away).x, 101);
}

TEST_F(SelectionTest, EntSelPicksNearestOrKeyword) {
  Scene s = makeScene(*this);
  ads_name name;
  ads_point p;
  answer({L"5.2,5.1", L"50,50", L"x", L""});
  ASSERT_EQ(zcedEntSel(nullptr, name, p), RTNORM);
  ZcDbObjectId id;
  zcdbGetObjectId(id, name);
  EXPECT_EQ(id, s.inside);  // 0.07 from `inside`, 0.1 from `across`
  EXPECT_EQ(zcedEntSel(nullptr, name, p), RTERROR);  // nothing under the pick box
  zcedInitGet(0, L"eXit");
  EXPECT_EQ(zcedEntSel(nullptr, name, p), RTKWORD);
  EXPECT_EQ(zcedEntSel(nullptr, name, p), RTNONE);
}

// "P" selects the members of the last set made as it was made: while that set lives on unchanged, after it was
// changed in place, and after it was freed; erased members stay out.
TEST_F(SelectionTest, PreviousIsTheLastSetAsMade) {
  Scene s = makeScene(*this);
  const ads_point a = {0, 0, 0}, b = {10, 10, 0};
  ads_name ss, again, same, ent;
  ASSERT_EQ(zcedSSGet(L"C", a, b, nullptr, ss), RTNORM);
  ASSERT_EQ(zcedSSGet(L"P", nullptr, nullptr, nullptr, again), RTNORM);
  EXPECT_EQ(members(again), (std::vector<ZcDbObjectId>{s.inside, s.across}));
  ASSERT_EQ(zcedSSGet(L"C", a, b, nullptr, ss), RTNORM);
  zcdbGetAdsName(ent, s.away);
  ASSERT_EQ(zcedSSAdd(ent, ss, same), RTNORM);
  zcdbGetAdsName(ent, s.inside);
  ASSERT_EQ(zcedSSDel(ent, ss), RTNORM);
  EXPECT_EQ(members(ss), (std::vector<ZcDbObjectId>{s.across, s.away}));
  ASSERT_EQ(zcedSSGet(L"P", nullptr, nullptr, nullptr, again), RTNORM);
  EXPECT_EQ(members(again), (std::vector<ZcDbObjectId>{s.inside, s.across}));  // made so, then freed
  answer({L"P", L""});
  ASSERT_EQ(zcedSSGet(nullptr, nullptr, nullptr, nullptr, again), RTNORM);
  EXPECT_EQ(members(again), (std::vector<ZcDbObjectId>{s.inside, s.across}));
  answer({handleOf(s.inside), L""});
  ASSERT_EQ(zcedCommand(RTSTR, L"ERASE", 0), RTNORM);  // its selection is the last set made
  EXPECT_EQ(zcedSSGet(L"P", nullptr, nullptr, nullptr, again), RTERROR);
}

TEST_F(SelectionTest, PickstyleOneSelectsWholeGroups) {
  ZcDbObjectId a = line(0, 0, 1, 0), c = line(20, 20, 21, 21), b = line(50, 50, 60, 60);
  const ads_point c1 = {-1, -1, 0}, c2 = {2, 2, 0};
  ads_name ss;
  ASSERT_EQ(zcedSSGet(L"C", c1, c2, nullptr, ss), RTNORM);  // the index knows the lines before their group
  const ZcDbObjectId gid = pieceGroup(db(), a, b);
  ASSERT_FALSE(gid.isNull());
  zcedSetVarValue(L"PICKSTYLE", short{1});
  ASSERT_EQ(zcedSSGet(L"C", c1, c2, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss).size(), 2u);
  ASSERT_EQ(zcedSSGet(L"X", nullptr, nullptr, nullptr, ss), RTNORM);  // `b` comes with `a`, and once
  EXPECT_EQ(members(ss), (std::vector<ZcDbObjectId>{a, b, c}));
  ZcDbGroup* group = nullptr;
  ASSERT_EQ(zcdbOpenObject(group, gid, ZcDb::kForWrite), Zcad::eOk);
  group->remove(b);
  group->close();
  ASSERT_EQ(zcedSSGet(L"X", nullptr, nullptr, nullptr, ss), RTNORM);  // out of the group: in drawing order
  EXPECT_EQ(members(ss), (std::vector<ZcDbObjectId>{a, c, b}));
  zcedSetVarValue(L"PICKSTYLE", short{0});
  ASSERT_EQ(zcedSSGet(L"C", c1, c2, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss).size(), 1u);
}

// A filtered select-all: a group still brings its members right after the first one found.
TEST_F(SelectionTest, PickstyleOneBringsGroupsIntoAFilteredSelectAll) {
  ZcDbObjectId refused = line(0, 0, 1, 0, L"Cut"), a = line(2, 0, 3, 0), d = line(4, 0, 5, 0), b = line(6, 0, 7, 0);
  const ZcDbObjectId gid = pieceGroup(db(), a, b);
  ASSERT_FALSE(gid.isNull());
  zcedSetVarValue(L"PICKSTYLE", short{1});
  resbuf* notCut = filter({{-4, L"<NOT"}, {8, L"Cut"}, {-4, L"NOT>"}});
  ads_name ss;
  ASSERT_EQ(zcedSSGet(L"X", nullptr, nullptr, notCut, ss), RTNORM);
  releaseFilter(notCut);
  EXPECT_EQ(members(ss), (std::vector<ZcDbObjectId>{a, b, d}));
  ASSERT_EQ(zcedSSGet(L"X", nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss), (std::vector<ZcDbObjectId>{refused, a, b, d}));
}

TEST_F(SelectionTest, PickFirstSet) {
  Scene s = makeScene(*this);
  resbuf* pick = reinterpret_cast<resbuf*>(1);
  ASSERT_EQ(zcedSSGetFirst(nullptr, &pick), RTNORM);
  EXPECT_EQ(pick, nullptr);
  ads_name ss, ent;
  zcdbGetAdsName(ent, s.across);
  ASSERT_EQ(zcedSSAdd(ent, nullptr, ss), RTNORM);
  zcedSSSetFirst(ss, nullptr);
  zcedSSFree(ss);
  ASSERT_EQ(zcedSSGetFirst(nullptr, &pick), RTNORM);
  ASSERT_NE(pick, nullptr);
  EXPECT_EQ(members(pick->resval.rlname), (std::vector<ZcDbObjectId>{s.across}));
  zcutRelRb(pick);
  ASSERT_EQ(zcedSSGet(L"I", nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss), (std::vector<ZcDbObjectId>{s.across}));
}

// Picks at the Command: prompt gather the pick-first set (R takes one out again); ERASE and MOVE started
// next take it without asking.
TEST_F(SelectionTest, CommandsStartedAtThePromptTakeThePickFirstSet) {
  Scene s = makeScene(*this);
  answer({L"3,3", L"15,5", L"105,100", L"105,100 r", L"ERASE"});
  zcedCommandLoop();
  EXPECT_TRUE(s.inside.isErased());
  EXPECT_TRUE(s.across.isErased());
  EXPECT_FALSE(s.away.isErased());
  EXPECT_EQ(transcript().find(L"Select objects"), std::wstring::npos) << transcript();
  EXPECT_TRUE(zcedPickFirstIds().empty());
  answer({L"105,100", L"MOVE", L"0,0", L"0,10"});
  zcedCommandLoop();
  EXPECT_EQ(startOf(s.away), ZcGePoint3d(100, 110, 0));
  EXPECT_TRUE(zcedPickFirstIds().empty());
}

TEST_F(SelectionTest, PickFirstSetByBoxesAndWhatClearsIt) {
  Scene s = makeScene(*this);
  using Ids = std::vector<ZcDbObjectId>;
  auto atPrompt = [&](std::initializer_list<std::wstring> lines) {
    answer(lines);
    zcedCommandLoop();
    return zcedPickFirstIds();
  };
  EXPECT_EQ(atPrompt({L"-1,-1 10,10"}), (Ids{s.inside}));        // a window, left to right
  EXPECT_EQ(atPrompt({L"10,10 -1,-1"}), (Ids{s.inside, s.across}));  // a crossing adds what it crosses
  EXPECT_EQ(atPrompt({L"10,10 -1,-1 R"}), Ids{});
  EXPECT_EQ(atPrompt({L"3,3", L"^C"}), Ids{});  // Escape drops the set
  // A pick on nothing asks for the opposite corner; leftwards it is a crossing.
  EXPECT_EQ(atPrompt({L"50,50", L"0,0"}), (Ids{s.inside, s.across, s.diagonal}));
  EXPECT_NE(transcript().find(L"Specify opposite corner"), std::wstring::npos);
  EXPECT_EQ(atPrompt({L"ZOOM", L"E"}).size(), 3u);  // the view alone keeps it
  EXPECT_EQ(atPrompt({L"LINE", L"0,0", L"1,1", L""}), Ids{});  // a command not made for it drops it
  // A program's ERASE asks as it always did; the set stays for the user.
  atPrompt({L"105,100"});
  answer({L"3,3", L""});
  EXPECT_EQ(zcedCommand(RTSTR, L"ERASE", 0), RTNORM);
  EXPECT_TRUE(s.inside.isErased());
  EXPECT_FALSE(s.away.isErased());
  EXPECT_EQ(zcedPickFirstIds(), (Ids{s.away}));
  zcedSSSetFirst(nullptr, nullptr);
  zcedSetVarValue(L"PICKFIRST", short{0});
  EXPECT_EQ(atPrompt({L"105,100"}), Ids{});
  EXPECT_EQ(transcript().find(L"Unknown command"), std::wstring::npos) << transcript();
}

TEST_F(SelectionTest, IndexFollowsMovesAndErasures) {
  Scene s = makeScene(*this);
  const ads_point a = {99, 99, 0}, b = {111, 103, 0};
  answer({L"#" + handleOf(s.inside).substr(1), L"", L"_D", L"100,100"});
  ASSERT_EQ(zcedCommand(RTSTR, L"_MOVE", 0), RTNORM);  // `inside` now at 102..108: partly in the window
  ads_name ss;
  ASSERT_EQ(zcedSSGet(L"C", a, b, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss), (std::vector<ZcDbObjectId>{s.inside, s.away}));
  answer({L"#" + handleOf(s.away).substr(1), L""});
  ASSERT_EQ(zcedCommand(RTSTR, L"ERASE", 0), RTNORM);
  ASSERT_EQ(zcedSSGet(L"C", a, b, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss), (std::vector<ZcDbObjectId>{s.inside}));
  ASSERT_EQ(zcedSSGet(L"X", nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss), (std::vector<ZcDbObjectId>{s.inside, s.across, s.diagonal}));
}

// The index hears every change through the drawing's reactor: a change made outside any command, a new
// entity, an erasure undone, a reference whose block was redrawn; it is not built again for any of them
// except the last (a block that a reference shows).
TEST_F(SelectionTest, IndexHearsEveryChange) {
  Scene s = makeScene(*this);
  ZcDbBlockTable* table = nullptr;
  db()->getBlockTable(table, ZcDb::kForWrite);
  auto* block = new ZcDbBlockTableRecord;
  block->setName(L"B");
  ZcDbObjectId blockId, partId;
  table->add(blockId, block);
  table->close();
  auto* part = new ZcDbLine({0, 0, 0}, {1, 1, 0});
  block->appendZcDbEntity(partId, part);
  part->close();
  block->close();
  ZcDbObjectId ref = zced_kit::addToModelSpace(new ZcDbBlockReference({50, 50, 0}, blockId));
  const ads_point a = {0, 0, 0}, b = {10, 10, 0};
  ads_name ss;
  ASSERT_EQ(zcedSSGet(L"C", a, b, nullptr, ss), RTNORM);
  members(ss);
  ZcEdEntityIndex& index = ZcEdEntityIndex::of(db());
  const unsigned long built = index.rebuilds();

  ZcDbLine* away = nullptr;
  ASSERT_EQ(zcdbOpenObject(away, s.away, ZcDb::kForWrite), Zcad::eOk);
  away->setStartPoint({5, 5, 0});
  away->close();
  ZcDbObjectId added = line(1, 1, 3, 3);
  answer({handleOf(s.inside), L""});
  ASSERT_EQ(zcedCommand(RTSTR, L"ERASE", 0), RTNORM);
  ASSERT_EQ(zcedCommand(RTSTR, L"_U", 0), RTNORM);
  ASSERT_EQ(zcedSSGet(L"C", a, b, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss), (std::vector<ZcDbObjectId>{s.inside, s.across, s.away, added}));
  EXPECT_EQ(index.rebuilds(), built);

  ZcDbLine* moved = nullptr;
  ASSERT_EQ(zcdbOpenObject(moved, partId, ZcDb::kForWrite), Zcad::eOk);
  moved->setStartPoint({5, -10, 0});
  moved->setEndPoint({6, -9, 0});
  moved->close();
  const ads_point c = {54, 39, 0}, d = {57, 42, 0};
  ASSERT_EQ(zcedSSGet(L"C", c, d, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss), (std::vector<ZcDbObjectId>{ref}));
}

// Select-all reads each entity's flags from a dense array beside the stubs, one array a few thousand stubs:
// erasures on both sides of such a boundary, their undo, and transient graphics show in the next select-all (and
// a crossing over all of them answers them in drawing order too).
TEST_F(SelectionTest, SelectAllFollowsErasuresUndoAndTransientsAcrossManyEntities) {
  std::vector<ZcDbObjectId> lines;
  for (int i = 0; i < 9000; ++i) lines.push_back(line(i, 0, i + 0.5, 1));
  auto selectAll = [] {
    ads_name ss;
    return zcedSSGet(L"X", nullptr, nullptr, nullptr, ss) == RTNORM ? members(ss) : std::vector<ZcDbObjectId>{};
  };
  ZcDbUndoJournal& journal = db()->undoJournal();
  journal.beginGroup();
  std::vector<ZcDbObjectId> kept;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i % 7 != 3) {
      kept.push_back(lines[i]);
      continue;
    }
    ZcDbEntity* e = nullptr;
    ASSERT_EQ(zcdbOpenObject(e, lines[i], ZcDb::kForWrite), Zcad::eOk);
    e->erase();
    e->close();
  }
  ASSERT_EQ(journal.endGroup(), Zcad::eOk);
  EXPECT_EQ(selectAll(), kept);
  ASSERT_EQ(zcedCommand(RTSTR, L"_U", 0), RTNORM);
  EXPECT_EQ(selectAll(), lines);
  const ads_point a = {-1, -1, 0}, b = {9001, 2, 0};
  ads_name ss;
  ASSERT_EQ(zcedSSGet(L"C", a, b, nullptr, ss), RTNORM);  // found cell by cell, answered in drawing order
  EXPECT_EQ(members(ss), lines);
  ASSERT_EQ(zcdbSetTransient(lines[5000], true), Zcad::eOk);
  std::vector<ZcDbObjectId> shown = lines;
  shown.erase(shown.begin() + 5000);
  EXPECT_EQ(selectAll(), shown);
}

// Lines ending a hair (far below float spacing at these coordinates) inside, on or outside each edge of a
// window, from within it and from beyond it: window and crossing selections are decided on the exact boxes.
TEST_F(SelectionTest, BoxesWithinFloatRoundingOfTheWindowEdges) {
  const ZcEdBox windows[] = {ZcEdBox::of(123456.789, 234567.891, 876543.21, 765432.1),  // edges between floats
                             ZcEdBox::of(200000, 300000, 800000, 700000)};             // edges on floats
  std::vector<std::pair<ZcDbObjectId, ZcEdBox>> lines;
  auto add = [&](double x1, double y1, double x2, double y2) {
    lines.push_back({line(x1, y1, x2, y2), ZcEdBox::of(x1, y1, x2, y2)});
  };
  for (const ZcEdBox& w : windows) {
    const double midX = (w.minX + w.maxX) / 2, midY = (w.minY + w.maxY) / 2;
    for (double d : {-1e-6, 0.0, 1e-6}) {
      add(w.minX + d, midY, midX, midY), add(w.minX - 50, midY + 1, w.minX + d, midY + 1);
      add(midX, midY, w.maxX + d, midY), add(w.maxX + d, midY + 1, w.maxX + 50, midY + 1);
      add(midX, w.minY + d, midX, midY), add(midX + 1, w.minY - 50, midX + 1, w.minY + d);
      add(midX, midY, midX, w.maxY + d), add(midX + 1, w.maxY + d, midX + 1, w.maxY + 50);
    }
  }
  for (const ZcEdBox& w : windows) {
    SCOPED_TRACE(w.minX);
    std::vector<ZcDbObjectId> inside, crossing;  // straight lines along an axis: crossing is meeting the box
    for (const auto& [id, box] : lines) {
      if (box.inside(w)) inside.push_back(id);
      if (box.meets(w)) crossing.push_back(id);
    }
    ads_name ss;
    const ads_point a = {w.minX, w.minY, 0}, b = {w.maxX, w.maxY, 0};
    ASSERT_EQ(zcedSSGet(L"W", a, b, nullptr, ss), RTNORM);
    EXPECT_EQ(members(ss), inside);
    ASSERT_EQ(zcedSSGet(L"C", a, b, nullptr, ss), RTNORM);
    EXPECT_EQ(members(ss), crossing);
  }
}

TEST(SpatialIndex, AgreesWithAPlainScan) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> pos(-500, 500), size(0, 20);
  ZcEdSpatialIndex index;
  std::vector<ZcEdBox> boxes;
  for (int i = 0; i < 3000; ++i) {
    double x = pos(rng), y = pos(rng);
    boxes.push_back(ZcEdBox::of(x, y, x + size(rng), y + size(rng)));
    index.insert(i, boxes.back());
  }
  boxes.push_back(ZcEdBox::of(-1000, -1000, 1000, 1000));  // one huge item
  index.insert(3000, boxes.back());
  for (int i = 0; i < 3000; i += 3) index.remove(i);  // every third one goes
  for (int i = 1; i < 3000; i += 3) {                  // and every third one moves
    boxes[i] = ZcEdBox::of(boxes[i].minX + 40, boxes[i].minY, boxes[i].maxX + 40, boxes[i].maxY);
    index.insert(i, boxes[i]);
  }
  std::vector<bool> gone(3001, false);
  for (int i = 0; i < 3000; i += 3) gone[i] = true;
  auto agrees = [&](const char* stage) {
    SCOPED_TRACE(stage);
    for (int q = 0; q < 200; ++q) {
      double x = pos(rng), y = pos(rng), w = q % 10 == 0 ? 2000 : size(rng) * 5;
      ZcEdBox window = ZcEdBox::of(x, y, x + w, y + w);
      std::vector<ZcEdSpatialIndex::Found> got;
      index.query(window, got);
      std::set<ZcEdSpatialIndex::Key> expected, found;
      for (const ZcEdSpatialIndex::Found& f : got) {
        found.insert(f.key);
        ASSERT_EQ(f.inside != 0, boxes[f.key].inside(window)) << "query " << q << " key " << f.key;
      }
      for (int i = 0; i <= 3000; ++i)
        if (!gone[i] && boxes[i].meets(window)) expected.insert(i);
      ASSERT_EQ(found.size(), got.size()) << "a key answered twice";
      ASSERT_EQ(found, expected) << "query " << q;
    }
  };
  agrees("grown item by item");
  // Laid out again whole, then changed: moved back, some gone, some new beyond the cells there were.
  index.repack();
  for (int i = 1; i < 3000; i += 6) {
    boxes[i] = ZcEdBox::of(boxes[i].minX - 40, boxes[i].minY, boxes[i].maxX - 40, boxes[i].maxY);
    index.insert(i, boxes[i]);
  }
  for (int i = 2; i < 3000; i += 9) index.remove(i), gone[i] = true;
  for (int i = 5; i < 3000; i += 30) {
    boxes[i] = ZcEdBox::of(boxes[i].minX + 700, boxes[i].minY - 700, boxes[i].maxX + 700, boxes[i].maxY - 700);
    index.insert(i, boxes[i]);  // back in, where it had gone
    gone[i] = false;
  }
  agrees("laid out whole, then changed");
}

}  // namespace
