// RegionByEntities.cpp: regions from curves, united into the first before it joins its record.
#include "toolkit/RegionByEntities.h"

#include "host/db/ZcDbCurve.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbRegion.h"
#include "toolkit/ZWDrawer.h"

namespace {

// Makes one region out of a list of curves. Draw settles the receiving record first, lets
// regionsOf build regions in memory, unites them into the first and adds only that one to the
// drawing. The constants are its own failure codes, told before anything is added.
constexpr int kNoRecord = 379;
constexpr int kNoCurves = 3;
constexpr int kNoRegion = 16;

ZcDbObjectId receivingRecord(const ZcDbObjectId& record) {
  if (!record.isNull()) return record;
  ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
  return db ? db->modelSpaceId() : ZcDbObjectId::kNull;
}

// The regions the curves form (not in a database; the caller owns them).
Zcad::ErrorStatus regionsOf(const ZcDbObjectIdArray& ids, ZcDbVoidPtrArray& regions) {
  ZcDbVoidPtrArray curves;
  std::vector<ZcDbObject*> opened;
  for (const ZcDbObjectId& id : ids) {
    ZcDbObject* object = nullptr;
    if (!id.isValid() || zcdbOpenObject(object, id, ZcDb::kForRead) != Zcad::eOk) continue;
    opened.push_back(object);
    if (ZcDbCurve::cast(object)) curves.append(object);
  }
  Zcad::ErrorStatus es = ZcDbRegion::createFromCurves(curves, regions);
  // Closed only now, because the region builder reads the curves while they are open; objects that
  // are not curves are closed as well.
  for (ZcDbObject* object : opened) object->close();
  return es;
}

}  // namespace

int RegionByEntities::Draw() {
  ZcDbObjectId target = receivingRecord(record);
  if (!target.isValid()) return kNoRecord;
  if (curves.isEmpty()) return kNoCurves;
  ZcDbVoidPtrArray regions;
  regionsOf(curves, regions);
  if (regions.isEmpty()) return kNoRegion;
  auto* first = static_cast<ZcDbRegion*>(regions[0]);
  for (int i = 1; i < regions.length(); ++i) {
    auto* further = static_cast<ZcDbRegion*>(regions[i]);
    first->booleanOper(ZcGe::kBoolUnite, further);
    // Only the first region joins the drawing, so the others are freed once united: three regions
    // mean two unions and two deletes.
    delete further;
  }
  int rc = ZWDrawer::Add(first, region, target);
  if (rc == 0) ids.append(region);
  return rc;
}
