// IntersectionsDefault.cpp: candidates by selecting the whole drawing around the entity's extents.
#include "toolkit/IntersectionsDefault.h"

#include "toolkit/Extents.h"
#include "toolkit/SSGet.h"
#include "toolkit/UI_Entity.h"
#include "toolkit/ZWDrawer.h"

// Candidates come from a selection over the entity's box, and each crossing is appended to points.
// These pile up over successive calls until MarkPoints draws them all.
bool IntersectionsDefault::Check(const ZcDbObjectId& id) {
  ZcDbExtents box = EntityExtents(id);
  ZcDbObjectIdArray others = SelectAllInView(box.minPoint(), box.maxPoint());
  // Tested before the entity itself is removed, so a selection holding nothing else still answers
  // true, with no points added.
  if (others.isEmpty()) return false;
  others.remove(id);
  UI_Entity entity(id);
  for (const ZcDbObjectId& other : others) {
    if (!id.isValid() || !other.isValid() || other == id) continue;
    entity.intersectWith(other, ZcDb::kOnBothOperands, points);
  }
  return true;
}

int IntersectionsDefault::MarkPoints() { return status = ZWDrawer::AddPoints(points, markers); }
