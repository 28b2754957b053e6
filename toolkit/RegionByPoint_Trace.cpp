// RegionByPoint_Trace.cpp: boundary tracing results turned into regions.
#include "toolkit/RegionByPoint_Trace.h"

#include "host/db/ZcDbPolyline.h"
#include "host/db/ZcDbRegion.h"
#include "host/ed/ZcEdTraceBoundary.h"
#include "toolkit/Printer.h"
#include "toolkit/RegionByEntities.h"
#include "toolkit/ReportFailure.h"
#include "toolkit/UI_Entity.h"
#include "toolkit/ZWDrawer.h"

namespace {

// Traces the boundary around a point and turns what the host finds into regions in model space.
// Regions are added directly, while polylines are added, converted through RegionByEntities and
// erased. Successful region ids collect in ids, and one failure does not stop the rest.
constexpr int kUnusedResult = 4;

// Adds the entity to model space; the failure is reported as this tracer's.
int addTraced(ZcDbEntity* entity, ZcDbObjectId& id) {
  int rc = ZWDrawer::Add(entity, id);
  if (rc != 0) ReportFailure(L"RegionByPoint_Trace::Draw", rc);
  return rc;
}

}  // namespace

int RegionByPoint_Trace::Draw() {
  ZcDbVoidPtrArray found;
  lastStatus = zcedTraceBoundary(ZcGePoint3d(x, y, z), /*detectIslands=*/true, found);
  // Starts as the trace status and is replaced only while 0, so the first failure is the one
  // returned.
  int result = lastStatus;
  bool unused = false;
  for (void* p : found) {
    auto* entity = static_cast<ZcDbEntity*>(p);
    ZcDbObjectId id;
    if (ZcDbRegion::cast(entity)) {
      int rc = addTraced(entity, id);
      if (rc == 0) ids.append(id);
      else if (result == 0) result = rc;
    } else if (ZcDbPolyline::cast(entity)) {
      int rc = addTraced(entity, id);
      if (rc != 0) {
        if (result == 0) result = rc;
        continue;
      }
      // RegionByEntities works from ids, which is why the polyline had to join the drawing first.
      ZcDbObjectIdArray curves;
      curves.append(id);
      RegionByEntities region(curves);
      rc = region.Draw();
      if (rc == 0) ids.append(region.region);
      else if (result == 0) result = rc;
      // The polyline is only a helper and goes whether or not its region was made.
      UI_Entity(id).erase();
    } else {
      delete entity;
      unused = true;
    }
  }
  if (unused) {
    PrintText(L"! make region by curves! ", /*newLineFirst=*/true);
    PrintStatus(kUnusedResult);
  }
  return result;
}
