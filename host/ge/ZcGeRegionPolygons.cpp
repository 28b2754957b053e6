// ZcGeRegionPolygons.cpp: faces straight from line edges that already form clean polygons (ends met in
// pairs, no crossings, no touching), without the modeller's general splitting of the edges.
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp.hxx>
#include <TopoDS_Vertex.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Pln.hxx>
#include <numeric>

#include "host/ge/ZcGeRegionImpl.h"

namespace {

// Ends closer than kSame are one vertex (the modeller's own merging distance of two default vertices).
// Anything else closer than kNear is left to the general path, which decides such near misses.
constexpr double kSame = 2e-7;
constexpr double kNear = 1e-4;

struct P2 {
  double x, y;
};

double dist(P2 a, P2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

double pointToSegment(P2 p, P2 a, P2 b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return dist(p, {a.x + t * dx, a.y + t * dy});
}

double cross(P2 o, P2 a, P2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool properlyCross(P2 a, P2 b, P2 c, P2 d) {
  const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

double segmentToSegment(P2 a, P2 b, P2 c, P2 d) {
  if (properlyCross(a, b, c, d)) return 0.0;
  return std::min({pointToSegment(a, c, d), pointToSegment(b, c, d), pointToSegment(c, a, b),
                   pointToSegment(d, a, b)});
}

struct Segment {
  P2 end[2];
  int vertex[2] = {-1, -1};
  double xmin() const { return std::min(end[0].x, end[1].x); }
  double xmax() const { return std::max(end[0].x, end[1].x); }
  double ymin() const { return std::min(end[0].y, end[1].y); }
  double ymax() const { return std::max(end[0].y, end[1].y); }
};

// The segments of line edges in the XY plane; false when an edge is no straight line of some length.
bool segmentsOf(const std::vector<TopoDS_Edge>& edges, std::vector<Segment>& out) {
  out.reserve(edges.size());
  for (const TopoDS_Edge& e : edges) {
    double u0 = 0, u1 = 0;
    Handle(Geom_Curve) c = BRep_Tool::Curve(e, u0, u1);
    while (auto t = Handle(Geom_TrimmedCurve)::DownCast(c)) c = t->BasisCurve();
    if (c.IsNull() || !Handle(Geom_Line)::DownCast(c)) return false;
    const gp_Pnt a = BRep_Tool::Pnt(TopExp::FirstVertex(e, Standard_True));
    const gp_Pnt b = BRep_Tool::Pnt(TopExp::LastVertex(e, Standard_True));
    Segment s;
    s.end[0] = {a.X(), a.Y()};
    s.end[1] = {b.X(), b.Y()};
    if (dist(s.end[0], s.end[1]) <= kNear) return false;
    out.push_back(s);
  }
  return true;
}

int findRoot(std::vector<int>& parent, int i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

// Numbers the vertices (ends closer than kSame); false on a near miss or a vertex where three ends meet.
bool numberVertices(std::vector<Segment>& segs, std::vector<int>& degree) {
  const int ends = static_cast<int>(segs.size() * 2);
  auto at = [&](int i) { return segs[i / 2].end[i % 2]; };
  std::vector<int> order(ends);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return at(a).x < at(b).x; });
  std::vector<int> parent(ends);
  std::iota(parent.begin(), parent.end(), 0);
  for (int i = 0; i < ends; ++i)
    for (int j = i + 1; j < ends && at(order[j]).x - at(order[i]).x <= kNear; ++j) {
      const double d = dist(at(order[i]), at(order[j]));
      if (d <= kSame) parent[findRoot(parent, order[i])] = findRoot(parent, order[j]);
      else if (d <= kNear) return false;
    }
  std::vector<int> number(ends, -1);
  degree.clear();
  for (int i = 0; i < ends; ++i) {
    int& n = number[findRoot(parent, i)];
    if (n < 0) n = static_cast<int>(degree.size()), degree.push_back(0);
    segs[i / 2].vertex[i % 2] = n;
    if (++degree[n] > 2) return false;
  }
  for (const Segment& s : segs)
    if (s.vertex[0] == s.vertex[1]) return false;
  return true;
}

// True when no two segments come within kNear of each other, except neighbours at their shared vertex.
bool apartFromEachOther(const std::vector<Segment>& segs) {
  std::vector<int> order(segs.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return segs[a].xmin() < segs[b].xmin(); });
  for (size_t i = 0; i < order.size(); ++i) {
    const Segment& s = segs[order[i]];
    for (size_t j = i + 1; j < order.size() && segs[order[j]].xmin() <= s.xmax() + kNear; ++j) {
      const Segment& t = segs[order[j]];
      if (t.ymin() > s.ymax() + kNear || s.ymin() > t.ymax() + kNear) continue;
      int shared = 0, si = -1, ti = -1;
      for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
          if (s.vertex[a] == t.vertex[b]) ++shared, si = a, ti = b;
      if (shared == 2) return false;
      if (shared == 0) {
        if (segmentToSegment(s.end[0], s.end[1], t.end[0], t.end[1]) <= kNear) return false;
        continue;
      }
      // Neighbours meet again only when they run back along each other.
      if (pointToSegment(s.end[1 - si], t.end[0], t.end[1]) <= kNear ||
          pointToSegment(t.end[1 - ti], s.end[0], s.end[1]) <= kNear)
        return false;
    }
  }
  return true;
}

// The closed loops of the segments as vertex points in order; open chains are left out.
std::vector<std::vector<P2>> closedLoops(const std::vector<Segment>& segs, const std::vector<int>& degree) {
  std::vector<std::vector<int>> at(degree.size());
  for (size_t i = 0; i < segs.size(); ++i)
    for (int v : segs[i].vertex) at[v].push_back(static_cast<int>(i));
  std::vector<bool> used(segs.size(), false);
  // Walks from vertex v along segment s until the chain ends or comes back; the points passed.
  auto walk = [&](int s, int v, std::vector<P2>& points) {
    while (!used[s]) {
      used[s] = true;
      const Segment& seg = segs[s];
      const int from = seg.vertex[0] == v ? 0 : 1;
      points.push_back(seg.end[from]);
      v = seg.vertex[1 - from];
      if (at[v].size() < 2) break;
      s = at[v][0] == s ? at[v][1] : at[v][0];
    }
  };
  std::vector<P2> chain;
  for (size_t v = 0; v < degree.size(); ++v)
    if (degree[v] == 1 && !used[at[v][0]]) walk(at[v][0], static_cast<int>(v), chain);
  std::vector<std::vector<P2>> loops;
  for (size_t s = 0; s < segs.size(); ++s)
    if (!used[s]) {
      loops.emplace_back();
      walk(static_cast<int>(s), segs[s].vertex[0], loops.back());
    }
  return loops;
}

double signedArea(const std::vector<P2>& loop) {
  double sum = 0;
  for (size_t i = 0, n = loop.size(); i < n; ++i) {
    const P2 a = loop[i], b = loop[(i + 1) % n];
    sum += a.x * b.y - a.y * b.x;
  }
  return sum / 2;
}

bool inside(P2 p, const std::vector<P2>& loop) {
  bool in = false;
  for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
    const P2 a = loop[i], b = loop[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

TopoDS_Wire wireOf(std::vector<P2> loop, bool counterclockwise) {
  if ((signedArea(loop) > 0) != counterclockwise) std::reverse(loop.begin(), loop.end());
  BRepBuilderAPI_MakePolygon polygon;
  for (const P2& p : loop) polygon.Add(gp_Pnt(p.x, p.y, 0.0));
  polygon.Close();
  return polygon.Wire();
}

}  // namespace

namespace zcge {

bool facesOfCleanPolygons(const std::vector<TopoDS_Edge>& edges, std::vector<TopoDS_Face>& faces) {
  std::vector<Segment> segs;
  std::vector<int> degree;
  if (!segmentsOf(edges, segs) || !numberVertices(segs, degree) || !apartFromEachOther(segs)) return false;
  const std::vector<std::vector<P2>> loops = closedLoops(segs, degree);
  // Loops neither cross nor touch: the loops around a loop's first point are the loops around it.
  const size_t n = loops.size();
  std::vector<double> size(n);
  for (size_t a = 0; a < n; ++a) size[a] = std::abs(signedArea(loops[a]));
  std::vector<int> depth(n, 0), parent(n, -1);
  for (size_t a = 0; a < n; ++a)
    for (size_t b = 0; b < n; ++b)
      if (a != b && inside(loops[a].front(), loops[b])) {
        ++depth[a];
        if (parent[a] < 0 || size[b] < size[parent[a]]) parent[a] = static_cast<int>(b);
      }
  const gp_Pln plane(gp::XOY());
  std::vector<TopoDS_Face> made;
  for (size_t a = 0; a < n; ++a) {
    if (depth[a] % 2 != 0) continue;
    // The wires are turned here (outer counterclockwise about +Z, holes clockwise): no classifying needed.
    BRepBuilderAPI_MakeFace make(plane, wireOf(loops[a], /*counterclockwise=*/true), /*Inside=*/Standard_False);
    for (size_t h = 0; h < n; ++h)
      if (parent[h] == static_cast<int>(a) && depth[h] % 2 != 0) make.Add(wireOf(loops[h], false));
    if (!make.IsDone()) return false;
    made.push_back(make.Face());
  }
  faces.insert(faces.end(), made.begin(), made.end());
  return true;
}

}  // namespace zcge
