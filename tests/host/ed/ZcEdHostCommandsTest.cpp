// ZcEdHostCommandsTest.cpp: the host's commands as the module sends them — undo groups and U restoring the
// drawing, views saved and deleted, zoom, MOVE with a displacement, ROTATE with a reference and a pause —
// and the drawing commands typed at the command line.
#include <cmath>
#include <numbers>

#include "host/db/ZcDbCircle.h"
#include "host/db/ZcDbPolyline.h"
#include "host/db/ZcDbSpline.h"
#include "host/db/ZcDbSymbolTables.h"
#include <cstdlib>
#include <filesystem>

#include "host/ed/ZcEdMenu.h"
#include "host/ed/ZcEdOsnap.h"
#include "host/ed/ZcGsView.h"
#include "host/win/WinResources.h"
#include "tests/host/ed/DrawingFixture.h"

namespace {

using HostCommandTest = DrawingFixture;

// Passes an entity to a command as typed text, its handle, where the tests otherwise use RTENAME
// with an ads_name.
std::wstring name(const ZcDbObjectId& id) { return DrawingFixture::handleOf(id); }

TEST_F(HostCommandTest, UndoGroupsAndUTakeBackWholeSteps) {
  // Drawn before the group begins, so the U that takes the group back must leave it alone.
  ZcDbObjectId keep = line(0, 0, 1, 0);
  int before = modelSpaceCount();
  // LINE (two segments) and CIRCLE inside one group.
  ASSERT_EQ(zcedCommand(RTSTR, L"_UNDO", RTSTR, L"_BEGIN", 0), RTNORM);
  // Three points make two segments, and the empty string is the Enter that ends LINE. With the
  // circle below, the group adds three entities.
  ASSERT_EQ(zcedCommand(RTSTR, L"LINE", RTSTR, L"0,0", RTSTR, L"5,0", RTSTR, L"5,5", RTSTR, L"", 0), RTNORM);
  ads_point c = {10, 10, 0};
  ASSERT_EQ(zcedCommand(RTSTR, L"CIRCLE", RT3DPOINT, c, RTREAL, 3.0, 0), RTNORM);
  ASSERT_EQ(zcedCommand(RTSTR, L"_UNDO", RTSTR, L"_END", 0), RTNORM);
  EXPECT_EQ(modelSpaceCount(), before + 3);
  // A single U has to cover both commands: with `keep` counted, the model space goes from 4
  // entities back to 1.
  ASSERT_EQ(zcedCommand(RTSTR, L"U", 0), RTNORM);
  EXPECT_EQ(modelSpaceCount(), before);  // the whole group went at once
  EXPECT_FALSE(keep.isErased());
  // A moved line comes back to where it was.
  ASSERT_EQ(zcedCommand(RTSTR, L"_MOVE", RTSTR, name(keep).c_str(), RTSTR, L"", RTSTR, L"_D", RTSTR, L"4,0", 0),
            RTNORM);
  // The empty string ended the selection and _D made 4,0 a displacement rather than a base point,
  // so the start went from x = 0 to 4.
  EXPECT_DOUBLE_EQ(startOf(keep).x, 4);
  ASSERT_EQ(zcedCommand(RTSTR, L"_U", 0), RTNORM);
  EXPECT_DOUBLE_EQ(startOf(keep).x, 0);
}

// Follows one line's start x through the steps: 0 at the mark, 3 after three moves, 1 after
// undoing two, 6 after a move by 5, and 0 again after going back to the mark.
TEST_F(HostCommandTest, UndoMarkAndBack) {
  ZcDbObjectId a = line(0, 0, 1, 0);
  ASSERT_EQ(zcedCommand(RTSTR, L"_UNDO", RTSTR, L"_M", 0), RTNORM);
  for (int i = 1; i <= 3; ++i)
    zcedCommand(RTSTR, L"_MOVE", RTSTR, name(a).c_str(), RTSTR, L"", RTSTR, L"_D", RTSTR, L"1,0", 0);
  EXPECT_DOUBLE_EQ(startOf(a).x, 3);
  // A number undoes that many commands: two moves of 1 go, and the first one stays.
  ASSERT_EQ(zcedCommand(RTSTR, L"_UNDO", RTSTR, L"2", 0), RTNORM);
  EXPECT_DOUBLE_EQ(startOf(a).x, 1);
  zcedCommand(RTSTR, L"_MOVE", RTSTR, name(a).c_str(), RTSTR, L"", RTSTR, L"_D", RTSTR, L"5,0", 0);
  // Back has to undo both what was left from before the count (the first move) and the move made
  // after it, stopping at the mark.
  ASSERT_EQ(zcedCommand(RTSTR, L"_UNDO", RTSTR, L"_BACK", 0), RTNORM);
  EXPECT_DOUBLE_EQ(startOf(a).x, 0);
}

TEST_F(HostCommandTest, MoveZeroAndRotateWithReferenceAndPause) {
  ZcDbObjectId a = line(10, 0, 20, 0);
  ads_name en;
  zcdbGetAdsName(en, a);
  // `base` is the line's own start, so the rotation leaves that end in place and swings the other.
  // `base` to `ref` points straight up, which gives the reference angle of 90 degrees.
  const ads_point zero = {0, 0, 0}, base = {10, 0, 0}, ref = {10, 1, 0};
  // A zero displacement is a valid answer: the command must succeed and leave the line where it
  // is.
  ASSERT_EQ(zcedCommand(RTSTR, L"_MOVE", RTENAME, en, RTSTR, L"", RTSTR, L"_D", RT3DPOINT, zero, 0), RTNORM);
  EXPECT_DOUBLE_EQ(startOf(a).x, 10);
  // Reference angle 90 (the vector (0,1)); the user gives 180 at the pause: a turn of +90 about the base.
  answer({L"180"});
  // The last argument is a single backslash, the pause at which the command takes the queued 180
  // as the new angle. The turn is 180 - 90 = 90 degrees, so the end at (20,0), 10 to the right of
  // the base, lands 10 above it at (10,10).
  ASSERT_EQ(zcedCommand(RTSTR, L"_ROTATE", RTENAME, en, RTSTR, L"", RT3DPOINT, base, RTSTR, L"_R", RT3DPOINT, base,
                        RT3DPOINT, ref, RTSTR, L"\\", 0),
            RTNORM);
  ZcDbLine* l = nullptr;
  zcdbOpenObject(l, a, ZcDb::kForRead);
  ZcGePoint3d end = l->endPoint();
  l->close();
  EXPECT_NEAR(end.x, 10, 1e-9);
  EXPECT_NEAR(end.y, 10, 1e-9);
  // The pause must have used up the queued answer; one left over would be read by the next prompt.
  EXPECT_TRUE(input_.empty());
  // Without a reference: the angle straight from the user.
  answer({L"^C"});
  // Escape at the pause ends the whole command, and its RTCAN comes back through zcedCommand.
  EXPECT_EQ(zcedCommand(RTSTR, L"_ROTATE", RTENAME, en, RTSTR, L"", RT3DPOINT, base, RTSTR, L"\\", 0), RTCAN);
}

TEST_F(HostCommandTest, ViewsSavedRestoredAndDeleted) {
  // Held by reference, so the checks below read the view as each command leaves it.
  ZcGsView& view = zcedCurrentView();
  const ads_point p1 = {0, 0, 0}, p2 = {16, 10, 0};
  ASSERT_EQ(zcedCommand(RTSTR, L"_Zoom", RTSTR, L"_W", RT3DPOINT, p1, RT3DPOINT, p2, 0), RTNORM);
  EXPECT_DOUBLE_EQ(view.height(), 10);
  // Set before the save and cleared before the restore, so the last mode check passes only if the
  // saved view carries the mode along with the height.
  view.setMode(ZcGsView::kGouraudShadedWithWireframe);
  ASSERT_EQ(zcedCommand(RTSTR, L"_-view", RTSTR, L"_save", RTSTR, L"Kroja_Cut", 0), RTNORM);
  // Reaches up to y = 200, so zooming to the extents has to make the view much higher than the
  // saved 10.
  line(100, 100, 300, 200);
  ASSERT_EQ(zcedCommand(RTSTR, L"_Zoom", RTSTR, L"_E", 0), RTNORM);
  EXPECT_GT(view.height(), 100);
  view.setMode(0);
  ASSERT_EQ(zcedCommand(RTSTR, L"_-view", RTSTR, L"_restore", RTSTR, L"Kroja_Cut", 0), RTNORM);
  EXPECT_DOUBLE_EQ(view.height(), 10);
  EXPECT_EQ(view.mode(), ZcGsView::kGouraudShadedWithWireframe);
  ASSERT_EQ(zcedCommand(RTSTR, L"_-view", RTSTR, L"_D", RTSTR, L"Kroja_Cut", 0), RTNORM);
  ZcDbViewTable* table = nullptr;
  ASSERT_EQ(db()->getViewTable(table, ZcDb::kForRead), Zcad::eOk);
  ZcDbObjectId id;
  // Looks in the table itself, so the deletion is checked apart from what the restore command
  // below answers.
  EXPECT_NE(table->getAt(L"Kroja_Cut", id), Zcad::eOk);
  table->close();
  EXPECT_EQ(zcedCommand(RTSTR, L"_-view", RTSTR, L"_restore", RTSTR, L"Kroja_Cut", 0), RTERROR);
}

// Feeds whole commands to the loop as the user would type them, empty strings being Enter. An
// answer too many or too few for one command would shift those of the commands after it.
TEST_F(HostCommandTest, DrawingCommandsAtTheCommandLine) {
  answer({L"PLINE", L"0,0", L"10,0", L"A", L"10,10", L"", L"SPLINE", L"0,0", L"5,5", L"10,0", L"",
          L"-LAYER", L"M", L"Sizes", L"C", L"3", L"Sizes", L"", L"POINT", L"1,1", L"ARC", L"0,0", L"1,1", L"2,0",
          L"ERASE", L"1,1", L""});
  zcedCommandLoop();
  ads_name ss;
  ASSERT_EQ(zcedSSGet(L"X", nullptr, nullptr, nullptr, ss), RTNORM);
  std::vector<ZcDbObjectId> all = members(ss);
  // PLINE, SPLINE, POINT and ARC draw four entities and ERASE takes one, which leaves three.
  ASSERT_EQ(all.size(), 3u);  // the point was erased by the pick at 1,1 (the arc passes 1,1 too: newest wins)
  ZcDbPolyline* pl = nullptr;
  ASSERT_EQ(zcdbOpenObject(pl, all[0], ZcDb::kForRead), Zcad::eOk);
  double bulge = 0;
  // A bulge belongs to the vertex where its segment starts, so index 1 is the arc from (10,0). It
  // is the tangent of a quarter of the arc's angle: tan(180/4) = tan 45 = 1, positive because the
  // arc turns counterclockwise.
  pl->getBulgeAt(1, bulge);
  pl->close();
  EXPECT_NEAR(bulge, 1.0, 1e-9);  // a tangent half circle from (10,0) up to (10,10)
  ZcDbSpline* sp = nullptr;
  ASSERT_EQ(zcdbOpenObject(sp, all[1], ZcDb::kForRead), Zcad::eOk);
  EXPECT_EQ(sp->numFitPoints(), 3);
  sp->close();
  EXPECT_FALSE(db()->layerId(L"Sizes").isNull());
  // The M option of -LAYER creates the layer and also makes it current.
  EXPECT_EQ(db()->clayer(), db()->layerId(L"Sizes"));
}

TEST_F(HostCommandTest, SplineditMovesTheNearestFitPoint) {
  ZcGePoint3dArray fit;
  for (double x : {0.0, 5.0, 10.0}) fit.append(ZcGePoint3d(x, x == 5.0 ? 5.0 : 0.0, 0));
  ZcDbObjectId id = zced_kit::addToModelSpace(new ZcDbSpline(fit));
  // `near` is about 0.54 from the fit point (10,0) and much farther from (0,0) and (5,5), so the
  // last point is the one to move.
  const ads_point near = {9.5, 0.2, 0}, target = {12, 1, 0};
  // _M enters fit point moving and _S picks the point nearest to the first position; the second
  // position is its new place. One _X leaves the moving and the other ends the command.
  ASSERT_EQ(zcedCommand(RTSTR, L"_SPLINEDIT", RTSTR, name(id).c_str(), RTSTR, L"_M", RTSTR, L"_S", RT3DPOINT, near,
                        RT3DPOINT, target, RTSTR, L"_X", RTSTR, L"_X", 0),
            RTNORM);
  ZcDbSpline* sp = nullptr;
  zcdbOpenObject(sp, id, ZcDb::kForRead);
  ZcGePoint3d p;
  // Fit points count from 0, so index 2 is the third, formerly at (10,0).
  sp->getFitPointAt(2, p);
  sp->close();
  EXPECT_DOUBLE_EQ(p.x, 12);
  EXPECT_DOUBLE_EQ(p.y, 1);
}

TEST_F(HostCommandTest, MenuLoadUnloadAndToolbars) {
  // The shipped menu file, in the source tree that the test run names (a compiler cache may make
  // __FILE__ relative to the build folder).
  const char* source = std::getenv("KROJA_SOURCE_DIR");
  // Must stop the test here, since a path cannot be built from a null pointer.
  ASSERT_NE(source, nullptr);
  std::wstring menu = (std::filesystem::path(source) / "install/Menu/Kroja.mnu").wstring();
  // Loading a group twice is an error, as checked below, so a group left from earlier would make
  // the first load fail.
  zcedUnloadAllMenuGroups();
  ASSERT_EQ(zcedCommand(RTSTR, L"_MENULOAD", RTSTR, menu.c_str(), 0), RTNORM);
  // Asked in lower case here and in mixed case below: group names match whatever their case.
  EXPECT_EQ(zcedIsMenuGroupLoaded(L"kroja_kroja"), 1);
  EXPECT_EQ(zcedCommand(RTSTR, L"_MENULOAD", RTSTR, menu.c_str(), 0), RTERROR);  // loaded already
  for (const wchar_t* tb : {L"Kroja", L"Kroja_Plot", L"Corners", L"MultiCorners"})
    EXPECT_EQ(zcedCommand(RTSTR, L"_-TOOLBAR", RTSTR, tb, RTSTR, L"_S", 0), RTNORM) << tb;
  // All groups were unloaded at the start, so index 0 is the group just loaded, with the four
  // toolbars shown above.
  EXPECT_EQ(zcedMenuGroups()[0].shown.size(), 4u);
  EXPECT_EQ(zcedCommand(RTSTR, L"_-TOOLBAR", RTSTR, L"NoSuchBar", RTSTR, L"_S", 0), RTERROR);
  ASSERT_EQ(zcedCommand(RTSTR, L"_MENUUNLOAD", RTSTR, L"Kroja_Kroja", 0), RTNORM);
  EXPECT_EQ(zcedIsMenuGroupLoaded(L"Kroja_Kroja"), 0);
  EXPECT_EQ(zcedCommand(RTSTR, L"_MENULOAD", RTSTR, L"/no/such/menu.mnu", 0), RTERROR);
}

}  // namespace

