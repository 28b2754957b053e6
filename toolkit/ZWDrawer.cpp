// ZWDrawer.cpp: adding entities to model space (or a record), point markers and leaders.
#include "toolkit/ZWDrawer.h"

#include <cmath>

#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbLeader.h"
#include "host/db/ZcDbPoint.h"
#include "host/ed/ZcEdConsole.h"
#include "host/ge/ZcGeMatrix3d.h"
#include "toolkit/Printer.h"

namespace ZWDrawer {
namespace {

// Puts newly allocated entities into a block record, with model space of the working drawing as
// the default. Points and leaders are built here and passed to Add, which takes over the entity:
// it is closed once appended and deleted if that fails. Callers must therefore not touch the
// pointer after Add and should go on with the id.
ZcDbObjectId targetRecord(const ZcDbObjectId& record) {
  if (!record.isNull()) return record;
  ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
  return db ? db->modelSpaceId() : ZcDbObjectId::kNull;
}

int reportAddFailure(int code) {
  PrintText(L"ZWDrawer::Add", /*newLineFirst=*/true);
  PrintStatus(code);
  return code;
}

}  // namespace

int Add(ZcDbEntity* entity, ZcDbObjectId& id, const ZcDbObjectId& record) {
  id = ZcDbObjectId::kNull;
  if (!entity) return reportAddFailure(kNoEntity);
  ZcDbBlockTableRecord* owner = nullptr;
  ZcDbObjectId target = targetRecord(record);
  if (!target.isValid() || zcdbOpenObject(owner, target, ZcDb::kForWrite) != Zcad::eOk) {
    delete entity;
    return reportAddFailure(kNoModelSpace);
  }
  // Once appended, the entity belongs to the database and may only be closed; until then it is
  // ours to delete.
  Zcad::ErrorStatus es = owner->appendZcDbEntity(id, entity);
  owner->close();
  if (es != Zcad::eOk) {
    delete entity;
    id = ZcDbObjectId::kNull;
    return reportAddFailure(es);
  }
  entity->close();
  return 0;
}

int Add(ZcDbEntity* entity) {
  ZcDbObjectId id;
  return Add(entity, id);
}

// After a failure the ids no longer line up with the points: if the second of 3 fails, `ids` gains
// 2 entries and the second one belongs to the third point.
int AddPoints(const ZcGePoint3dArray& points, ZcDbObjectIdArray& ids) {
  int first = 0;
  for (const ZcGePoint3d& p : points) {
    auto* point = new ZcDbPoint(p);
    point->setDatabaseDefaults(zcdbHostApplicationServices()->workingDatabase());
    ZcDbObjectId id;
    int rc = Add(point, id);
    if (rc == 0) ids.append(id);
    else if (first == 0) first = rc;
  }
  return first;
}

int DrawLeader(const ZcGePoint3d& first, const ZcGePoint3d& second, double arrowSize, double dimScale,
               ZcDbObjectId& id) {
  id = ZcDbObjectId::kNull;
  // Tested before the leader is allocated, so this return leaves nothing to free.
  if (first.distanceTo(second) < 0.00001) return kPointsTooClose;
  auto* leader = new ZcDbLeader;
  leader->setDatabaseDefaults(zcdbHostApplicationServices()->workingDatabase());
  // The product is 0 as soon as one end has z = 0: heights 0 and 50 take this branch, heights 1
  // and 5 give 5 and take the other.
  if (std::fabs(first.z * second.z) < 0.1) {
    // The arrowhead sits at the first vertex, so `second` is appended first.
    leader->appendVertex(second);
    leader->appendVertex(first);
  } else {
    // Points well off the XY plane: built in the (z, y, x) plane, then turned back into place.
    leader->appendVertex(ZcGePoint3d(second.z, second.y, second.x));
    leader->appendVertex(ZcGePoint3d(first.z, first.y, first.x));
    ZcGeMatrix3d turn = ZcGeMatrix3d::rotation(M_PI / 2, ZcGeVector3d(0, -1, 0), ZcGePoint3d::kOrigin);
    ZcGeMatrix3d move = ZcGeMatrix3d::translation(ZcGeVector3d(first.x, first.y, 0));
    leader->transformBy(move * turn);
  }
  leader->setDimasz(arrowSize);
  leader->setDimscale(dimScale);
  return Add(leader, id);
}

}  // namespace ZWDrawer
