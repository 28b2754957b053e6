// RegionByPoint_Trace.h: the region around a picked point — the host traces the boundary (islands
// detected) and every loop found ends as a region in model space.
#pragma once

#include "host/ge/ZcGePoint3d.h"
#include "toolkit/Drawable.h"

class RegionByPoint_Trace : public Drawable {
 public:
  explicit RegionByPoint_Trace(const ZcGePoint3d& seed) : x(seed.x), y(seed.y), z(seed.z) {}
  // Regions found are added; polylines found become regions (the polyline is erased). Answers the tracing
  // status, or the first failure to add or make a region.
  int Draw() override;

  double x, y, z;
  int lastStatus = 0;  // the tracing status
};
