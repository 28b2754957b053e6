// Whether two placed forms overlap, and by how much in the pole measure the search minimises.
// The exact test looks only at edges inside both boxes; the measure is positive exactly when the test says so.
#include "nest/Collision.h"

#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kroja::nest {
namespace {

struct Edge {
  Point a, b;
};

// Edges of the moved ring whose boxes reach into the window; `out` is left with room for every edge.
size_t EdgesInWindow(const Ring& ring, Point t, const Box& window, std::vector<Edge>& out) {
  size_t n = ring.size(), kept = 0;
  if (out.size() < n) out.resize(n);
  Point prev{ring[n - 1].x + t.x, ring[n - 1].y + t.y};
  for (size_t i = 0; i < n; ++i) {
    Point cur{ring[i].x + t.x, ring[i].y + t.y};
    out[kept] = {prev, cur};
    kept += std::max(prev.x, cur.x) >= window.minX && std::min(prev.x, cur.x) <= window.maxX &&
            std::max(prev.y, cur.y) >= window.minY && std::min(prev.y, cur.y) <= window.maxY;
    prev = cur;
  }
  return kept;
}

// Inside, and with a tolerance deeper than it.
bool InsideMoved(const Form& form, Point t, Point p, double tolerance) {
  Point local{p.x - t.x, p.y - t.y};
  if (form.slabs.SurelyOutside(local)) return false;
  return tolerance > 0 ? form.slabs.DepthAbove(form.ring, local, tolerance) > tolerance
                       : form.slabs.Inside(form.ring, local);
}

// Both segments cross each other's line with both ends further off than the tolerance.
bool CrossBeyond(Point a, Point b, Point c, Point d, double tolerance) {
  double d1 = Cross(c, d, a), d2 = Cross(c, d, b);
  if (!((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0))) return false;
  double d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  if (!((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return false;
  double t2 = tolerance * tolerance, cd = Dist2(c, d) * t2, ab = Dist2(a, b) * t2;
  return d1 * d1 > cd && d2 * d2 > cd && d3 * d3 > ab && d4 * d4 > ab;
}

bool InWindow(const Box& window, Point p) {
  return p.x >= window.minX && p.x <= window.maxX && p.y >= window.minY && p.y <= window.maxY;
}

// Whether an end point (unless those are known to lie outside) or midpoint of one of the edges lies inside the
// other moved ring.
bool ReachesInto(const Edge* edges, size_t count, const Form& other, Point t, const Box& window, double tolerance,
                 bool endsToo) {
  for (const Edge& e : std::span(edges, count)) {
    Point mid{(e.a.x + e.b.x) / 2, (e.a.y + e.b.y) / 2};
    if ((endsToo && InWindow(window, e.b) && InsideMoved(other, t, e.b, tolerance)) ||
        (InWindow(window, mid) && InsideMoved(other, t, mid, tolerance)))
      return true;
  }
  return false;
}

// FormsCollide, told whether the vertices in the window are already known to lie no deeper than the tolerance.
bool Collide(const Form& a, Point ta, const Form& b, Point tb, double tolerance, bool verticesOutside) {
  Box boxA = a.box.moved(ta.x, ta.y), boxB = b.box.moved(tb.x, tb.y);
  if (!boxA.overlaps(boxB)) return false;
  Box window{std::max(boxA.minX, boxB.minX), std::max(boxA.minY, boxB.minY), std::min(boxA.maxX, boxB.maxX),
             std::min(boxA.maxY, boxB.maxY)};
  thread_local std::vector<Edge> edgesA, edgesB;
  size_t na = EdgesInWindow(a.ring, ta, window, edgesA), nb = EdgesInWindow(b.ring, tb, window, edgesB);
  for (const Edge& ea : std::span(edgesA.data(), na)) {
    // Segments that cross lie in each other's box: most pairs are told apart by that alone.
    double loX = std::min(ea.a.x, ea.b.x), hiX = std::max(ea.a.x, ea.b.x), loY = std::min(ea.a.y, ea.b.y),
           hiY = std::max(ea.a.y, ea.b.y);
    for (const Edge& eb : std::span(edgesB.data(), nb)) {
      if (std::max(eb.a.x, eb.b.x) < loX || std::min(eb.a.x, eb.b.x) > hiX || std::max(eb.a.y, eb.b.y) < loY ||
          std::min(eb.a.y, eb.b.y) > hiY)
        continue;
      if (tolerance > 0 ? CrossBeyond(ea.a, ea.b, eb.a, eb.b, tolerance) : SegmentsCross(ea.a, ea.b, eb.a, eb.b))
        return true;
    }
  }
  // No edges cross: the rings are apart, touch, or one reaches into the other only through vertices that lie on
  // the other's edges (aligned positions make that common). A vertex or edge midpoint inside the other settles it.
  return ReachesInto(edgesA.data(), na, b, tb, window, tolerance, !verticesOutside) ||
         ReachesInto(edgesB.data(), nb, a, ta, window, tolerance, !verticesOutside);
}

}  // namespace

bool FormsCollide(const Form& a, Point ta, const Form& b, Point tb, double tolerance) {
  return Collide(a, ta, b, tb, tolerance, false);
}

// The poles of `form`, moved by `shift`, that reach into `box` (grown by `slack`), in their order.
void PolesNear(const Form& form, Point shift, const Box& box, double slack, PoleArrays& out) {
  const PoleArrays& all = form.poleArrays;
  size_t n = 0, k = 0;
  auto keep = [&](double cx, double cy, double r, bool near) {
    out.x[n] = cx, out.y[n] = cy, out.r[n] = r;
    n += near;
  };
#if defined(__SSE2__)
  const __m128d sx = _mm_set1_pd(shift.x), sy = _mm_set1_pd(shift.y), grow = _mm_set1_pd(slack);
  const __m128d minX = _mm_set1_pd(box.minX), maxX = _mm_set1_pd(box.maxX), minY = _mm_set1_pd(box.minY),
                maxY = _mm_set1_pd(box.maxY);
  for (; k + 2 <= all.count; k += 2) {
    __m128d cx = _mm_add_pd(_mm_loadu_pd(all.x + k), sx), cy = _mm_add_pd(_mm_loadu_pd(all.y + k), sy);
    __m128d reach = _mm_add_pd(_mm_loadu_pd(all.r + k), grow);
    __m128d near = _mm_and_pd(_mm_and_pd(_mm_cmpgt_pd(_mm_add_pd(cx, reach), minX), _mm_cmplt_pd(_mm_sub_pd(cx, reach), maxX)),
                              _mm_and_pd(_mm_cmpgt_pd(_mm_add_pd(cy, reach), minY), _mm_cmplt_pd(_mm_sub_pd(cy, reach), maxY)));
    int bits = _mm_movemask_pd(near);
    alignas(16) double xs[2], ys[2];
    _mm_store_pd(xs, cx), _mm_store_pd(ys, cy);
    keep(xs[0], ys[0], all.r[k], bits & 1);
    keep(xs[1], ys[1], all.r[k + 1], bits & 2);
  }
#endif
  for (; k < all.count; ++k) {
    double cx = all.x[k] + shift.x, cy = all.y[k] + shift.y, reach = all.r[k] + slack;
    keep(cx, cy, all.r[k], cx + reach > box.minX && cx - reach < box.maxX && cy + reach > box.minY && cy - reach < box.maxY);
  }
  out.count = n;
}

// How deep pole (px, py, pr) presses into each of `bs`, summed in their order, with the decaying floor for pairs
// that are apart; `most` keeps the deepest.
double PressOfOne(double px, double py, double pr, const PoleArrays& bs, double epsilon, double& most) {
  double inner = 0, eps2 = epsilon * epsilon;
  for (size_t j = 0; j < bs.size(); ++j) {
    double dx = px - bs.x[j], dy = py - bs.y[j];
    double depth = pr + bs.r[j] - std::sqrt(dx * dx + dy * dy);
    double decayed = depth >= epsilon ? depth : eps2 / (2 * epsilon - depth);
    inner += decayed * std::min(pr, bs.r[j]);
    most = std::max(most, depth);
  }
  return inner;
}

// How deep the poles press into each other, each pair weighted by its smaller radius, with a decaying floor for
// pairs that are apart; `deepest` tells whether any two meet (poles lie inside their outlines: a proof of collision).
// Each pole of `as` sums its pairs in turn, and the sums join the total in the order of the poles: the vector
// version takes two poles of `as` at once, a lane each, and gives the same sum to the last bit.
double PolePressure(const PoleArrays& as, const PoleArrays& bs, double epsilon, double& deepest) {
  double sum = 0, most = -INFINITY;
  size_t i = 0;
#if defined(__SSE2__)
  const __m128d eps = _mm_set1_pd(epsilon), eps2 = _mm_set1_pd(epsilon * epsilon), twoEps = _mm_set1_pd(2 * epsilon);
  __m128d mostLanes = _mm_set1_pd(-INFINITY);
  for (; i + 2 <= as.size(); i += 2) {
    __m128d px = _mm_loadu_pd(as.x + i), py = _mm_loadu_pd(as.y + i), pr = _mm_loadu_pd(as.r + i);
    __m128d inner = _mm_setzero_pd();
    for (size_t j = 0; j < bs.size(); ++j) {
      __m128d br = _mm_set1_pd(bs.r[j]);
      __m128d dx = _mm_sub_pd(px, _mm_set1_pd(bs.x[j])), dy = _mm_sub_pd(py, _mm_set1_pd(bs.y[j]));
      __m128d depth = _mm_sub_pd(_mm_add_pd(pr, br), _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy))));
      __m128d apart = _mm_div_pd(eps2, _mm_sub_pd(twoEps, depth));
      __m128d deep = _mm_cmpge_pd(depth, eps);
      __m128d decayed = _mm_or_pd(_mm_and_pd(deep, depth), _mm_andnot_pd(deep, apart));
      inner = _mm_add_pd(inner, _mm_mul_pd(decayed, _mm_min_pd(br, pr)));
      mostLanes = _mm_max_pd(mostLanes, depth);
    }
    sum += _mm_cvtsd_f64(inner);
    sum += _mm_cvtsd_f64(_mm_unpackhi_pd(inner, inner));
  }
  most = std::max(_mm_cvtsd_f64(mostLanes), _mm_cvtsd_f64(_mm_unpackhi_pd(mostLanes, mostLanes)));
#endif
  for (; i < as.size(); ++i) sum += PressOfOne(as.x[i], as.y[i], as.r[i], bs, epsilon, most);
  deepest = most;
  return sum;
}

