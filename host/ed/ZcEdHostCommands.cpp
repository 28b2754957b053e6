// ZcEdHostCommands.cpp: the shared kit of the host's commands and their registration.
#include "host/ed/ZcEdHostCommands.h"

#include <memory>

#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbEntity.h"
#include "host/db/ZcDbEntityNames.h"
#include "host/ed/ZcEdCommand.h"
#include "host/ed/ZcEdCommandKit.h"
#include "host/ed/ZcEdConsole.h"
#include "host/ed/ZcEdSelection.h"
#include "host/rx/ZcEdCommandStack.h"

namespace zced_kit {

// May be null; commands that cannot work without a drawing use requireDrawing, which also tells
// the user.
ZcDbDatabase* drawing() { return zcdbHostApplicationServices()->workingDatabase(); }

ZcDbDatabase* requireDrawing() {
  ZcDbDatabase* db = drawing();
  if (!db) zcutPrintf(L"\nNo drawing is open.");
  return db;
}

// Takes ownership of the entity in every case: on each failing path `owned` deletes it and a null
// id is returned, so the caller must not use the pointer afterwards.
ZcDbObjectId addToModelSpace(ZcDbEntity* entity) {
  std::unique_ptr<ZcDbEntity> owned(entity);
  ZcDbDatabase* db = requireDrawing();
  if (!db || !entity) return ZcDbObjectId();
  ZcDbBlockTableRecord* ms = nullptr;
  if (zcdbOpenObject(ms, db->modelSpaceId(), ZcDb::kForWrite) != Zcad::eOk) return ZcDbObjectId();
  entity->setDatabaseDefaults(db);
  ZcDbObjectId id;
  Zcad::ErrorStatus es = ms->appendZcDbEntity(id, entity);
  // The record is closed before the status is looked at, so a failed append does not leave model
  // space open for write.
  ms->close();
  if (es != Zcad::eOk) return ZcDbObjectId();
  // Once appended, the entity belongs to the database. It is released from `owned`, which would
  // otherwise delete it on return, and closed so that others can open it.
  owned.release()->close();
  return id;
}

bool selectObjects(std::vector<ZcDbObjectId>& ids) {
  if (zcedTakeOfferedPickFirst(ids)) return true;  // chosen at the Command: prompt before the command
  ads_name ss;
  int rc = zcedSSGet(nullptr, nullptr, nullptr, nullptr, ss);
  if (rc == RTCAN) {
    cancelled();
    return false;
  }
  // Other outcomes, such as nothing selected, return false without the cancel message.
  if (rc != RTNORM) return false;
  zcedSSIds(ss, ids);
  // The ids have been taken out by now, so the selection set can be given back before the answer.
  zcedSSFree(ss);
  return !ids.empty();
}

// Returns how many entities were really transformed. Ones that cannot be opened for write or
// refuse the matrix are passed over, so three ids with one refused give 2.
int transformAll(const std::vector<ZcDbObjectId>& ids, const ZcGeMatrix3d& m) {
  int n = 0;
  for (const auto& id : ids) {
    ZcDbEntity* ent = nullptr;
    if (zcdbOpenObject(ent, id, ZcDb::kForWrite) != Zcad::eOk) continue;
    if (ent->transformBy(m) == Zcad::eOk) ++n;
    ent->close();
  }
  return n;
}

ZcGePoint3d toPoint(const ads_point p) { return ZcGePoint3d(p[0], p[1], p[2]); }

void cancelled() {
  zcedSetCommandResult(RTCAN);
  zcedWrite(L"\n*Cancel*");
}

}  // namespace zced_kit

namespace {

// Entity names in command lists are typed as "#HANDLE".
bool enameToText(const int64_t* name, std::wstring& text) {
  ZcDbObjectId id;
  ads_name n = {name[0], name[1]};
  if (zcdbGetObjectId(id, n) != Zcad::eOk || !id.isValid()) return false;
  wchar_t buf[32];
  // Handle 0x2A becomes "#2A", the form that zcedParseHandle reads back.
  swprintf(buf, 32, L"#%llX", static_cast<unsigned long long>(id.handle().value()));
  text = buf;
  return true;
}

}  // namespace

void zcedRegisterHostCommands() {
  ZcEdCommandStack* stack = zcedRegisteredCommands();
  // Set before the early return, so the converter is in place even when the commands are already
  // registered.
  zcedSetEnameToText(enameToText);
  // UNDO stands for the whole set: while the host's group holds it, nothing is added a second
  // time.
  if (!stack || stack->lookupCmd(L"UNDO", kZcEdHostGroup)) return;
  zced_kit::registerUndoCommands(stack);
  zced_kit::registerViewCommands(stack);
  zced_kit::registerModifyCommands(stack);
  zced_kit::registerDrawCommands(stack);
  zced_kit::registerFileCommands(stack);
  zced_kit::registerInsertCommand(stack);
  zced_kit::registerVarCommands(stack);
}
