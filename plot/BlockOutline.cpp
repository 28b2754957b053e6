// BlockOutline.cpp: each curve of a loop halved in parameter until its chords hold, the pieces joined end to
// end in the loop's order, the largest loop kept.
#include "plot/BlockOutline.h"

#include <algorithm>
#include <cmath>

#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbRegion.h"
#include "host/ge/ZcGeCurve.h"
#include "toolkit/OpenedObject.h"

namespace {

using kroja::nest::Point;
using kroja::nest::Ring;

Point At(const ZcGeCurve& curve, double param) {
  ZcGePoint3d p;
  curve.getPointAtParam(param, p);
  return {p.x, p.y};
}

double OffChord(const Point& a, const Point& b, const Point& p) {
  const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
  if (length < 1e-12) return std::hypot(p.x - a.x, p.y - a.y);
  return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
}

// Points after `a` up to and including `b`; the quarter points are looked at too, so that an S-bend between
// two points on its chord is not taken for straight.
void Refine(const ZcGeCurve& curve, double t0, double t1, const Point& a, const Point& b, double tolerance, int depth,
            Ring& out) {
  const double tm = (t0 + t1) / 2;
  const Point m = At(curve, tm);
  const bool straight = OffChord(a, b, m) <= tolerance && OffChord(a, b, At(curve, (t0 + tm) / 2)) <= tolerance &&
                        OffChord(a, b, At(curve, (tm + t1) / 2)) <= tolerance;
  if (straight || depth > 14) {
    out.push_back(b);
    return;
  }
  Refine(curve, t0, tm, a, m, tolerance, depth + 1, out);
  Refine(curve, tm, t1, m, b, tolerance, depth + 1, out);
}

// The curve's points from start to end; polylines are refined vertex to vertex, so their corners stay points.
Ring Sampled(const ZcGeCurve& curve, double tolerance) {
  const double start = curve.startParam(), end = curve.endParam();
  std::vector<double> breaks{start};
  if (std::holds_alternative<ZcGePolylineData>(curve.data()))
    for (double t = std::floor(start) + 1; t < end - 1e-9; t += 1.0) breaks.push_back(t);
  breaks.push_back(end);
  Ring points{At(curve, start)};
  for (size_t i = 0; i + 1 < breaks.size(); ++i)
    Refine(curve, breaks[i], breaks[i + 1], At(curve, breaks[i]), At(curve, breaks[i + 1]), tolerance, 0, points);
  return points;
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