// How far the deepest vertex of one ring lies inside the other: the overlap's depth while it is shallow. Once a
// vertex deeper than `enough` is found, the rest are not probed: the caller needs no more.
double VertexDepth(const Form& a, Point ta, const Form& b, Point tb, double enough = INFINITY) {
  Box boxA = a.box.moved(ta.x, ta.y), boxB = b.box.moved(tb.x, tb.y);
  Box window{std::max(boxA.minX, boxB.minX), std::max(boxA.minY, boxB.minY), std::min(boxA.maxX, boxB.maxX),
             std::min(boxA.maxY, boxB.maxY)};
  double deepest = 0;
  auto probe = [&](const Form& form, Point t, const Form& other, Point to) {
    const Box& box = other.box;
    // The vertices across the window, found along x with room for the rounding of the shift; InWindow decides.
    double slack = 1e-9 * (std::abs(window.minX) + std::abs(window.maxX) + std::abs(t.x) + 1);
    auto first = std::lower_bound(form.alongX.begin(), form.alongX.end(), window.minX - t.x - slack,
                                  [](const Point& v, double x) { return v.x < x; });
    double last = window.maxX - t.x + slack;
    for (auto v = first; v != form.alongX.end() && v->x <= last; ++v) {
      if (!InWindow(window, {v->x + t.x, v->y + t.y})) continue;
      Point local{v->x + t.x - to.x, v->y + t.y - to.y};
      if (other.slabs.SurelyOutside(local)) continue;  // most are, and need no further look
      // No deeper than the other's box is around it: a vertex that cannot beat the deepest so far is not probed.
      double room = std::min(std::min(local.x - box.minX, box.maxX - local.x), std::min(local.y - box.minY, box.maxY - local.y));
      if (deepest > 0 && room < deepest * (1 - 1e-12)) continue;
      deepest = std::max(deepest, other.slabs.DepthAbove(other.ring, local, deepest));
      if (deepest > enough) return true;
    }
    return false;
  };
  if (!probe(a, ta, b, tb)) probe(b, tb, a, ta);
  return deepest;
}

