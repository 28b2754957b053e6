// CommandRunnerTest.cpp: host commands sent as lists — the runner's echo switch and empty lists, the
// prepared undo, zoom, view and zero-move commands, and variable access.
#include "host/db/ZcDbEntityNames.h"
#include "host/db/ZcDbSymbolTables.h"
#include "host/ed/ZcGsView.h"
#include "tests/module/toolkit/ToolkitFixture.h"
#include "toolkit/Coordinates.h"
#include "toolkit/PreparedCommands.h"
#include "toolkit/ResBuf.h"
#include "toolkit/ZWVariable.h"
#include "toolkit/ZW_View.h"

namespace {

using CommandRunnerTest = ToolkitFixture;

// CMDECHO starts at 1 so that a runner which switched the echo off and then gave up on the empty
// list would be caught: the last check would read 0.
TEST_F(CommandRunnerTest, EmptyListIsRejectedAndChangesNoVariable) {
  SetIntVar(L"CMDECHO", 1);
  ResBuf list;
  EXPECT_EQ(list.RunCommand(), RTREJ);
  EXPECT_EQ(list.RunCommandQuiet(), RTREJ);
  EXPECT_EQ(GetIntVar(L"CMDECHO"), 1);
}

// Two kinds of failure have to end with the echo restored: a command name the host does not know,
// where any result but RTNORM will do, and a known command cancelled at its prompt, which must
// give RTCAN.
TEST_F(CommandRunnerTest, EchoIsGivenBackAlsoWhenTheCommandFails) {
  SetIntVar(L"CMDECHO", 1);
  ResBuf unknown;
  unknown.addString(L"_NOSUCHCOMMAND");
  EXPECT_NE(unknown.RunCommand(), RTNORM);
  EXPECT_EQ(GetIntVar(L"CMDECHO"), 1);
  ResBuf cancelled;
  cancelled.addString(L"_ROTATE");
  answer({L"^C"});
  EXPECT_EQ(cancelled.RunCommand(), RTCAN);
  EXPECT_EQ(GetIntVar(L"CMDECHO"), 1);
}

TEST_F(CommandRunnerTest, ListsTakeIdsAsEntityNamesAndFiltersTypeNames) {
  ZcDbObjectId a = line(0, 0, 1, 0);
  ResBuf list;
  list.addIds(ZcDbObjectIdArray{a});
  list.addShort(3);
  list.addReal(1.5);
  list.addCoded(8, L"Cut");
  list.beginNot();
  list.endNot();
  const resbuf* rb = list.chain();
  // The type is asserted before rlname is read, because resval is a union and the name is
  // meaningful only in an RTENAME node.
  ASSERT_EQ(rb->restype, RTENAME);
  ZcDbObjectId back;
  ASSERT_EQ(zcdbGetObjectId(back, rb->resval.rlname), Zcad::eOk);
  EXPECT_EQ(back, a);
  // The chain runs id, short, real, coded 8, "<NOT", closing NOT. Three steps from the head
  // therefore land on the node added by addCoded.
  rb = rb->rbnext->rbnext->rbnext;
  EXPECT_EQ(rb->restype, 8);
  EXPECT_STREQ(rb->rbnext->resval.rstring, L"<NOT");
  EXPECT_EQ(rb->rbnext->rbnext->restype, -4);
}

TEST_F(CommandRunnerTest, RestoreViewBringsTheViewBackAndLeavesNoSavedView) {
  ZW_View view;
  const ads_point c = {50, 60, 0};
  view.view->setView(c, 100);
  EXPECT_EQ(SaveView(L"Piece"), RTNORM);
  // The zoom has to change the height visibly, from 100 to over 900 for a window 1000 high, or the
  // check after RestoreView would prove nothing.
  EXPECT_EQ(ZoomWindowWorld(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1000, 1000, 0)), RTNORM);
  EXPECT_GT(view.view->height(), 900);
  EXPECT_EQ(RestoreView(L"Piece"), RTNORM);
  EXPECT_DOUBLE_EQ(view.view->height(), 100);
  ZcDbViewTable* views = nullptr;
  ASSERT_EQ(db()->getViewTable(views, ZcDb::kForRead), Zcad::eOk);
  // RestoreView is expected to remove the named view as well as apply it, so a second restore
  // under the same name has nothing to work from.
  EXPECT_FALSE(views->has(L"Piece"));
  views->close();
}

TEST_F(CommandRunnerTest, MoveZeroKeepsGeometryAndObjectSnap) {
  ZcDbObjectId a = line(1, 2, 3, 4);
  SetIntVar(L"OSMODE", 37);
  EXPECT_EQ(MoveZero(ZcDbObjectIdArray{a}), RTNORM);
  EXPECT_EQ(GetIntVar(L"OSMODE"), 37);
  ExpectNear(lineStart(a), ZcGePoint3d(1, 2, 0));
  EXPECT_TRUE(input_.empty());
}

// The group holds two changes, a move by 5 along x and a new line. A single _U must still reach
// the group although UndoMark came after it, taking the start of the first line from (5, 0, 0)
// back to the origin.
TEST_F(CommandRunnerTest, UndoGroupTakesBackTheWholeBracket) {
  ZcDbObjectId a = line(0, 0, 1, 0);
  EXPECT_EQ(UndoBegin(), RTNORM);
  ZcDbEntity* e = nullptr;
  ASSERT_EQ(zcdbOpenObject(e, a, ZcDb::kForWrite), Zcad::eOk);
  e->transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(5, 0, 0)));
  e->close();
  line(7, 7, 8, 8);
  EXPECT_EQ(UndoEnd(), RTNORM);
  EXPECT_EQ(UndoMark(), RTNORM);
  ResBuf undo;
  undo.addString(L"_U");
  EXPECT_EQ(undo.RunCommand(), RTNORM);
  ExpectNear(lineStart(a), ZcGePoint3d(0, 0, 0));
}

TEST(Coordinates, UserSystemIsTheWorldsAndVectorsAddAndSubtract) {
  const ZcGePoint3d p(1, 2, 3);
  ExpectNear(ToUcs(p), p);
  ExpectNear(ToWcs(p), p);
  ExpectNear(AddVector(p, ZcGeVector3d(1, 1, 1)), ZcGePoint3d(2, 3, 4));
  ExpectNear(SubtractVector(p, ZcGeVector3d(1, 1, 1)), ZcGePoint3d(0, 1, 2));
}

// This test runs without the fixture, so it resets the variables itself; otherwise a value left by
// an earlier test could decide the result. A failed read of an integer gives 0, which a caller
// cannot tell from a stored 0. CVPORT reading 2 shows that a successful read does return the
// stored value.
TEST(Variables, FailedReadsAnswerZeroOrEmptyAndWritesFalse) {
  zcedResetSysVars();
  EXPECT_EQ(GetIntVar(L"NOSUCHVAR"), 0);
  EXPECT_FALSE(SetIntVar(L"NOSUCHVAR", 1));
  EXPECT_EQ(GetStringVar(L"NOSUCHVAR"), CString());
  EXPECT_EQ(GetIntVar(L"CVPORT"), 2);
  EXPECT_TRUE(SetIntVar(L"OSMODE", 5));
  EXPECT_EQ(GetIntVar(L"OSMODE"), 5);
}

}  // namespace
