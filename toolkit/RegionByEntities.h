// RegionByEntities.h: one region made from closed curves of the drawing (all the regions they form,
// united), appended to model space or a given block record.
#pragma once

#include "toolkit/Drawable.h"

class RegionByEntities : public Drawable {
 public:
  RegionByEntities() = default;
  explicit RegionByEntities(const ZcDbObjectIdArray& curves, const ZcDbObjectId& record = ZcDbObjectId::kNull)
      : curves(curves), record(record) {}

  // 379 no receiving record, 3 no curves, 16 no region formed; otherwise the status of adding.
  int Draw() override;

  ZcDbObjectIdArray curves;
  ZcDbObjectId record;  // null: model space of the working drawing
  ZcDbObjectId region;  // the region made
};