namespace {

TEST_F(HostCommandTest, ObjectSnapModes) {
  line(0, 0, 10, 0);
  zced_kit::addToModelSpace(new ZcDbCircle(ZcGePoint3d(50, 50, 0), ZcGeVector3d::kZAxis, 5));
  // A point, the snap modes and the expected result. With two modes the closer snap wins: from
  // (9,0.5) the nearest point (9,0) is 0.5 away and the end (10,0) about 1.1. For _cen the point
  // lies 0.5 off the circle's edge, though the centre is 5.5 away.
  struct Case {
    double x, y;
    const wchar_t* mode;
    int rc;
    double rx, ry;
  } cases[] = {{4, 0.5, L"_nea", RTNORM, 4, 0},     {9, 0.5, L"_end", RTNORM, 10, 0},
               {2, 0.5, L"_mid", RTNORM, 5, 0},     {9, 0.5, L"_end,_nea", RTNORM, 9, 0},
               {55.5, 50, L"_cen", RTNORM, 50, 50}, {4, 30, L"_nea", RTERROR, 0, 0},
               {4, 0.5, L"_xyz", RTERROR, 0, 0}};
  for (const auto& c : cases) {
    // `r` starts at -1, a value that no case expects, so an untouched result cannot pass.
    ads_point p = {c.x, c.y, 0}, r = {-1, -1, -1};
    ASSERT_EQ(zcedOsnap(p, c.mode, r), c.rc) << c.mode << " at " << c.x << "," << c.y;
    if (c.rc != RTNORM) continue;
    EXPECT_NEAR(r[0], c.rx, 1e-9) << c.mode;
    EXPECT_NEAR(r[1], c.ry, 1e-9) << c.mode;
  }
}

TEST_F(HostCommandTest, InsertBringsADrawingFileInAsABlock) {
  auto file = std::filesystem::temp_directory_path() / ("ed-insert-" + std::to_string(::getpid()) + ".dxf");
  {
    // A second database without a document, used just to write the file. The braces end its life
    // before the insertion.
    ZcDbDatabase side(/*buildDefaultDrawing=*/true, /*noDocument=*/true);
    ZcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(zcdbOpenObject(ms, side.modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
    auto* l = new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(2, 0, 0));
    ms->appendZcDbEntity(l);
    l->close();
    ms->close();
    ASSERT_EQ(side.saveAs(file.wstring().c_str()), Zcad::eOk);
  }
  std::wstring path = file.wstring();
  // "Hole=" before the path names the block to be made from the file.
  ASSERT_EQ(zcedCommand(RTSTR, L"_INSERT", RTSTR, (L"Hole=" + path).c_str(), RTSTR, L"10,20", RTSTR, L"2", RTSTR,
                        L"0", 0),
            RTNORM);
  // Gone before the second insertion, which must therefore use the block already in the drawing.
  std::filesystem::remove(file);
  EXPECT_FALSE(db()->blockId(L"Hole").isNull());
  ads_name ss;
  resbuf* inserts = zcutBuildList(0, L"INSERT", 0);
  ASSERT_EQ(zcedSSGet(L"X", nullptr, nullptr, inserts, ss), RTNORM);
  zcutRelRb(inserts);
  EXPECT_EQ(members(ss).size(), 1u);
  // The same block again, by name only.
  ASSERT_EQ(zcedCommand(RTSTR, L"_INSERT", RTSTR, L"hole", RTSTR, L"0,0", RTSTR, L"", RTSTR, L"", 0), RTNORM);
  // Counts the two references; the line inside the block is not in model space.
  EXPECT_EQ(modelSpaceCount(), 2);
  // An unknown name still ends in RTNORM, so the failure shows in the transcript alone.
  EXPECT_EQ(zcedCommand(RTSTR, L"_INSERT", RTSTR, L"NoSuchBlock", 0), RTNORM);
  EXPECT_NE(transcript().find(L"Block \"NoSuchBlock\" not found."), std::wstring::npos);
}

}  // namespace

namespace {

TEST_F(HostCommandTest, DocumentManagerFilesLocksAndResources) {
  ZcApDocManager* dm = zcDocManagerPtr();
  ZcApDocument* doc = dm->curDocument();
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(doc->isNamed());
  // Locks nest and each unlock ends one; a document without a lock refuses the unlock.
  EXPECT_EQ(dm->lockDocument(doc), Zcad::eOk);
  EXPECT_EQ(dm->lockDocument(doc, ZcAp::kRead), Zcad::eOk);
  // With two locks held, the mode reported is that of the later one.
  EXPECT_EQ(doc->myLockMode(), ZcAp::kRead);
  EXPECT_EQ(dm->unlockDocument(doc), Zcad::eOk);
  EXPECT_EQ(dm->unlockDocument(doc), Zcad::eOk);
  EXPECT_EQ(dm->unlockDocument(doc), Zcad::eLockViolation);
  EXPECT_EQ(dm->lockDocument(nullptr), Zcad::eNoDocument);
  // Resource handles come back in order.
  HINSTANCE before = AfxGetResourceHandle();
  // Only the addresses of `a` and `b` matter: they give two distinct handle values to tell apart.
  int a = 0, b = 0;
  dm->pushResourceHandle(reinterpret_cast<HINSTANCE>(&a));
  dm->pushResourceHandle(reinterpret_cast<HINSTANCE>(&b));
  EXPECT_EQ(AfxGetResourceHandle(), reinterpret_cast<HINSTANCE>(&b));
  dm->popResourceHandle();
  EXPECT_EQ(AfxGetResourceHandle(), reinterpret_cast<HINSTANCE>(&a));
  dm->popResourceHandle();
  EXPECT_EQ(AfxGetResourceHandle(), before);
  // SAVEAS names the document; OPEN reads it back as the current drawing; a bad file keeps the current one.
  auto file = std::filesystem::temp_directory_path() / ("ed-doc-" + std::to_string(::getpid()) + ".dxf");
  line(0, 0, 3, 4);
  ASSERT_EQ(zcedCommand(RTSTR, L"_SAVEAS", RTSTR, file.wstring().c_str(), 0), RTNORM);
  EXPECT_TRUE(dm->curDocument()->isNamed());
  EXPECT_EQ(zcedVarString(L"DWGNAME"), file.filename().wstring());
  ASSERT_EQ(zcedCommand(RTSTR, L"_NEW", 0), RTNORM);
  // Empty after NEW, so the one entity found after OPEN must have come from the file.
  EXPECT_EQ(modelSpaceCount(), 0);
  ASSERT_EQ(zcedCommand(RTSTR, L"_OPEN", RTSTR, file.wstring().c_str(), 0), RTNORM);
  EXPECT_EQ(modelSpaceCount(), 1);
  // Kept to show that the failed OPEN below leaves the very same database current, not a fresh
  // one.
  ZcDbDatabase* opened = db();
  EXPECT_EQ(zcedCommand(RTSTR, L"_OPEN", RTSTR, L"/no/such/drawing.dxf", 0), RTERROR);
  EXPECT_EQ(db(), opened);
  EXPECT_NE(transcript().find(L"Cannot open"), std::wstring::npos);
  std::filesystem::remove(file);
}

}  // namespace

namespace {

TEST_F(HostCommandTest, SetvarGivesAVariableATypedValue) {
  ASSERT_EQ(zcedCommand(RTSTR, L"SETVAR", RTSTR, L"OSMODE", RTSTR, L"513", 0), RTNORM);
  EXPECT_EQ(zcedVarShort(L"OSMODE"), 513);
  ASSERT_EQ(zcedCommand(RTSTR, L"SETVAR", RTSTR, L"OSMODE", RTSTR, L"", 0), RTNORM);  // Enter keeps it
  EXPECT_EQ(zcedVarShort(L"OSMODE"), 513);
  // The refusals below need only differ from RTNORM; which code comes back is left open.
  EXPECT_NE(zcedCommand(RTSTR, L"SETVAR", RTSTR, L"OSMODE", RTSTR, L"many", 0), RTNORM);
  EXPECT_NE(zcedCommand(RTSTR, L"SETVAR", RTSTR, L"NOSUCHVAR", 0), RTNORM);
  // Neither refused command may have touched the value set first.
  EXPECT_EQ(zcedVarShort(L"OSMODE"), 513);
  EXPECT_NE(transcript().find(L"Invalid value for OSMODE."), std::wstring::npos);
  EXPECT_NE(transcript().find(L"Unknown variable name."), std::wstring::npos);
}

}  // namespace
