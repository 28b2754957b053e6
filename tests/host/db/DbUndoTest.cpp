// DbUndoTest.cpp: the undo journal — changes, creations, erasures and group membership inside an undo
// group are taken back exactly and redone.
#include <gtest/gtest.h>

#include "DbDump.h"
#include "DbTestDrawing.h"
#include "host/db/ZcDbCircle.h"
#include "host/db/ZcDbDictionary.h"
#include "host/db/ZcDbGroup.h"
#include "host/db/ZcDbLine.h"

// Runs a mixed batch of edits through the undo journal and compares text dumps of the whole
// drawing before and after. SetUp adds a line and a circle outside any undo group, so undo never
// takes those two away. changeEverything then edits, erases, creates and groups objects as one
// journal entry and leaves their ids in the fixture for the tests to inspect.
class Undo : public DbTestDrawing {
 protected:
  void SetUp() override {
    lineId = add(new ZcDbLine({0, 0, 0}, {1, 0, 0}));
    doomedId = add(new ZcDbCircle({5, 5, 0}, {0, 0, 1}, 1));
    db->registerApp(L"Kroja");
  }

  // One command's worth of changes of every kind.
  void changeEverything() {
    ZcDbUndoJournal& j = db->undoJournal();
    j.beginGroup();
    {
      // Both pointers close at the end of this block. The line is opened for write again further
      // down, and undo refuses to run while an object of the group is open.
      ZcDbObjectPointer<ZcDbLine> line(lineId, ZcDb::kForWrite);
      line->setEndPoint({9, 9, 0});
      line->setColorIndex(1);
      resbuf* xd = zcutBuildList(1001, L"Kroja", 1000, L"tag", 0);
      line->setXData(xd);
      zcutRelRb(xd);
      ZcDbObjectPointer<ZcDbCircle> doomed(doomedId, ZcDb::kForWrite);
      doomed->erase();
    }
    newId = add(new ZcDbLine({2, 2, 0}, {3, 3, 0}));
    ZcDbDictionary* groups = nullptr;
    db->getGroupDictionary(groups, ZcDb::kForWrite);
    auto* group = new ZcDbGroup;
    groups->setAt(L"P|0", group, groupId);
    groups->close();
    group->append(ZcDbObjectIdArray{lineId, newId});
    group->close();
    j.beginGroup();  // nested groups make one
    {
      ZcDbObjectPointer<ZcDbLine> line(lineId, ZcDb::kForWrite);
      line->setStartPoint({-1, -1, 0});
    }
    j.endGroup();
    // Only this outer end completes the entry; the inner pair adds none, so undoCount is 1
    // afterwards.
    ASSERT_EQ(j.endGroup(), Zcad::eOk);
  }

  ZcDbObjectId lineId, doomedId, newId, groupId;
};

TEST_F(Undo, UndoRestoresTheDrawingExactlyAndRedoReapplies) {
  const std::string before = dumpDatabase(*db);
  changeEverything();
  const std::string after = dumpDatabase(*db);
  ASSERT_NE(before, after);
  EXPECT_EQ(db->undoJournal().undoCount(), 1);

  ASSERT_EQ(db->undoJournal().undo(), Zcad::eOk);
  EXPECT_FALSE(doomedId.isErased());
  EXPECT_TRUE(newId.isErased());
  EXPECT_TRUE(peek<ZcDbEntity>(lineId)->persistentReactors().isEmpty());
  // The created objects stay behind as erased objects; everything that existed is as it was.
  std::string restored = dumpDatabase(*db);
  // Only the front part is compared, because the leftovers lengthen the dump after the older
  // objects.
  EXPECT_EQ(restored.substr(0, before.size()), before);

  ASSERT_EQ(db->undoJournal().redo(), Zcad::eOk);
  EXPECT_EQ(dumpDatabase(*db), after);
  EXPECT_EQ(db->undoJournal().redo(), Zcad::eUndoOperationNotAvailable);
}

TEST_F(Undo, NothingIsUndoneWhileAnObjectOfTheGroupIsOpen) {
  changeEverything();
  const std::string after = dumpDatabase(*db);
  ZcDbObjectPointer<ZcDbLine> line(lineId, ZcDb::kForRead);
  // An open for reading is enough to block undo. The refusal changes nothing and keeps the entry,
  // so the same undo succeeds once the line is closed.
  EXPECT_EQ(db->undoJournal().undo(), Zcad::eWasOpenForWrite);
  line.close();
  EXPECT_EQ(dumpDatabase(*db), after);
  EXPECT_EQ(db->undoJournal().undo(), Zcad::eOk);
}

TEST_F(Undo, ChangesOutsideGroupsAndEmptyGroupsRecordNothing) {
  {
    ZcDbObjectPointer<ZcDbLine> line(lineId, ZcDb::kForWrite);
    line->setEndPoint({4, 4, 0});
  }
  db->undoJournal().beginGroup();
  ZcDbObjectPointer<ZcDbLine> reader(lineId, ZcDb::kForRead);  // reading records nothing
  reader.close();
  db->undoJournal().endGroup();
  EXPECT_EQ(db->undoJournal().undoCount(), 0);
  EXPECT_EQ(db->undoJournal().undo(), Zcad::eUndoOperationNotAvailable);
  // The empty group was already ended above, so this end has no begin to match.
  EXPECT_EQ(db->undoJournal().endGroup(), Zcad::eUndoNoGroupBegin);
}
