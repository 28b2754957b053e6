// ToolkitFixture.h: a new drawing with the host's commands, a scripted command line (answers queued,
// output kept) and helpers that add entities to model space and read them back.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbCircle.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbLine.h"
#include "host/db/ZcDbMText.h"
#include "host/db/ZcDbText.h"
#include "host/db/ZcDbSymbolTables.h"
#include "host/ed/ZcEdCommandKit.h"
#include "host/ed/ZcEdConsole.h"
#include "host/ed/ZcEdDocManager.h"
#include "host/ed/ZcEdHostCommands.h"
#include "host/ed/ZcEdSelection.h"
#include "host/ed/ZcEdVars.h"

// Gives each test its own document and a scripted command line, and closes that document
// afterwards. Tests queue their answers first, then run a command that reads them, and finally
// look at the transcript or at the ids the helpers returned. The static helpers put entities into
// model space and hand back ids, not pointers. The reading helpers open an object by id, copy what
// they need and close it again, so they leave nothing open for the code under test to trip over.
class ToolkitFixture : public ::testing::Test {
 protected:
  ToolkitFixture() : inputScope_(&input_), outputScope_(&output_) {
    zcedResetSysVars();
    zcedClearPendingInput();
    zcedRegisterHostCommands();
    zcDocManagerPtr()->newDocument();
    zcedSSSetFirst(nullptr, nullptr);
  }
  // The body runs before the members are destroyed, so the document closes while the scripted
  // input and the captured output are still in place.
  ~ToolkitFixture() override { zcDocManagerPtr()->closeDocument(); }

  ZcDbDatabase* db() { return zcedCurDwg(); }
  void answer(std::initializer_list<std::wstring> lines) {
    for (const auto& l : lines) input_.push(l);
  }
  const std::wstring& transcript() const { return output_.text(); }

  static ZcDbObjectId add(ZcDbEntity* e) { return zced_kit::addToModelSpace(e); }
  static ZcDbObjectId line(double x1, double y1, double x2, double y2) {
    return add(new ZcDbLine(ZcGePoint3d(x1, y1, 0), ZcGePoint3d(x2, y2, 0)));
  }
  static ZcDbObjectId circle(double x, double y, double r) {
    return add(new ZcDbCircle(ZcGePoint3d(x, y, 0), ZcGeVector3d::kZAxis, r));
  }
  static ZcDbObjectId text(double x, double y) { return add(new ZcDbText(ZcGePoint3d(x, y, 0), L"T")); }
  static ZcDbObjectId mtext(double x, double y) {
    auto* t = new ZcDbMText;
    t->setLocation(ZcGePoint3d(x, y, 0));
    t->setContents(L"M");
    return add(t);
  }
  // A reference of a new empty block named `name` (made on first use).
  ZcDbObjectId reference(double x, double y, const wchar_t* name = L"B") {
    // A second call with the same name finds the block and adds only another reference to it.
    ZcDbObjectId block = db()->blockId(name);
    if (block.isNull()) {
      ZcDbBlockTable* table = nullptr;
      EXPECT_EQ(db()->getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
      auto* record = new ZcDbBlockTableRecord;
      record->setName(name);
      // add() also fills in `block`, the id the reference below is built from.
      EXPECT_EQ(table->add(block, record), Zcad::eOk);
      record->close();
      table->close();
    }
    return add(new ZcDbBlockReference(ZcGePoint3d(x, y, 0), block));
  }

  static ZcGePoint3d lineStart(const ZcDbObjectId& id) {
    ZcDbLine* l = nullptr;
    EXPECT_EQ(zcdbOpenObject(l, id, ZcDb::kForRead), Zcad::eOk);
    // If the open fails, the origin is returned after a recorded failure, so a later comparison
    // with (0, 0, 0) may still pass in a failing test.
    ZcGePoint3d p = l ? l->startPoint() : ZcGePoint3d();
    if (l) l->close();
    return p;
  }
  static ZcGePoint3d lineEnd(const ZcDbObjectId& id) {
    ZcDbLine* l = nullptr;
    EXPECT_EQ(zcdbOpenObject(l, id, ZcDb::kForRead), Zcad::eOk);
    ZcGePoint3d p = l ? l->endPoint() : ZcGePoint3d();
    if (l) l->close();
    return p;
  }
  // Whether the object can be opened for write now, i.e. nothing holds it open.
  static bool isClosed(const ZcDbObjectId& id) {
    ZcDbObject* o = nullptr;
    // Any failure to open gives false, whatever its cause, not just an object that is still open.
    if (zcdbOpenObject(o, id, ZcDb::kForWrite) != Zcad::eOk) return false;
    o->close();
    return true;
  }

  ZcEdQueueInput input_;
  ZcEdStringOutput output_;

 private:
  // Declared after input_ and output_, whose addresses the scopes take: members are destroyed in
  // reverse order, so both scopes end while their targets still exist.
  ZcEdInputScope inputScope_;
  ZcEdOutputScope outputScope_;
};

// The tolerance applies to each axis separately, not to the distance between the points.
inline void ExpectNear(const ZcGePoint3d& actual, const ZcGePoint3d& expected, double tol = 1e-9) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}
