// Whether two placed forms overlap, and by how much in the pole measure the search minimises.
// The exact test looks only at edges inside both boxes; the measure is positive exactly when the test says so.
#include "nest/Collision.h"

namespace kroja::nest {
namespace {

struct Edge {
  Point a, b;
};

// Edges of the moved ring whose boxes reach into the window.
void EdgesInWindow(const Ring& ring, Point t, const Box& window, std::vector<Edge>& out) {
  out.clear();
  size_t n = ring.size();
  Point prev{ring[n - 1].x + t.x, ring[n - 1].y + t.y};
  for (size_t i = 0; i < n; ++i) {
    Point cur{ring[i].x + t.x, ring[i].y + t.y};
    if (std::max(prev.x, cur.x) >= window.minX && std::min(prev.x, cur.x) <= window.maxX &&
        std::max(prev.y, cur.y) >= window.minY && std::min(prev.y, cur.y) <= window.maxY)
      out.push_back({prev, cur});
    prev = cur;
  }
}

bool InsideMoved(const Ring& ring, Point t, Point p) { return PointInRing(ring, {p.x - t.x, p.y - t.y}); }

bool InWindow(const Box& window, Point p) {
  return p.x >= window.minX && p.x <= window.maxX && p.y >= window.minY && p.y <= window.maxY;
}

// Whether an end point or midpoint of one of the edges lies inside the other moved ring.
bool ReachesInto(const std::vector<Edge>& edges, const Ring& other, Point t, const Box& window) {
  for (const Edge& e : edges) {
    Point mid{(e.a.x + e.b.x) / 2, (e.a.y + e.b.y) / 2};
    if ((InWindow(window, e.b) && InsideMoved(other, t, e.b)) || (InWindow(window, mid) && InsideMoved(other, t, mid)))
      return true;
  }
  return false;
}

double Decayed(double depth, double epsilon) {
  return depth >= epsilon ? depth : epsilon * epsilon / (2 * epsilon - depth);
}

}  // namespace

bool FormsCollide(const Form& a, Point ta, const Form& b, Point tb) {
  Box boxA = a.box.moved(ta.x, ta.y), boxB = b.box.moved(tb.x, tb.y);
  if (!boxA.overlaps(boxB)) return false;
  Box window{std::max(boxA.minX, boxB.minX), std::max(boxA.minY, boxB.minY), std::min(boxA.maxX, boxB.maxX),
             std::min(boxA.maxY, boxB.maxY)};
  thread_local std::vector<Edge> edgesA, edgesB;
  EdgesInWindow(a.ring, ta, window, edgesA);
  EdgesInWindow(b.ring, tb, window, edgesB);
  for (const Edge& ea : edgesA)
    for (const Edge& eb : edgesB)
      if (SegmentsCross(ea.a, ea.b, eb.a, eb.b)) return true;
  // No edges cross: the rings are apart, touch, or one reaches into the other only through vertices that lie on
  // the other's edges (aligned positions make that common). A vertex or edge midpoint inside the other settles it.
  return ReachesInto(edgesA, b.ring, tb, window) || ReachesInto(edgesB, a.ring, ta, window);
}

double OverlapMeasure(const Form& a, Point ta, const Form& b, Point tb, double epsilon) {
  double sum = 0;
  bool polesMeet = false;
  for (const Pole& p : a.poles) {
    Point pc{p.centre.x + ta.x, p.centre.y + ta.y};
    for (const Pole& q : b.poles) {
      Point qc{q.centre.x + tb.x, q.centre.y + tb.y};
      double depth = p.radius + q.radius - std::sqrt(Dist2(pc, qc));
      polesMeet |= depth > 0;
      sum += Decayed(depth, epsilon) * std::min(p.radius, q.radius);
    }
  }
  if (!polesMeet && !FormsCollide(a, ta, b, tb)) return 0;
  return sum;
}

}  // namespace kroja::nest
