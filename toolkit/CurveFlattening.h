// CurveFlattening.h: a curve's points within a tolerance of it, from any point-at-parameter function.
// Pieces leave the drawing as polygons this way, for the nesting outlines and for the garment exchange.
#pragma once

#include <cmath>
#include <vector>

namespace kroja {

// How far p lies from the chord a-b (from a, when the chord has no length).
template <class Point>
double OffChord(const Point& a, const Point& b, const Point& p) {
  const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
  if (length < 1e-12) return std::hypot(p.x - a.x, p.y - a.y);
  return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
}

// Appends the points after `a` (at t0) up to and including `b` (at t1), halving the span while its quarter,
// half or three-quarter point strays from the chord, so that an S-bend is not taken for straight.
template <class Point, class PointAt>
void AppendFlattened(const PointAt& at, double t0, double t1, const Point& a, const Point& b, double tolerance,
                     std::vector<Point>& out, int depth = 0) {
  const double tm = (t0 + t1) / 2;
  const Point m = at(tm);
  const bool straight = OffChord(a, b, m) <= tolerance && OffChord(a, b, at((t0 + tm) / 2)) <= tolerance &&
                        OffChord(a, b, at((tm + t1) / 2)) <= tolerance;
  if (straight || depth > 14) {
    out.push_back(b);
    return;
  }
  AppendFlattened(at, t0, tm, a, m, tolerance, out, depth + 1);
  AppendFlattened(at, tm, t1, m, b, tolerance, out, depth + 1);
}

// The points from the first break to the last; every break (a polyline's vertex, say) stays a point.
template <class Point, class PointAt>
std::vector<Point> Flattened(const PointAt& at, const std::vector<double>& breaks, double tolerance) {
  std::vector<Point> points;
  if (breaks.empty()) return points;
  points.push_back(at(breaks.front()));
  for (size_t i = 0; i + 1 < breaks.size(); ++i)
    AppendFlattened(at, breaks[i], breaks[i + 1], at(breaks[i]), at(breaks[i + 1]), tolerance, points);
  return points;
}

}  // namespace kroja
