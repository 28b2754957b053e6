// LayoutDrawerInsertCalc.cpp: the temporary reference, the box test by crossing selection and the
// column-by-column walk of the cursor.
#include "plot/LayoutDrawerInsertCalc.h"

#include <cmath>
#include <vector>

#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbDatabase.h"
#include "plot/LayoutSearchMemo.h"
#include "toolkit/BlockInsert.h"
#include "toolkit/Extents.h"
#include "toolkit/OpenedObject.h"
#include "toolkit/ResBuf.h"
#include "toolkit/UI_Kolekcja.h"

namespace {

bool HoldsXY(const ZcDbExtents& box, const ZcGePoint3d& p) {
  return p.x >= box.minPoint().x && p.x <= box.maxPoint().x && p.y >= box.minPoint().y && p.y <= box.maxPoint().y;
}

}  // namespace

LayoutDrawerInsertCalc::~LayoutDrawerInsertCalc() {
  if (temporary.isValid()) EraseEntity(temporary);
}

double LayoutDrawerInsertCalc::RotationRadians() const { return rotation / 180.0 * M_PI; }

int LayoutDrawerInsertCalc::Prepare() {
  if (blockName.IsEmpty()) return kEmptyName;
  pieces = Layout_drawer::LayoutPieces();
  ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
  if (!db || db->blockId(blockName).isNull()) return kBlockMissing;
  if (InsertBlock(blockName, ZcGePoint3d::kOrigin, ZcGeVector3d::kZAxis, 1.0, RotationRadians(), temporary) != 0)
    return kNotInserted;
  const ZcDbExtents measured = EntityExtents(temporary);
  size = measured.maxPoint() - measured.minPoint();
  // Out of the way of the search: the piece's maximum corner on the origin.
  temporaryPosition_ = ZcGePoint3d::kOrigin - (measured.maxPoint() - ZcGePoint3d::kOrigin);
  if (MoveBlock(temporary, temporaryPosition_) != 0) return kNotInserted;
  temporaryMin_ = EntityExtents(temporary).minPoint();
  return 0;
}

ZcGePoint3d LayoutDrawerInsertCalc::InsertionPoint(const ZcGePoint3d& target) const {
  return temporaryPosition_ - (temporaryMin_ - ZcGePoint3d::kOrigin) + (target - ZcGePoint3d::kOrigin);
}

int LayoutDrawerInsertCalc::Search(ZcGePoint3d& target) {
  const double W = drawer.width;
  const double Lb = drawer.length;
  if (size.y > W || size.x > Lb) return kNoRoom;
  if (pieces.isEmpty()) {
    target = ZcGePoint3d::kOrigin;
    return 0;
  }
  for (const ZcDbObjectId& id : pieces) placed.addExt(ExtentsOf(id));
  if ((placed.maxPoint().x - placed.minPoint().x) + size.x > Lb) return kNoRoom;
  // Tests an earlier search for this box made, whose answers the drawing's changes since cannot alter, are
  // taken as they were: the walk goes on from the first step that may now end differently.
  const LayoutSearchKey key{placed.minPoint(), size, W};
  LayoutSearchMemo& memo = LayoutSearchMemo::Instance();
  std::vector<LayoutSearchStep> steps;
  if (!memo.Resume(key, temporary, steps, cursor)) cursor = key.start;
  ZcDbExtents taken;
  for (;;) {
    if (cursor.y + size.y > W) {
      // A new column starts at y = 1; a piece too tall for that can never be placed from here on.
      if (kStep + size.y > W) return kNoRoom;
      const ZcGePoint3d from = cursor;
      cursor.y = kStep;
      steps.push_back({from, cursor});
      if (Occupied(taken)) {
        cursor.x = taken.maxPoint().x + kStep;
        Occupied(taken);
      }
      continue;
    }
    steps.push_back({cursor, cursor});
    if (!Occupied(taken)) {
      target = cursor;
      memo.Remember(key, temporary, std::move(steps));
      return 0;
    }
    cursor.y = taken.maxPoint().y + kStep;
  }
}

double LayoutDrawerInsertCalc::UsedLengthWith(const ZcGePoint3d& target) const {
  const double end = target.x + size.x;
  return pieces.isEmpty() ? end : std::fmax(end, placed.maxPoint().x);
}

const ZcDbExtents& LayoutDrawerInsertCalc::ExtentsOf(const ZcDbObjectId& id) {
  return LayoutSearchMemo::Instance().ExtentsOf(id);
}

bool LayoutDrawerInsertCalc::Occupied(ZcDbExtents& taken) {
  ResBuf filter;
  filter.addCoded(0, L"INSERT");
  const ZcGePoint3d corner = cursor + size;
  UI_Kolekcja crossing;
  crossing.SelectCrossing(cursor, corner, filter.chain());
  crossing.ids.remove(temporary);
  if (crossing.isEmpty()) return false;
  taken = ZcDbExtents();
  for (const ZcDbObjectId& id : crossing.ids) taken.addExt(ExtentsOf(id));
  GrowExtents(taken, kMargin);
  return HoldsXY(taken, cursor) || HoldsXY(taken, corner);
}
