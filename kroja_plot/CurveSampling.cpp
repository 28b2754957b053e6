// CurveSampling.cpp: parameter intervals halved until their chords hold, then the pieces chained.
#include "kroja_plot/CurveSampling.h"

#include <algorithm>
#include <cmath>

#include "host/db/ZcDb2dPolyline.h"
#include "host/db/ZcDbCurve.h"
#include "host/db/ZcDbLeader.h"
#include "host/db/ZcDbPolyline.h"
#include "toolkit/CurveFlattening.h"
#include "toolkit/OpenedObject.h"

namespace {

GarmentPoint At(const ZcDbCurve& c, double param) {
  ZcGePoint3d p;
  c.getPointAtParam(param, p);
  return {p.x, p.y};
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
  points = kroja::Flattened<GarmentPoint>([&curve](double t) { return At(curve, t); }, breaks, tolerance);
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

namespace {

using Curves = std::vector<std::pair<int, std::vector<GarmentPoint>>>;

// Curves joined greedily end to end, either way round; closed when the chain comes back to its start.
std::vector<SampledChain> JoinEnds(const Curves& curves, const std::vector<size_t>& which, double join) {
  std::vector<bool> used(which.size(), false);
  std::vector<SampledChain> chains;
  for (size_t first = 0; first < which.size(); ++first) {
    if (used[first]) continue;
    used[first] = true;
    SampledChain chain{curves[which[first]].second, false, curves[which[first]].first};
    // Grows at its end, then at its start, with any unused curve that touches.
    for (bool grew = true; grew;) {
      grew = false;
      for (size_t i = 0; i < which.size(); ++i) {
        if (used[i]) continue;
        std::vector<GarmentPoint> c = curves[which[i]].second;
        if (Near(c.back(), chain.points.back(), join)) std::reverse(c.begin(), c.end());
        if (Near(c.front(), chain.points.back(), join)) {
          chain.points.insert(chain.points.end(), c.begin() + 1, c.end());
        } else {
          if (Near(c.front(), chain.points.front(), join)) std::reverse(c.begin(), c.end());
          if (!Near(c.back(), chain.points.front(), join)) continue;
          chain.points.insert(chain.points.begin(), c.begin(), c.end() - 1);
        }
        used[i] = true;
        chain.firstMember = std::min(chain.firstMember, curves[which[i]].first);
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

// The curves as a graph: ends within `join` are one node.
struct CurveGraph {
  std::vector<GarmentPoint> nodes;
  std::vector<std::pair<int, int>> ends;  // per curve

  CurveGraph(const Curves& curves, double join) {
    auto node = [&](const GarmentPoint& p) {
      for (size_t i = 0; i < nodes.size(); ++i)
        if (Near(nodes[i], p, join)) return static_cast<int>(i);
      nodes.push_back(p);
      return static_cast<int>(nodes.size() - 1);
    };
    for (const auto& c : curves) ends.push_back({node(c.second.front()), node(c.second.back())});
  }
};

double Heading(const GarmentPoint& from, const GarmentPoint& to) { return std::atan2(to.y - from.y, to.x - from.x); }

// The way round the outside of the curves in `edges` (one connected set where every node meets two or more
// of them): from the lowest node, at every node the most clockwise way on. The curves walked, in order and
// each with its direction (true: as drawn).
std::vector<std::pair<size_t, bool>> OuterWalk(const Curves& curves, const CurveGraph& g, const std::vector<size_t>& edges) {
  int start = g.ends[edges[0]].first;
  for (size_t e : edges) {
    for (int n : {g.ends[e].first, g.ends[e].second}) {
      const GarmentPoint &a = g.nodes[static_cast<size_t>(n)], &b = g.nodes[static_cast<size_t>(start)];
      if (a.y < b.y - 1e-9 || (std::fabs(a.y - b.y) <= 1e-9 && a.x < b.x)) start = n;
    }
  }
  // The direction in which a curve leaves a node, and where it arrives.
  auto leaving = [&](size_t e, bool forward) {
    const auto& pts = curves[e].second;
    return forward ? Heading(pts[0], pts[1]) : Heading(pts[pts.size() - 1], pts[pts.size() - 2]);
  };
  auto arriving = [&](size_t e, bool forward) {
    const auto& pts = curves[e].second;
    return forward ? Heading(pts[pts.size() - 2], pts[pts.size() - 1]) : Heading(pts[1], pts[0]);
  };
  std::vector<std::pair<size_t, bool>> walk;
  std::vector<bool> walked(curves.size(), false);
  int at = start;
  double heading = 0.0;  // as if arriving eastwards: the first curve is the most clockwise from the east
  bool first = true;
  while (walk.size() <= edges.size()) {
    double bestTurn = 1e300;
    std::pair<size_t, bool> best{curves.size(), true};
    for (size_t e : edges) {
      for (bool forward : {true, false}) {
        if ((forward ? g.ends[e].first : g.ends[e].second) != at) continue;
        if (!walk.empty() && walk.back().first == e) continue;  // not straight back
        double turn = std::remainder(leaving(e, forward) - heading, 2 * M_PI);
        if (first) turn = std::fmod(leaving(e, forward) + 2 * M_PI, 2 * M_PI);  // the lowest node: from the east round
        if (turn < bestTurn) bestTurn = turn, best = {e, forward};
      }
    }
    if (best.first == curves.size() || walked[best.first]) break;
    walked[best.first] = true;
    walk.push_back(best);
    heading = arriving(best.first, best.second);
    at = best.second ? g.ends[best.first].second : g.ends[best.first].first;
    first = false;
    if (at == start) break;
  }
  return walk;
}

}  // namespace

// Curves that hang loose (an end that meets nothing) are open lines; what is left falls into connected sets,
// each either a plain loop or a loop with lines across it (a dart drawn to the outline): its way round the
// outside is the closed chain and the lines across are open lines.
std::vector<SampledChain> ChainCurves(const Curves& curves, double join) {
  const CurveGraph g(curves, join);
  std::vector<int> degree(g.nodes.size(), 0);
  std::vector<bool> loose(curves.size(), false), self(curves.size(), false);
  for (size_t e = 0; e < curves.size(); ++e) {
    self[e] = g.ends[e].first == g.ends[e].second && curves[e].second.size() > 3;
    if (self[e]) continue;
    ++degree[static_cast<size_t>(g.ends[e].first)];
    ++degree[static_cast<size_t>(g.ends[e].second)];
  }
  for (bool pruned = true; pruned;) {
    pruned = false;
    for (size_t e = 0; e < curves.size(); ++e) {
      if (loose[e] || self[e]) continue;
      const auto [a, b] = g.ends[e];
      if (degree[static_cast<size_t>(a)] > 1 && degree[static_cast<size_t>(b)] > 1) continue;
      loose[e] = pruned = true;
      --degree[static_cast<size_t>(a)];
      --degree[static_cast<size_t>(b)];
    }
  }
  std::vector<SampledChain> chains;
  std::vector<size_t> open;
  for (size_t e = 0; e < curves.size(); ++e) {
    if (self[e]) {
      auto loop = JoinEnds(curves, {e}, join);
      chains.insert(chains.end(), loop.begin(), loop.end());
    }
    if (loose[e]) open.push_back(e);
  }
  // The connected sets of what is left.
  std::vector<bool> seen(curves.size(), false);
  for (size_t e0 = 0; e0 < curves.size(); ++e0) {
    if (seen[e0] || loose[e0] || self[e0]) continue;
    std::vector<size_t> set{e0};
    seen[e0] = true;
    for (size_t k = 0; k < set.size(); ++k) {
      for (size_t e = 0; e < curves.size(); ++e) {
        if (seen[e] || loose[e] || self[e]) continue;
        const auto [a, b] = g.ends[e];
        const auto [c, d] = g.ends[set[k]];
        if (a == c || a == d || b == c || b == d) seen[e] = true, set.push_back(e);
      }
    }
    bool plain = true;
    for (size_t e : set) plain = plain && degree[static_cast<size_t>(g.ends[e].first)] == 2 && degree[static_cast<size_t>(g.ends[e].second)] == 2;
    if (plain) {
      auto loop = JoinEnds(curves, set, join);
      chains.insert(chains.end(), loop.begin(), loop.end());
      continue;
    }
    const auto walk = OuterWalk(curves, g, set);
    SampledChain outline{{}, false, curves[set[0]].first};
    std::vector<bool> onOutline(curves.size(), false);
    for (const auto& [e, forward] : walk) {
      onOutline[e] = true;
      outline.firstMember = std::min(outline.firstMember, curves[e].first);
      std::vector<GarmentPoint> pts = curves[e].second;
      if (!forward) std::reverse(pts.begin(), pts.end());
      outline.points.insert(outline.points.end(), pts.begin() + (outline.points.empty() ? 0 : 1), pts.end());
    }
    if (outline.points.size() > 3 && Near(outline.points.front(), outline.points.back(), join)) {
      outline.points.pop_back();
      outline.closed = true;
      if (SignedArea(outline.points) < 0) std::reverse(outline.points.begin(), outline.points.end());
      chains.push_back(std::move(outline));
      for (size_t e : set) if (!onOutline[e]) open.push_back(e);
    } else {
      // No way round: the curves as they join.
      auto joined = JoinEnds(curves, set, join);
      chains.insert(chains.end(), joined.begin(), joined.end());
    }
  }
  std::sort(open.begin(), open.end());
  auto lines = JoinEnds(curves, open, join);
  for (auto& l : lines) {
    // Lines across a loop stay open even when they meet again.
    if (l.closed) l.closed = false, l.points.push_back(l.points.front());
  }
  chains.insert(chains.end(), lines.begin(), lines.end());
  return chains;
}
