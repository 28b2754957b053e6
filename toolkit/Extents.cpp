// Extents.cpp: extents through the host's geometric extents of each entity.
#include "toolkit/Extents.h"

#include "host/db/ZcDbEntity.h"
#include "toolkit/OpenedObject.h"
#include "toolkit/ToolkitStatus.h"

ZcDbExtents EntityExtents(const ZcDbObjectId& id) {
  ZcDbExtents box;
  OpenedObject<ZcDbEntity> entity(id, ZcDb::kForRead);
  // Resets the box so that nothing a failed query wrote into it is returned.
  if (entity && entity->getGeomExtents(box) != Zcad::eOk) box = ZcDbExtents();
  return box;
}

// The union starts from what box already holds, so pass a fresh one to get these entities alone.
// The status does not tell whether an entity failed to open.
int AddExtents(const ZcDbObjectIdArray& ids, ZcDbExtents& box) {
  if (ids.isEmpty()) return ToolkitStatus::kNothingHeld;
  for (const ZcDbObjectId& id : ids) box.addExt(EntityExtents(id));
  return Zcad::eOk;
}

// With margin 2, (0,0,0)-(10,5,0) becomes (-2,-2,-2)-(12,7,2).
void GrowExtents(ZcDbExtents& box, double margin) {
  const ZcGeVector3d m(margin, margin, margin);
  box.set(box.minPoint() - m, box.maxPoint() + m);
}
