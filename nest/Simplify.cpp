// Conservative simplification: fewer vertices for the search, never less area than the piece itself.
// Every step adds a small triangle outside the ring, so the result always contains the original.
#include "nest/Simplify.h"

namespace kroja::nest {
namespace {

// The ring as a doubly linked list of live vertices, with the cheapest outward step at each vertex.
class Simplifier {
 public:
  explicit Simplifier(const Ring& ring) : bounds_(BoundsOf(ring)), pts_(ring), next_(ring.size()), prev_(ring.size()), alive_(ring.size(), 1),
                                          cost_(ring.size()), corner_(ring.size()), removes_(ring.size()) {
    size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) next_[i] = (i + 1) % n, prev_[i] = (i + n - 1) % n;
    count_ = n;
    for (size_t i = 0; i < n; ++i) Evaluate(i);
  }

  Ring Run(double budget, size_t maxVertices) {
    double used = 0;
    while (count_ > 4) {
      size_t best = Cheapest();
      if (best == npos) break;
      if (used + cost_[best] > budget && count_ <= maxVertices) break;
      if (!StepIsValid(best)) {
        cost_[best] = INFINITY;
        continue;
      }
      used += cost_[best];
      Apply(best);
    }
    Ring out;
    for (size_t i = first(), k = 0; k < count_; i = next_[i], ++k) out.push_back(pts_[i]);
    return out;
  }

 private:
  static constexpr size_t npos = size_t(-1);

  size_t first() const {
    for (size_t i = 0; i < alive_.size(); ++i)
      if (alive_[i]) return i;
    return 0;
  }

  size_t Cheapest() const {
    size_t best = npos;
    for (size_t i = 0; i < pts_.size(); ++i)
      if (alive_[i] && std::isfinite(cost_[i]) && (best == npos || cost_[i] < cost_[best])) best = i;
    return best;
  }

  // A reflex (or straight) vertex is dropped; at a convex edge i..next the two neighbouring edges are
  // extended until they meet.
  void Evaluate(size_t i) {
    size_t p = prev_[i], n = next_[i];
    double turn = Cross(pts_[p], pts_[i], pts_[n]);
    if (turn <= 0) {
      removes_[i] = true;
      cost_[i] = -turn / 2;
      return;
    }
    removes_[i] = false;
    cost_[i] = INFINITY;
    size_t nn = next_[n];
    if (Cross(pts_[i], pts_[n], pts_[nn]) <= 0) return;
    Point d1{pts_[i].x - pts_[p].x, pts_[i].y - pts_[p].y};
    Point d2{pts_[n].x - pts_[nn].x, pts_[n].y - pts_[nn].y};
    double den = d1.x * d2.y - d1.y * d2.x;
    if (std::abs(den) < 1e-300) return;
    Point w{pts_[n].x - pts_[i].x, pts_[n].y - pts_[i].y};
    double t = (w.x * d2.y - w.y * d2.x) / den;
    double s = (w.x * d1.y - w.y * d1.x) / den;
    if (t <= 0 || s <= 0) return;
    corner_[i] = {pts_[i].x + t * d1.x, pts_[i].y + t * d1.y};
    cost_[i] = std::abs(Cross(pts_[i], corner_[i], pts_[n])) / 2;
  }

  bool CrossesLiveEdge(Point a, Point b, size_t skipFrom, size_t skipTo) const {
    for (size_t e = skipTo; e != skipFrom; e = next_[e])
      if (SegmentsCross(a, b, pts_[e], pts_[next_[e]])) return true;
    return false;
  }

  // The new edges may not meet the rest of the ring; the edges from prev(p) through next(next) take part in
  // the step and are skipped.
  bool StepIsValid(size_t i) const {
    size_t p = prev_[i], n = next_[i];
    if (removes_[i]) return !CrossesLiveEdge(pts_[p], pts_[n], prev_[p], next_[n]);
    size_t nn = next_[n];
    const Point& q = corner_[i];
    if (q.x < bounds_.minX || q.x > bounds_.maxX || q.y < bounds_.minY || q.y > bounds_.maxY) return false;
    return !CrossesLiveEdge(pts_[i], corner_[i], p, nn) && !CrossesLiveEdge(corner_[i], pts_[n], p, nn);
  }

  void Apply(size_t i) {
    size_t p = prev_[i], n = next_[i];
    if (removes_[i]) {
      Unlink(i);
      for (size_t v : {prev_[p], p, n, next_[n]}) Evaluate(v);
      return;
    }
    pts_[i] = corner_[i];
    Unlink(n);
    for (size_t v : {prev_[p], p, i, next_[i], next_[next_[i]]}) Evaluate(v);
  }

  void Unlink(size_t i) {
    next_[prev_[i]] = next_[i];
    prev_[next_[i]] = prev_[i];
    alive_[i] = 0;
    --count_;
  }

  Box bounds_;  // cut corners stay inside it, so the piece's extent is kept
  Ring pts_;
  std::vector<size_t> next_, prev_;
  std::vector<char> alive_;
  std::vector<double> cost_;
  std::vector<Point> corner_;
  std::vector<char> removes_;
  size_t count_ = 0;
};

}  // namespace

Ring SimplifiedOutward(const Ring& ring, double areaBudget, size_t maxVertices) {
  if (ring.size() <= 4) return ring;
  return Simplifier(ring).Run(areaBudget * std::abs(SignedArea(ring)), maxVertices);
}

}  // namespace kroja::nest
