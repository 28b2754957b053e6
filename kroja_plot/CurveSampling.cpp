// CurveSampling.cpp: parameter intervals halved until their chords hold, then the pieces chained.
#include "kroja_plot/CurveSampling.h"

#include <algorithm>
#include <cmath>

#include "host/db/ZcDb2dPolyline.h"
#include "host/db/ZcDbCurve.h"
#include "host/db/ZcDbLeader.h"
#include "host/db/ZcDbPolyline.h"
#include "toolkit/OpenedObject.h"

namespace {

GarmentPoint At(const ZcDbCurve& c, double param) {
  ZcGePoint3d p;
  c.getPointAtParam(param, p);
  return {p.x, p.y};
}

double OffChord(const GarmentPoint& a, const GarmentPoint& b, const GarmentPoint& p) {
  const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  if (len < 1e-12) return std::hypot(p.x - a.x, p.y - a.y);
  return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / len;
}

// Points after `a` up to and including `b`: the interval halved while a quarter, half or three-quarter
// point strays from the chord (so that an S-bend is not taken for straight).
void Refine(const ZcDbCurve& c, double t0, double t1, const GarmentPoint& a, const GarmentPoint& b, double tol,
            int depth, std::vector<GarmentPoint>& out) {
  const double tm = (t0 + t1) / 2;
  const GarmentPoint m = At(c, tm);
  const bool straight = OffChord(a, b, m) <= tol && OffChord(a, b, At(c, (t0 + tm) / 2)) <= tol &&
                        OffChord(a, b, At(c, (tm + t1) / 2)) <= tol;
  if (straight || depth > 14) {
    out.push_back(b);
    return;
  }
  Refine(c, t0, tm, a, m, tol, depth + 1, out);
  Refine(c, tm, t1, m, b, tol, depth + 1, out);
}

bool Near(const GarmentPoint& a, const GarmentPoint& b, double tol) { return std::hypot(a.x - b.x, a.y - b.y) <= tol; }

}  // namespace

bool SampleCurve(const ZcDbObjectId& id, double tolerance, std::vector<GarmentPoint>& points) {
  OpenedObject<ZcDbCurve> curve(id, ZcDb::kForRead);
  return curve && SampleCurve(*curve.get(), tolerance, points);
}

bool SampleCurve(const ZcDbCurve& curve, double tolerance, std::vector<GarmentPoint>& points) {
  if (ZcDbLeader::cast(&curve)) return false;
  double start = 0, end = 0;
  if (curve.getStartParam(start) != Zcad::eOk || curve.getEndParam(end) != Zcad::eOk) return false;
  points.clear();
  // Polylines are refined vertex to vertex, so that their corners stay points.
  std::vector<double> breaks{start};
  if (ZcDbPolyline::cast(&curve) || ZcDb2dPolyline::cast(&curve)) {
    for (double t = std::floor(start) + 1; t < end - 1e-9; t += 1.0) breaks.push_back(t);
  }
  breaks.push_back(end);
  points.push_back(At(curve, breaks.front()));
  for (size_t i = 0; i + 1 < breaks.size(); ++i) {
    Refine(curve, breaks[i], breaks[i + 1], At(curve, breaks[i]), At(curve, breaks[i + 1]), tolerance, 0, points);
  }
  return points.size() >= 2;
}

double SignedArea(const std::vector<GarmentPoint>& loop) {
  double a = 0;
  for (size_t i = 0; i < loop.size(); ++i) {
    const GarmentPoint& p = loop[i];
    const GarmentPoint& q = loop[(i + 1) % loop.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2;
}

std::vector<SampledChain> ChainCurves(const std::vector<std::pair<int, std::vector<GarmentPoint>>>& curves, double join) {
  std::vector<bool> used(curves.size(), false);
  std::vector<SampledChain> chains;
  for (size_t first = 0; first < curves.size(); ++first) {
    if (used[first]) continue;
    used[first] = true;
    SampledChain chain{curves[first].second, false, curves[first].first};
    // Grows at its end, then at its start, with any unused curve that touches.
    for (bool grew = true; grew;) {
      grew = false;
      for (size_t i = 0; i < curves.size(); ++i) {
        if (used[i]) continue;
        std::vector<GarmentPoint> c = curves[i].second;
        if (Near(c.back(), chain.points.back(), join)) std::reverse(c.begin(), c.end());
        if (Near(c.front(), chain.points.back(), join)) {
          chain.points.insert(chain.points.end(), c.begin() + 1, c.end());
        } else {
          if (Near(c.front(), chain.points.front(), join)) std::reverse(c.begin(), c.end());
          if (!Near(c.back(), chain.points.front(), join)) continue;
          chain.points.insert(chain.points.begin(), c.begin(), c.end() - 1);
        }
        used[i] = true;
        chain.firstMember = std::min(chain.firstMember, curves[i].first);
        grew = true;
      }
    }
    if (chain.points.size() > 3 && Near(chain.points.front(), chain.points.back(), join)) {
      chain.points.pop_back();
      chain.closed = true;
      if (SignedArea(chain.points) < 0) std::reverse(chain.points.begin(), chain.points.end());
    }
    chains.push_back(std::move(chain));
  }
  return chains;
}
