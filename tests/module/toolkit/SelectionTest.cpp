// SelectionTest.cpp: selections (PICKSTYLE held at 0 and given back, also after a cancel), the square
// around a point, the pick-first set, type filters, and the id-array iterators.
#include "host/db/ZcDbEntityNames.h"
#include "host/db/ZcDbGroup.h"
#include "tests/module/toolkit/ToolkitFixture.h"
#include "toolkit/FilterBuffer.h"
#include "toolkit/Iterator.h"
#include "toolkit/SSGet.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/UI_Group.h"
#include "toolkit/UI_Kolekcja.h"
#include "toolkit/ZWVariable.h"
#include "toolkit/ZW_View.h"

namespace {

using SelectionTest = ToolkitFixture;

// Copies the ids into a vector so that a test can compare them with a literal list. The comparison
// takes order into account as well as content.
std::vector<ZcDbObjectId> Ids(const ZcDbObjectIdArray& a) { return {a.begin(), a.end()}; }

TEST_F(SelectionTest, PickstyleIsZeroWhileSelectingAndRestoredAlsoAfterACancel) {
  ZcDbObjectId a = line(0, 0, 10, 0);
  SetIntVar(L"PICKSTYLE", 1);
  {
    answer({L"^C"});
    SSGet selection;
    // PICKSTYLE is already 0 before Run, so the constructor sets it. The inner blocks matter
    // because the old value returns when the selection object goes out of scope, not when Run
    // ends.
    EXPECT_EQ(GetIntVar(L"PICKSTYLE"), 0);
    EXPECT_EQ(selection.Run(), ToolkitStatus::kSelectionCancelled);
    EXPECT_TRUE(selection.ids.isEmpty());
  }
  EXPECT_EQ(GetIntVar(L"PICKSTYLE"), 1);
  {
    // The first answer picks the line and the empty one ends the selection.
    answer({L"5,0", L""});
    SSGet selection;
    EXPECT_EQ(selection.Run(), 0);
    EXPECT_EQ(Ids(selection.ids), (std::vector<ZcDbObjectId>{a}));
    ExpectNear(selection.pickPoint, ZcGePoint3d(5, 0, 0));
  }
  EXPECT_EQ(GetIntVar(L"PICKSTYLE"), 1);
}

TEST_F(SelectionTest, PickingOneMemberOfAGroupGivesThatMemberOnly) {
  ZcDbObjectId a = line(0, 0, 10, 0), b = line(0, 5, 10, 5);
  UI_Group piece;
  ASSERT_TRUE(piece.Create(L"Front|0"));
  piece.Append(ZcDbObjectIdArray{a, b});
  // With 1 the host would extend a pick to the whole group and return b as well. The selection
  // holds the variable at 0, so a alone is returned.
  SetIntVar(L"PICKSTYLE", 1);
  answer({L"5,0", L""});
  SSGet selection;
  selection.Run();
  EXPECT_EQ(Ids(selection.ids), (std::vector<ZcDbObjectId>{a}));
}

TEST_F(SelectionTest, SelectAroundCrossesTheSquareOfTheHalfSize) {
  // Short lines just inside each corner of the square (8, 8)-(12, 12), and just outside each side.
  std::vector<ZcDbObjectId> inside = {line(11.9, 11.9, 11.95, 11.95), line(8.05, 8.05, 8.1, 8.1),
                                      line(11.9, 8.05, 11.95, 8.1), line(8.05, 11.9, 8.1, 11.95)};
  // Each of these lines starts 0.1 outside one side and runs 1 further away from the square, such
  // as (12.1, 10) to (13.1, 10), so none of them may be selected.
  for (auto [x, y] : {std::pair{12.1, 10.0}, {7.9, 10.0}, {10.0, 12.1}, {10.0, 7.9}})
    line(x, y, x + (x > 10 ? 1 : x < 10 ? -1 : 0), y + (y > 10 ? 1 : y < 10 ? -1 : 0));
  // Both ends lie outside the square, but the line passes through it. A selection that took just
  // what lies wholly inside would miss it. It is made last and is therefore expected last.
  ZcDbObjectId across = line(5, 10, 15, 10);
  inside.push_back(across);
  EXPECT_EQ(Ids(SelectAroundAll(ZcGePoint3d(10, 10, 0), 2)), inside);

  FilterBuffer circles;
  circles.addString(L"CIRCLE");
  ZcDbObjectId ring = circle(10, 10, 1);
  // The lines from before still cross the square, so it is the filter that leaves the circle alone
  // in the result.
  EXPECT_EQ(Ids(SelectAround(ZcGePoint3d(10, 10, 0), 2, circles.chain())), (std::vector<ZcDbObjectId>{ring}));
}

TEST_F(SelectionTest, SelectAllInViewZoomsSoBothCornersShow) {
  ZcDbObjectId a = line(0, 0, 1, 0), b = line(5000, 5000, 5001, 5000);
  ZW_View view;
  ASSERT_TRUE(view.isValid());
  // The far corner must be out of view at the start, or the test would pass without any zoom.
  // Afterwards both corners have to be visible.
  EXPECT_FALSE(view.isPointInView(ZcGePoint3d(5000, 5000, 0)));
  EXPECT_EQ(Ids(SelectAllInView(ZcGePoint3d(0, 0, 0), ZcGePoint3d(5001, 5001, 0))),
            (std::vector<ZcDbObjectId>{a, b}));
  EXPECT_TRUE(view.isPointInView(ZcGePoint3d(5000, 5000, 0)));
  EXPECT_TRUE(view.isPointInView(ZcGePoint3d(0, 0, 0)));
}

TEST_F(SelectionTest, PickFirstSetAndTypeFilteredSelection) {
  ZcDbObjectId a = line(0, 0, 1, 0), r = circle(5, 5, 1), b = line(0, 3, 1, 3);
  EXPECT_TRUE(SelectPickFirst().isEmpty());
  ads_name set, name;
  zcdbGetAdsName(name, r);
  ASSERT_EQ(zcedSSAdd(name, nullptr, set), RTNORM);
  zcedSSSetFirst(set, nullptr);
  // The set is freed before the pick-first set is read, so SelectPickFirst must work from what the
  // host holds and not from this name.
  zcedSSFree(set);
  EXPECT_EQ(Ids(SelectPickFirst()), (std::vector<ZcDbObjectId>{r}));

  UI_Kolekcja lines;
  CStringArray types;
  types.Add(L"LINE");
  types.Add(L"ARC");
  // ALL offers the circle too, and the type filter drops it. ARC matches nothing here, which shows
  // that the types are alternatives.
  answer({L"ALL", L""});
  lines.SelectByTypes(types, L"Pick the lines");
  EXPECT_EQ(Ids(lines.ids), (std::vector<ZcDbObjectId>{a, b}));
  EXPECT_NE(transcript().find(L"Pick the lines"), std::wstring::npos) << transcript();
  answer({L"^C"});
  lines.SelectByTypes(types, L"Again");
  EXPECT_EQ(lines.length(), 2);  // a cancelled selection adds nothing

  SetIntVar(L"PICKSTYLE", 2);
  UI_Kolekcja crossing;
  // The window reaches x = 0.5 and so cuts the line from (0, 0) to (1, 0) halfway, which is enough
  // for a crossing selection. The line at y = 3 lies outside.
  crossing.SelectCrossing(ZcGePoint3d(-1, -1, 0), ZcGePoint3d(0.5, 0.5, 0), nullptr);
  EXPECT_EQ(Ids(crossing.ids), (std::vector<ZcDbObjectId>{a}));
  EXPECT_EQ(GetIntVar(L"PICKSTYLE"), 2);
}

TEST_F(SelectionTest, BlocksReferenceIteratorWalksTheReferencesOnly) {
  ZcDbObjectId l = line(0, 0, 1, 0), r1 = reference(1, 1), c = circle(0, 0, 1), r2 = reference(2, 2);
  BlocksReference_Iterator it(ZcDbObjectIdArray{l, r1, c, r2});
  std::vector<ZcDbObjectId> walked;
  for (it.first(); !it.isDone(); it.step()) walked.push_back(it.getCurrent());
  EXPECT_EQ(walked, (std::vector<ZcDbObjectId>{r1, r2}));
  EXPECT_TRUE(it.getCurrent().isNull());  // past the end

  it.last();
  EXPECT_EQ(it.getCurrent(), r2);
  EXPECT_FALSE(it.hasNext());
  // previous moves the position back and returns the id found there, unlike nextId, which looks
  // ahead without moving. Both pass over the circle between the two references.
  EXPECT_EQ(it.previous(), r1);
  EXPECT_TRUE(it.hasNext());
  EXPECT_EQ(it.nextId(), r2);
  EXPECT_EQ(it.getCurrent(), r1);  // nextId leaves the current id
  it.reset();
  // After reset there is nothing to step back to, so previous gives a null id.
  EXPECT_TRUE(it.previous().isNull());
}

TEST(ZW_Iterator, OverAnEmptyArrayEverythingIsNull) {
  // Braces again keep this from being read as a function declaration.
  BlocksReference_Iterator it{ZcDbObjectIdArray()};
  it.first();
  EXPECT_TRUE(it.isDone());
  EXPECT_TRUE(it.getCurrent().isNull());
  EXPECT_TRUE(it.previous().isNull());
  EXPECT_FALSE(it.hasNext());
  // On an empty array there is no last element to move to; the current id must stay null instead
  // of being read from an index before the start.
  it.last();
  EXPECT_TRUE(it.getCurrent().isNull());
  EXPECT_EQ(it.status, 374);
}

}  // namespace
