// CheckIntersections_cmd.cpp: every layout piece intersected with what lies across its extents, the
// points made unique and marked.
#include "plot/CheckIntersections_cmd.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "host/db/ZcDbAttributeDefinition.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbRegion.h"
#include "host/ge/ZcGeMatrix3d.h"
#include "plot/Layout_drawer.h"
#include "toolkit/OpenedObject.h"
#include "toolkit/Extents.h"
#include "toolkit/SSGet.h"
#include "toolkit/UI_Entity.h"
#include "toolkit/ZWDrawer.h"
#include "toolkit/ZW_View.h"

namespace {

// Keeps the window from being a line for a piece without height or width.
constexpr double kWindowMargin = 0.000001;
// Cells wider than the duplicate distance, so that a near point is in the point's cell or a neighbour.
constexpr double kCell = 0.000001;
constexpr double kLargestCell = 1e15;

// The points kept so far, by cell.
class PointCells {
 public:
  bool HasNear(const ZcGePoint3d& p) const {
    const long long cx = Cell(p.x), cy = Cell(p.y);
    for (long long dx = -1; dx <= 1; ++dx)
      for (long long dy = -1; dy <= 1; ++dy) {
        const auto found = cells_.find(Key(cx + dx, cy + dy));
        if (found == cells_.end()) continue;
        for (const ZcGePoint3d& q : found->second)
          if (p.distanceTo(q) < CheckIntersections_cmd::kSamePoint) return true;
      }
    return false;
  }
  void Add(const ZcGePoint3d& p) { cells_[Key(Cell(p.x), Cell(p.y))].push_back(p); }

 private:
  static long long Cell(double v) {
    const double cell = std::floor(v / kCell);
    return static_cast<long long>(std::fmax(-kLargestCell, std::fmin(kLargestCell, cell)));
  }
  static unsigned long long Key(long long x, long long y) {
    return static_cast<unsigned long long>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<unsigned long long>(y);
  }
  std::unordered_map<unsigned long long, std::vector<ZcGePoint3d>> cells_;
};

// Boxes that do not meet hold no common point; a part without extents is always compared.
bool MayMeet(const ZcDbExtents& a, const ZcDbExtents& b) {
  if (!a.isValid() || !b.isValid()) return true;
  return a.minPoint().x <= b.maxPoint().x && b.minPoint().x <= a.maxPoint().x && a.minPoint().y <= b.maxPoint().y &&
         b.minPoint().y <= a.maxPoint().y;
}

// One zoom over every piece, so that the search of each piece finds its window in view and does not
// zoom again (every zoom is a host command, after which the host looks at the drawing anew).
void ShowAll(const ZcDbObjectIdArray& pieces) {
  ZcDbExtents all;
  if (AddExtents(pieces, all) != 0) return;
  GrowExtents(all, kWindowMargin);
  ZW_View view;
  if (!view.isPointInView(all.minPoint()) || !view.isPointInView(all.maxPoint()))
    view.zoomWindow(all.minPoint(), all.maxPoint());
}

}  // namespace

bool LayoutIntersections::Check(const ZcDbObjectId& id) {
  ZcDbExtents box = EntityExtents(id);
  GrowExtents(box, kWindowMargin);
  SSGet crossing(3);
  crossing.RunInView(box.minPoint(), box.maxPoint());
  if (crossing.ids.isEmpty()) return false;
  const Parts* piece = PartsOf(id);
  UI_Entity entity(id);
  for (const ZcDbObjectId& other : crossing.ids) {
    if (!other.isValid() || other == id) continue;
    if (piece) Intersect(*piece, other);
    else entity.intersectWith(other, ZcDb::kOnBothOperands, points);
  }
  return true;
}

const LayoutIntersections::Parts* LayoutIntersections::PartsOf(const ZcDbObjectId& id) {
  if (const auto found = parts_.find(id); found != parts_.end()) return &found->second;
  if (pieces_.empty()) pieces_.insert(ids.begin(), ids.end());
  if (!pieces_.count(id)) return nullptr;
  OpenedObject<ZcDbBlockReference> reference(id, ZcDb::kForRead);
  if (!reference) return nullptr;
  const ZcGeMatrix3d placed = reference->blockTransform();
  OpenedObject<ZcDbBlockTableRecord> block(reference->blockTableRecord(), ZcDb::kForRead);
  reference.close();
  if (!block) return nullptr;
  const ZcDbObjectIdArray content = block->entityIds();
  block.close();
  Parts& made = parts_[id];
  for (const ZcDbObjectId& member : content) {
    if (member.isErased()) continue;
    OpenedObject<ZcDbEntity> entity(member, ZcDb::kForRead);
    if (!entity || ZcDbRegion::cast(entity.get()) || ZcDbAttributeDefinition::cast(entity.get())) continue;
    ZcDbEntity* copy = nullptr;
    if (entity->getTransformedCopy(placed, copy) != Zcad::eOk) continue;
    Part part{std::unique_ptr<ZcDbEntity>(copy), ZcDbExtents()};
    if (copy->getGeomExtents(part.box) == Zcad::eOk) GrowExtents(part.box, kWindowMargin);
    else part.box = ZcDbExtents();
    made.push_back(std::move(part));
  }
  return &made;
}

void LayoutIntersections::Intersect(const Parts& piece, const ZcDbObjectId& other) {
  if (const Parts* otherPiece = PartsOf(other)) {
    for (const Part& a : piece)
      for (const Part& b : *otherPiece)
        if (MayMeet(a.box, b.box)) a.entity->intersectWith(b.entity.get(), ZcDb::kOnBothOperands, points);
    return;
  }
  OpenedObject<ZcDbEntity> entity(other, ZcDb::kForRead);
  if (!entity) return;
  ZcDbExtents box;
  if (entity->getGeomExtents(box) == Zcad::eOk) GrowExtents(box, kWindowMargin);
  else box = ZcDbExtents();
  for (const Part& a : piece)
    if (MayMeet(a.box, box)) a.entity->intersectWith(entity.get(), ZcDb::kOnBothOperands, points);
}

ZcGePoint3dArray CheckIntersections_cmd::WithoutDuplicates(const ZcGePoint3dArray& points) {
  ZcGePoint3dArray kept(0, 8);
  PointCells cells;
  for (const ZcGePoint3d& p : points) {
    if (cells.HasNear(p)) continue;
    cells.Add(p);
    kept.append(p);
  }
  return kept;
}

void CheckIntersections_cmd::Execute() {
  pieces = Layout_drawer::LayoutPieces();
  if (pieces.isEmpty()) {
    status = 0;
    return;
  }
  ShowAll(pieces);
  LayoutIntersections search;
  search.ids = pieces;
  search.CheckAll();
  found = WithoutDuplicates(search.points);
  ZcDbObjectIdArray marks(0, 8);
  status = ZWDrawer::AddPoints(found, marks);
}