// How deep one pair of poles presses, with the decaying floor of PolePressure.
double Decayed(double depth, double epsilon) {
  return depth >= epsilon ? depth : epsilon * epsilon / (2 * epsilon - depth);
}

// Outlines whose circles miss each other cannot meet.
bool CirclesApart(const Form& a, Point shift, const Form& b) {
  double dx = a.centre.x + shift.x - b.centre.x, dy = a.centre.y + shift.y - b.centre.y, reach = a.reach + b.reach;
  return dx * dx + dy * dy >= reach * reach;
}

double SizeOf(const Form& a, const Form& b) { return 0.9 * std::min(a.area, b.area) + 0.1 * std::max(a.area, b.area); }

// What the largest poles alone press, as a measure; 0 when they do not meet.
double LargestPolesPress(const Form& a, Point shift, const Form& b, double epsilon, double size) {
  const PoleArrays &pa = a.poleArrays, &pb = b.poleArrays;
  double dx = pa.x[0] + shift.x - pb.x[0], dy = pa.y[0] + shift.y - pb.y[0];
  double depth = pa.r[0] + pb.r[0] - std::sqrt(dx * dx + dy * dy);
  if (!(depth > 0)) return 0;
  return std::sqrt(Decayed(depth, epsilon) * std::min(pa.r[0], pb.r[0]) * size);
}

