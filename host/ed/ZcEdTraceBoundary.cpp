// ZcEdTraceBoundary.cpp: boundary tracing over the visible curves of model space (layers on and thawed).
#include "host/ed/ZcEdTraceBoundary.h"

#include <vector>

#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbCurve.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbLayerTableRecord.h"
#include "host/db/ZcDbRegion.h"
#include "host/ge/ZcGeRegion.h"

namespace {

// Curves on a layer that is off or frozen are not seen, so they bound nothing.
bool onShownLayer(const ZcDbEntity& entity) {
  ZcDbObjectPointer<ZcDbLayerTableRecord> layer(entity.layerId(), ZcDb::kForRead);
  // A layer that cannot be opened counts as shown, so its entities still bound the area; the test
  // comes first because the layer may be read only once it has opened.
  return layer.openStatus() != Zcad::eOk || (!layer->isOff() && !layer->isFrozen());
}

std::vector<ZcGeCurveData> modelSpaceCurves(ZcDbDatabase* db) {
  std::vector<ZcGeCurveData> curves;
  ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId(), ZcDb::kForRead);
  if (space.openStatus() != Zcad::eOk) return curves;
  for (const ZcDbObjectId& id : space->entityIds()) {
    if (id.isErased() || id.isTransient()) continue;
    ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
    if (entity.openStatus() != Zcad::eOk || entity->visibility() == ZcDb::kInvisible) continue;
    if (!onShownLayer(*entity.get())) continue;
    // The cast answers null for an entity that is not a curve, which leaves texts, inserts and the
    // like out of the trace.
    if (auto* curve = ZcDbCurve::cast(entity.get())) curves.push_back(curve->curveData());
  }
  return curves;
}

ZcDbEntity* boundaryEntity(const ZcGeRegionLoop& loop, ZcDbDatabase* db) {
  ZcDbEntity* entity = nullptr;
  ZcGePolylineData polyline;
  // A polyline is tried first; a loop that cannot become one falls through to a region.
  if (zcgeLoopToPolyline(loop, polyline) == Zcad::eOk) {
    entity = zcdbCurveFromData(ZcGeCurveData(polyline));
  } else {
    auto* region = new ZcDbRegion;
    ZcGeRegionData data;
    data.loops.push_back(loop);
    // The loop stands alone in its region, so even an island's loop must be an outer boundary
    // here, not a hole.
    data.loops.back().isHole = false;
    if (region->setGeRegion(ZcGeRegion(data)) != Zcad::eOk) {
      // Nobody else holds the region yet, so it has to be freed here before giving up on the loop.
      delete region;
      return nullptr;
    }
    entity = region;
  }
  if (entity) entity->setDatabaseDefaults(db);
  return entity;
}

}  // namespace

Zcad::ErrorStatus zcedTraceBoundary(const ZcGePoint3d& seed, bool detectIslands, ZcDbVoidPtrArray& boundaries) {
  ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
  if (!db) return Zcad::eNoDatabase;
  std::vector<ZcGeRegionLoop> loops;
  Zcad::ErrorStatus es = zcgeTraceBoundary(modelSpaceCurves(db), seed, detectIslands, loops);
  if (es != Zcad::eOk) return es;
  // A loop that yields no entity is skipped and the others are still handed over; each appended
  // pointer becomes the caller's to add or delete.
  for (const ZcGeRegionLoop& loop : loops)
    if (ZcDbEntity* entity = boundaryEntity(loop, db)) boundaries.append(entity);
  return boundaries.isEmpty() ? Zcad::eNotApplicable : Zcad::eOk;
}
