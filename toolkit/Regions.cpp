// Regions.cpp: uniting and exploding regions of the drawing.
#include "toolkit/Regions.h"

#include "host/db/ZcDbRegion.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/ZWDrawer.h"

// Works on regions already in the drawing, each opened by its id. Uniting erases the absorbed
// region only after the union has succeeded, so a failure leaves both in place. Exploding adds the
// pieces one by one and leaves the source region untouched.
int UniteRegions(const ZcDbObjectId& a, ZcDbObjectId& b) {
  if (b.isNull()) {
    b = a;
    return 0;
  }
  if (a == b) return 0;
  ZcDbObjectPointer<ZcDbRegion> into(b, ZcDb::kForWrite), from(a, ZcDb::kForWrite);
  if (into.openStatus() != Zcad::eOk) return into.openStatus();
  if (from.openStatus() != Zcad::eOk) return from.openStatus();
  Zcad::ErrorStatus es = into->booleanOper(ZcGe::kBoolUnite, from.get());
  if (es != Zcad::eOk) return es;
  return from->erase();
}

int ExplodeRegion(const ZcDbObjectId& region, ZcDbObjectIdArray& curves) {
  ZcDbVoidPtrArray pieces;
  {
    // The inner block ends the read opening before the pieces are added.
    ZcDbObjectPointer<ZcDbRegion> source(region, ZcDb::kForRead);
    if (source.openStatus() != Zcad::eOk) return source.openStatus();
    Zcad::ErrorStatus es = source->explode(pieces);
    if (es != Zcad::eOk) return es;
  }
  int result = 0;
  // One failed piece does not stop the rest: the first failure is returned, while curves still
  // receives every id that was added.
  for (void* p : pieces) {
    ZcDbObjectId id;
    int rc = ZWDrawer::Add(static_cast<ZcDbEntity*>(p), id);
    if (rc == 0) curves.append(id);
    else if (result == 0) result = rc;
  }
  return result;
}
