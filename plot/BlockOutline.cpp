// BlockOutline.cpp: each curve of a loop halved in parameter until its chords hold, the pieces joined end to
// end in the loop's order, the largest loop kept.
#include "plot/BlockOutline.h"

#include <algorithm>
#include <cmath>

#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbRegion.h"
#include "host/ge/ZcGeCurve.h"
#include "toolkit/CurveFlattening.h"
#include "toolkit/OpenedObject.h"

namespace {

using kroja::nest::Point;
using kroja::nest::Ring;

Point At(const ZcGeCurve& curve, double param) {
  ZcGePoint3d p;
  curve.getPointAtParam(param, p);
  return {p.x, p.y};
}

// The curve's points from start to end; polylines are refined vertex to vertex, so their corners stay points.
Ring Sampled(const ZcGeCurve& curve, double tolerance) {
  const double start = curve.startParam(), end = curve.endParam();
  std::vector<double> breaks{start};
  if (std::holds_alternative<ZcGePolylineData>(curve.data()))
    for (double t = std::floor(start) + 1; t < end - 1e-9; t += 1.0) breaks.push_back(t);
  breaks.push_back(end);
  return kroja::Flattened<Point>([&curve](double t) { return At(curve, t); }, breaks, tolerance);
}

double Distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The loop's curves joined in order, each turned round when its end meets the chain.
Ring LoopPolygon(const ZcGeRegionLoop& loop, double tolerance) {
  Ring ring;
  for (const ZcGeCurveData& data : loop.curves) {
    const ZcGeCurve curve(data);
    if (!curve.isValid()) return {};
    Ring points = Sampled(curve, tolerance);
    if (!ring.empty() && Distance(points.back(), ring.back()) < Distance(points.front(), ring.back()))
      std::reverse(points.begin(), points.end());
    ring.insert(ring.end(), points.begin() + (ring.empty() ? 0 : 1), points.end());
  }
  if (ring.size() > 1 && Distance(ring.front(), ring.back()) <= tolerance) ring.pop_back();
  return ring;
}

double Area(const Ring& ring) {
  double twice = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const Point &a = ring[i], &b = ring[(i + 1) % ring.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

}  // namespace

bool BlockOutline(const ZcDbObjectId& block, double tolerance, Ring& ring) {
  OpenedObject<ZcDbBlockTableRecord> record(block, ZcDb::kForRead);
  if (!record) return false;
  const ZcDbObjectIdArray ids = record->entityIds();
  record.close();
  for (const ZcDbObjectId& id : ids) {
    if (id.isErased()) continue;
    OpenedObject<ZcDbRegion> region(id, ZcDb::kForRead);
    if (!region) continue;
    ring.clear();
    for (const ZcGeRegionLoop& loop : region->geRegion().data().loops) {
      if (loop.isHole) continue;  // nothing is laid inside a piece
      Ring polygon = LoopPolygon(loop, tolerance);
      if (polygon.size() >= 3 && std::abs(Area(polygon)) > std::abs(Area(ring))) ring = std::move(polygon);
    }
    if (Area(ring) < 0) std::reverse(ring.begin(), ring.end());
    return ring.size() >= 3;
  }
  return false;
}
