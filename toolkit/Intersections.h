// Intersections.h: the search for points where given curves meet the rest of the drawing — the curves to
// check, the points found in order (duplicates kept) and the markers put at them.
#pragma once

#include "host/db/ZcDbEntity.h"

class Intersections {
 public:
  // Appends the points where the entity meets others to `points`; false when there was nothing to compare.
  virtual bool Check(const ZcDbObjectId& id) = 0;
  // Marks every point found; answers a status.
  virtual int MarkPoints() = 0;
  virtual ~Intersections() = default;
  // Stops at the first curve that yields a point.
  virtual bool AnyIntersection();
  virtual int CheckAll();

  ZcDbObjectIdArray ids = ZcDbObjectIdArray(0, 8);
  ZcDbObjectIdArray markers = ZcDbObjectIdArray(0, 8);
  ZcGePoint3dArray points = ZcGePoint3dArray(0, 8);
  int status = 374;
};