// When the largest poles meet, the pair collides and its measure is at least what they alone press; a candidate
// already past the caller's bound on that is refused before anything else is computed.
bool LargestPolesPassCutoff(const Form& a, Point shift, const Form& b, double epsilon, double size, double cutoff,
                            double& bound) {
  if (!(cutoff < INFINITY)) return false;
  bound = LargestPolesPress(a, shift, b, epsilon, size);
  // Clear of the rounding by which the full sum may differ from this part of it.
  return bound * (1 - 1e-9) > cutoff;
}

double OverlapMeasure(const Form& a, Point ta, const Form& b, Point tb, double epsilon, double tolerance,
                      double cutoff) {
  Point shift{ta.x - tb.x, ta.y - tb.y};  // from a's frame into b's
  if (CirclesApart(a, shift, b)) return 0;
  // Scaled by the pieces' size, so that pushing a large piece aside costs more than a small one; the root makes
  // clearing a small overlap pay off, rather than shaving a little off a large one.
  double size = SizeOf(a, b);
  double floor = OverlapFloor(epsilon);
  if (double bound; LargestPolesPassCutoff(a, shift, b, epsilon, size, cutoff, bound))
    return std::max(bound, floor);
  // Only poles that reach the other's box can meet or press into it; the rest would add nearly nothing.
  PoleArrays nearA, nearB;
  PolesNear(a, shift, b.box, epsilon, nearA);
  PolesNear(b, {0, 0}, a.box.moved(shift.x, shift.y), epsilon, nearB);
  double deepest;
  double sum = PolePressure(nearA, nearB, epsilon, deepest);
  double vertexDepth = -1;  // not yet known
  // A vertex this deep puts the measure clearly past the cutoff: the search for a deeper one can stop there.
  double minRadius = std::min(a.poles[0].radius, b.poles[0].radius);
  double past = cutoff * (1 + 1e-9), enough = (past * past / size - sum) / minRadius;
  if (enough < 0) enough = 0;  // past the cutoff already: a vertex deeper than the tolerance settles it
  if (!(deepest > 0)) {
    // The poles prove nothing. With a tolerance, a vertex deeper than it is itself a collision, and is where the
    // exact test would look first: the depth is taken first, and the exact test then needs only the rest.
    if (tolerance > 0) {
      vertexDepth = VertexDepth(a, ta, b, tb, std::max(enough, tolerance));
      if (!(vertexDepth > tolerance) && !Collide(a, ta, b, tb, tolerance, true)) return 0;
    } else if (!FormsCollide(a, ta, b, tb, tolerance)) {
      return 0;
    }
  }
  // The vertex depth costs the most: a candidate already past the caller's bound is refused without it.
  if (std::sqrt(sum * size) > cutoff) return std::max(std::sqrt(sum * size), floor);
  if (vertexDepth < 0) vertexDepth = VertexDepth(a, ta, b, tb, enough);
  sum += vertexDepth * minRadius;
  return std::max(std::sqrt(sum * size), floor);
}

double LargestPolesBound(const Form& a, Point ta, const Form& b, Point tb, double epsilon) {
  constexpr size_t few = kLargestPoles;
  const PoleArrays &pa = a.poleArrays, &pb = b.poleArrays;
  Point shift{ta.x - tb.x, ta.y - tb.y};
  if (CirclesApart(a, shift, b)) return 0;
  // Where the circles about the few largest poles miss, clear of rounding, none of those poles meet.
  double cx = a.largestCentre.x + shift.x - b.largestCentre.x, cy = a.largestCentre.y + shift.y - b.largestCentre.y;
  double both = (a.largestReach + b.largestReach) * (1 + 1e-9);
  if (cx * cx + cy * cy > both * both) return 0;
  double sum = 0;
  for (size_t i = 0, ni = std::min(few, pa.count); i < ni; ++i)
    for (size_t j = 0, nj = std::min(few, pb.count); j < nj; ++j) {
      double dx = pa.x[i] + shift.x - pb.x[j], dy = pa.y[i] + shift.y - pb.y[j], reach = pa.r[i] + pb.r[j];
      double d2 = dx * dx + dy * dy;
      if (d2 >= reach * reach) continue;  // apart, or too nearly touching to count in a bound
      double depth = reach - std::sqrt(d2);
      if (depth > 0) sum += Decayed(depth, epsilon) * std::min(pa.r[i], pb.r[j]);
    }
  return sum > 0 ? std::max(std::sqrt(sum * SizeOf(a, b)), OverlapFloor(epsilon)) : 0;
}

}  // namespace kroja::nest
