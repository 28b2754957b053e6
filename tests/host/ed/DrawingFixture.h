// DrawingFixture.h: editor tests on a new drawing with the host's commands registered, plus helpers to
// add entities and read them back.
#pragma once

#include <string>

#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbEntityNames.h"
#include "host/db/ZcDbLine.h"
#include "host/ed/ZcEdCommand.h"
#include "host/ed/ZcEdCommandKit.h"
#include "host/ed/ZcEdDocManager.h"
#include "host/ed/ZcEdHostCommands.h"
#include "host/ed/ZcEdInput.h"
#include "host/ed/ZcEdSelection.h"
#include "tests/host/ed/EdFixture.h"

// Gives each test a new current drawing and closes it afterwards. EdFixture's constructor runs
// first, so input and output are already redirected when the host commands are registered, the
// document is opened and the implied selection is cleared. line() adds entities and returns their
// ids; startOf() and modelSpaceCount() open what they read and close it again, so a command run
// afterwards can open it for write.
class DrawingFixture : public EdFixture {
 public:
  DrawingFixture() {
    zcedRegisterHostCommands();
    zcDocManagerPtr()->newDocument();
    zcedSSSetFirst(nullptr, nullptr);
  }
  ~DrawingFixture() override { zcDocManagerPtr()->closeDocument(); }

  ZcDbDatabase* db() { return zcedCurDwg(); }
  ZcDbObjectId line(double x1, double y1, double x2, double y2, const wchar_t* layer = nullptr) {
    auto* l = new ZcDbLine(ZcGePoint3d(x1, y1, 0), ZcGePoint3d(x2, y2, 0));
    ZcDbObjectId id = zced_kit::addToModelSpace(l);
    if (layer) {
      // The layer must exist before setLayer() can refer to it by name.
      db()->getOrCreateLayer(layer);
      ZcDbEntity* e = nullptr;
      zcdbOpenObject(e, id, ZcDb::kForWrite);
      e->setLayer(layer);
      e->close();
    }
    return id;
  }
  static std::wstring handleOf(const ZcDbObjectId& id) {
    wchar_t buf[32];
    // A handle of 0x2AF gives "#2AF". The longest 64-bit handle needs 18 characters with the sign
    // and the terminator.
    swprintf(buf, 32, L"#%llX", static_cast<unsigned long long>(id.handle().value()));
    return buf;
  }
  static ZcGePoint3d startOf(const ZcDbObjectId& id) {
    ZcDbLine* l = nullptr;
    // The id must belong to a line, since the pointer is used without a check.
    zcdbOpenObject(l, id, ZcDb::kForRead);
    ZcGePoint3d p = l->startPoint();
    l->close();
    return p;
  }
  // Members of a selection made with zcedSSGet, freed after.
  static std::vector<ZcDbObjectId> members(ads_name ss) {
    std::vector<ZcDbObjectId> ids;
    zcedSSIds(ss, ids);
    zcedSSFree(ss);
    return ids;
  }
  int modelSpaceCount() {
    ZcDbBlockTableRecord* ms = nullptr;
    zcdbOpenObject(ms, db()->modelSpaceId(), ZcDb::kForRead);
    int n = 0;
    // Erased entities can still be in the id list, so its length alone would count too many.
    for (int i = 0; i < ms->entityIds().length(); ++i) n += ms->entityIds()[i].isErased() ? 0 : 1;
    ms->close();
    return n;
  }
};
