// Plane geometry the engine runs on: boxes, rings, segment and point tests, and exact transforms.
// Rings here are counter-clockwise without a repeated closing point.
#include "nest/Geometry.h"

namespace kroja::nest {

// Stateless plane helpers in which each transform returns a new ring and leaves its argument
// untouched. The edge from the last point back to the first is implicit, so loops reach it by
// index modulo n or by a trailing index j. The signed area, positive for counter-clockwise rings,
// decides the winding in Normalised. Distance queries compare squared values and take one root at
// the end, and SelfIntersects combines the crossing and distance tests.
double SignedArea(const Ring& ring) {
  double twice = 0;
  for (size_t i = 0, n = ring.size(); i < n; ++i) {
    const Point& a = ring[i];
    const Point& b = ring[(i + 1) % n];
    // For the unit square (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1, 0, so twice is 2 and
    // the area 1.
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

Box BoundsOf(const Ring& ring) {
  // Starting inverted lets the first point set all four sides; an empty ring keeps the infinite,
  // inverted box.
  Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const Point& p : ring) {
    box.minX = std::min(box.minX, p.x);
    box.minY = std::min(box.minY, p.y);
    box.maxX = std::max(box.maxX, p.x);
    box.maxY = std::max(box.maxY, p.y);
  }
  return box;
}

Ring Normalised(Ring ring) {
  auto same = [](const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; };
  // std::unique only merges adjacent equal points, so A A B C A becomes A B C A here, and the loop
  // below removes the closing A. A point revisited later in the ring stays.
  ring.erase(std::unique(ring.begin(), ring.end(), same), ring.end());
  while (ring.size() > 1 && same(ring.front(), ring.back())) ring.pop_back();
  if (SignedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
  return ring;
}

static Point RotatedPoint(Point p, double degrees) {
  double turns = degrees / 90.0;
  if (turns == std::floor(turns)) {
    // The quarter turn taken modulo four as a double: a whole number of turns beyond any integer type is
    // still a whole number of turns.
    const double quarter = std::fmod(turns, 4.0);
    // fmod keeps the sign, so negative turns are lifted by four: -90 degrees gives -1, then 3, and
    // (1,0) goes to (0,-1).
    switch (static_cast<int>(quarter < 0 ? quarter + 4 : quarter)) {
      case 0: return p;
      case 1: return {-p.y, p.x};
      case 2: return {-p.x, -p.y};
      default: return {p.y, -p.x};
    }
  }
  // Only other angles come here; for a right angle the rounded pi would leave a tiny non-zero
  // cosine.
  double r = degrees * M_PI / 180.0, c = std::cos(r), s = std::sin(r);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

Ring Rotated(const Ring& ring, double degrees) {
  Ring out;
  out.reserve(ring.size());
  for (const Point& p : ring) out.push_back(RotatedPoint(p, degrees));
  return out;
}

Ring MirroredX(const Ring& ring) {
  Ring out;
  out.reserve(ring.size());
  // Negating x reverses the winding, so the points are also taken backwards to stay
  // counter-clockwise.
  for (auto it = ring.rbegin(); it != ring.rend(); ++it) out.push_back({-it->x, it->y});
  return out;
}

Ring Translated(const Ring& ring, double dx, double dy) {
  Ring out;
  out.reserve(ring.size());
  for (const Point& p : ring) out.push_back({p.x + dx, p.y + dy});
  return out;
}

// Compares extents only, so p must already be known to be collinear with a and b.
static bool OnSegment(Point a, Point b, Point p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

bool SegmentsCross(Point a, Point b, Point c, Point d) {
  double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  // Strict signs on both sides: an end point lying on the other segment gives a zero and is not a
  // crossing.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  // Collinear overlap of positive length also counts.
  if (d1 == 0 && d2 == 0 && d3 == 0 && d4 == 0) {
    // On one line, (0,0)-(2,0) and (1,0)-(3,0) overlap since 2 > 1 and 3 > 0; with (2,0)-(3,0) the
    // test 2 > 2 fails, so mere touching does not count.
    bool xs = std::max(a.x, b.x) > std::min(c.x, d.x) && std::max(c.x, d.x) > std::min(a.x, b.x);
    bool ys = std::max(a.y, b.y) > std::min(c.y, d.y) && std::max(c.y, d.y) > std::min(a.y, b.y);
    return (xs || ys) && (OnSegment(a, b, c) || OnSegment(a, b, d) || OnSegment(c, d, a) || OnSegment(c, d, b));
  }
  return false;
}

bool PointInRing(const Ring& ring, Point p) {
  bool inside = false;
  for (size_t i = 0, n = ring.size(), j = n - 1; i < n; j = i++) {
    const Point& a = ring[i];
    const Point& b = ring[j];
    // A point level with p counts as not above it, so a ray through a vertex is not counted twice
    // and horizontal edges never reach the division.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

static double SquaredDistanceToSegment(Point p, Point a, Point b) {
  double vx = b.x - a.x, vy = b.y - a.y;
  double len2 = vx * vx + vy * vy;
  // A zero-length segment takes t = 0 and becomes the distance to a.
  double t = len2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return Dist2(p, {a.x + t * vx, a.y + t * vy});
}

double DistanceToSegment(Point p, Point a, Point b) { return std::sqrt(SquaredDistanceToSegment(p, a, b)); }

double DistanceToBoundary(const Ring& ring, Point p) {
  double best = INFINITY;
  for (size_t i = 0, n = ring.size(), j = n - 1; i < n; j = i++)
    best = std::min(best, SquaredDistanceToSegment(p, ring[j], ring[i]));
  return std::sqrt(best);
}

double DepthInside(const Ring& ring, Point p) {
  // Most probed points lie outside: the crossing test alone settles them, distances only for the rest.
  if (!PointInRing(ring, p)) return 0;
  double best = INFINITY;
  for (size_t i = 0, n = ring.size(), j = n - 1; i < n; j = i++)
    best = std::min(best, SquaredDistanceToSegment(p, ring[j], ring[i]));
  return std::sqrt(best);
}

bool SelfIntersects(const Ring& ring) {
  size_t n = ring.size();
  for (size_t i = 0; i < n; ++i) {
    Point a = ring[i], b = ring[(i + 1) % n];
    if (a.x == b.x && a.y == b.y) return true;
    for (size_t j = i + 1; j < n; ++j) {
      // The second case is the closing edge: with four corners only the pairs 0-2 and 1-3 are
      // tested.
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a vertex
      if (SegmentsCross(a, b, ring[j], ring[(j + 1) % n])) return true;
      // A vertex touching a non-neighbouring edge also breaks simplicity.
      if (DistanceToSegment(ring[j], a, b) == 0) return true;
    }
  }
  return false;
}

}  // namespace kroja::nest
