// StretchCandidates.cpp: finding what a grade point's move drags.
#include "grading/StretchCandidates.h"

#include <cmath>

#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbCurve.h"
#include "host/db/ZcDbGroup.h"
#include "host/db/ZcDbPolyline.h"
#include "toolkit/FilterBuffer.h"
#include "toolkit/OpenedObject.h"
#include "toolkit/SSGet.h"
#include "toolkit/UI_Entity.h"

namespace {

// Finds the entities near a grade-point copy by reading its layer, block and group once and
// testing the group's members against them. A copy without a group goes through a filtered
// selection instead. The crossing test runs from cheap to costly: bounding boxes first, then the
// curve's closest point, then intersection with the square's outline.
bool InSquare(const ZcGePoint3d& p, const ZcGePoint3d& centre, double h) {
  return std::fabs(p.x - centre.x) <= h && std::fabs(p.y - centre.y) <= h;
}

// The square's outline, outside the drawing.
ZcDbPolyline Outline(const ZcGePoint3d& c, double h) {
  ZcDbPolyline square;
  square.addVertexAt(0, ZcGePoint2d(c.x - h, c.y - h));
  square.addVertexAt(1, ZcGePoint2d(c.x + h, c.y - h));
  square.addVertexAt(2, ZcGePoint2d(c.x + h, c.y + h));
  square.addVertexAt(3, ZcGePoint2d(c.x - h, c.y + h));
  // Without closing, the left side of the square would be missing and curves crossing only there
  // would not be found.
  square.setClosed(true);
  return square;
}

// What a candidate is compared with, read once from the copy; a null group leads to the selection
// by layer.
struct CopyInfo {
  CString layer;
  ZcDbObjectId block;
  ZcDbObjectId group;
};

bool ReadCopy(const ZcDbObjectId& copy, CopyInfo& info) {
  UI_Entity wrapped(copy);
  if (wrapped.isEmpty()) return false;
  OpenedObject<ZcDbBlockReference> ref(copy, ZcDb::kForRead);
  if (!ref) return false;
  info.layer = ref->layer().c_str();
  info.block = ref->blockTableRecord();
  ref.close();
  wrapped.getGroupId(info.group);
  return true;
}

bool IsCandidate(const ZcDbObjectId& id, const CopyInfo& copy, const ZcGePoint3d& at) {
  if (id.isErased()) return false;
  OpenedObject<ZcDbEntity> entity(id, ZcDb::kForRead);
  // Layer names are compared without regard to case.
  if (!entity || copy.layer.CompareNoCase(entity->layer().c_str()) != 0) return false;
  if (auto* ref = ZcDbBlockReference::cast(entity.get()); ref && ref->blockTableRecord() == copy.block) return false;
  return CrossesSquare(entity.get(), at, kStretchSquareHalfWidth);
}

ZcDbObjectIdArray SelectOnLayer(const CopyInfo& copy, const ZcGePoint3d& at) {
  CString blockName;
  if (OpenedObject<ZcDbBlockTableRecord> block(copy.block, ZcDb::kForRead); block) blockName = block->getName();
  FilterBuffer filter;
  filter.addCoded(8, copy.layer);
  // Group code 8 is the layer and 2 the block name; the NOT pair turns the second into an
  // exclusion, as IsCandidate does for group members.
  filter.beginNot();
  filter.addCoded(2, blockName);
  filter.endNot();
  return SelectAround(at, kStretchSquareHalfWidth, filter.chain());
}

}  // namespace

bool CrossesSquare(const ZcDbEntity* entity, const ZcGePoint3d& centre, double h) {
  ZcDbExtents box;
  // An entity without extents counts as not crossing.
  if (entity->getGeomExtents(box) != Zcad::eOk) return false;
  const ZcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
  // Only boxes wholly to one side are rejected. With the centre at 0 and h = 1, a box starting at
  // x = 1.5 is out, while one starting at x = 1 goes on to the next tests.
  if (hi.x < centre.x - h || lo.x > centre.x + h || hi.y < centre.y - h || lo.y > centre.y + h) return false;
  // Both corners inside mean that the whole entity is inside.
  if (InSquare(lo, centre, h) && InSquare(hi, centre, h)) return true;
  const auto* curve = ZcDbCurve::cast(entity);
  if (!curve) return true;  // texts, references, points: their box stands for them
  ZcGePoint3d closest;
  // A hit settles it, but a miss does not: with h = 1 the closest point may be (1.05, 0), outside,
  // while the curve also cuts the corner at (0.95, 0.95), which is farther away.
  if (curve->getClosestPointTo(centre, closest) == Zcad::eOk && InSquare(closest, centre, h)) return true;
  const ZcDbPolyline outline = Outline(centre, h);
  ZcGePoint3dArray crossings;
  curve->intersectWith(&outline, ZcDb::kOnBothOperands, crossings);
  return !crossings.isEmpty();
}

ZcDbObjectIdArray StretchCandidates(const ZcDbObjectId& copy, const ZcGePoint3d& at) {
  ZcDbObjectIdArray found(0, 8);
  CopyInfo info;
  if (!ReadCopy(copy, info)) return found;
  if (info.group.isNull()) return SelectOnLayer(info, at);
  ZcDbObjectIdArray members;
  // If the group cannot be opened, the list stays empty and so does the result.
  if (OpenedObject<ZcDbGroup> group(info.group, ZcDb::kForRead); group) group->allEntityIds(members);
  for (const ZcDbObjectId& id : members) {
    if (id != copy && IsCandidate(id, info, at)) found.append(id);
  }
  return found;
}
