// ZcGeCurveRecord.cpp: answers from a curve record alone, without building its kernel curve. Tight boxes:
// lines, circles, arcs, ellipses and polylines from where their coordinates turn; splines from their control
// polygon, refined on the curve only on the sides where an inner control point lies outermost. Points along
// a record, for drawing it coarsely. Closest points on lines, circles and arcs.
#include <algorithm>
#include <cmath>

#include "host/ge/ZcGeCurveImpl.h"

namespace {

using zcge::kTwoPi;
using zcge::normAngle;

constexpr double kHalfPi = kTwoPi / 4.0;

// Starts inside out, with infinite limits, so the first point added sets all four sides and
// valid() stays false until then.
struct Box2 {
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  void add(double x, double y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  bool valid() const { return x0 <= x1 && y0 <= y1; }
};

// The points of c + cos t * a + sin t * b at both ends of [t0, t0 + sweep] and wherever x or y turns inside.
void addConic(Box2& box, double cx, double cy, double ax, double ay, double bx, double by, double t0,
              double sweep) {
  // The point at angle t about the centre. The two axis vectors need not be perpendicular or of
  // equal length, so circles, mirrored arcs and ellipses share this one form.
  auto at = [&](double t) { box.add(cx + std::cos(t) * ax + std::sin(t) * bx, cy + std::cos(t) * ay + std::sin(t) * by); };
  at(t0);
  at(t0 + sweep);
  // x stops changing where -sin t * ax + cos t * bx is 0, so tan t = bx / ax, at that angle and
  // half a turn on; y likewise. For radius 2 from 45 to 135 degrees the ends give x = -1.414 and
  // 1.414 with y = 1.414, and the turn at 90 degrees lies inside and lifts the top to 2.
  for (double turn : {std::atan2(bx, ax), std::atan2(by, ay)})
    for (double t : {turn, turn + kTwoPi / 2.0})
      if (normAngle(t - t0) <= sweep) at(t);
}

bool lineBox(const ZcGeLineData& d, Box2& box, double& z) {
  // Only the plan length counts: a line that runs just along Z has no extent in XY and is refused.
  if (std::hypot(d.end.x - d.start.x, d.end.y - d.start.y) <= ZcGeContext::gTol.equalPoint()) return false;
  box.add(d.start.x, d.start.y);
  box.add(d.end.x, d.end.y);
  z = d.start.z;
  return true;
}

// Circles and arcs run from the world x axis (the -x axis about -Z), counterclockwise about their normal.
bool arcBox(const ZcGePoint3d& c, double r, const ZcGeVector3d& normal, double start, double sweep, Box2& box,
            double& z) {
  // Written as !(r > 0.0) so that a NaN radius is refused along with zero and negative ones.
  if (zcge::checkNormal(normal) != Zcad::eOk || !(r > 0.0)) return false;
  // Only the x axis of the arc flips about -Z. The centre is used as it stands, in world
  // coordinates, unlike polyline vertices, which are mirrored themselves.
  const double sx = zcge::normalIsMinusZ(normal) ? -1.0 : 1.0;
  addConic(box, c.x, c.y, sx * r, 0.0, 0.0, r, start, sweep);
  z = c.z;
  return true;
}

bool ellipseBox(const ZcGeEllipseData& d, Box2& box, double& z) {
  if (zcge::checkNormal(d.normal) != Zcad::eOk) return false;
  const double a = std::hypot(d.majorAxis.x, d.majorAxis.y);
  // The major axis must lie flat in XY, within a billionth of its plan length; the negated test
  // refuses a zero or NaN axis.
  if (!(a > 0.0) || std::fabs(d.majorAxis.z) > 1e-9 * a) return false;
  if (!(d.radiusRatio > 0.0) || d.radiusRatio > 1.0 + 1e-12) return false;
  // The check above lets a ratio pass 1 by rounding, so it is cut back to 1 here.
  const double ratio = std::min(d.radiusRatio, 1.0), ux = d.majorAxis.x / a, uy = d.majorAxis.y / a;
  const double side = zcge::normalIsMinusZ(d.normal) ? -1.0 : 1.0;  // the minor axis: normal x major
  double sweep = normAngle(d.endParam - d.startParam);
  // Equal params, or params a whole turn apart, come out of normAngle as 0 and mean the whole
  // ellipse.
  if (sweep <= 1e-12) sweep = kTwoPi;
  // With major axis (4, 0) and ratio 0.5 the minor axis is (0, 2) about +Z and (0, -2) about -Z.
  addConic(box, d.center.x, d.center.y, a * ux, a * uy, -side * a * ratio * uy, side * a * ratio * ux,
           d.startParam, sweep);
  z = d.center.z;
  return true;
}

bool polylineBox(const ZcGePolylineData& d, Box2& box, double& z) {
  if (zcge::checkNormal(d.normal) != Zcad::eOk || d.vertices.size() < 2) return false;
  // Vertices are held in the polyline's own plane. About -Z that plane's x runs along world -x,
  // and its elevation is measured downwards, hence sx on z as well.
  const double sx = zcge::normalIsMinusZ(d.normal) ? -1.0 : 1.0;
  // A closed polyline has one more segment, from the last vertex back to the first, which the
  // modulo below reaches.
  const size_t n = d.vertices.size(), count = d.closed ? n : n - 1;
  bool any = false;
  for (size_t i = 0; i < count; ++i) {
    const ZcGePoint2d& a = d.vertices[i].point;
    const ZcGePoint2d& b = d.vertices[(i + 1) % n].point;
    const double chord = std::hypot(b.x - a.x, b.y - a.y);
    // Repeated vertices are passed over, which also keeps the divisions by chord below away from
    // zero. If no segment is left, the whole record is refused.
    if (chord <= ZcGeContext::gTol.equalPoint()) continue;
    any = true;
    box.add(sx * a.x, a.y);
    box.add(sx * b.x, b.y);
    const double bulge = d.vertices[i].bulge;
    if (std::fabs(bulge) < 1e-12) continue;
    // The arc in the polyline's plane, then mirrored with it: a box survives the mirror.
    const double theta = 4.0 * std::atan(std::fabs(bulge)), r = chord / (2.0 * std::sin(theta / 2.0));
    // h is the distance from the chord's middle to the centre. Bulge 1 over a chord of 2 gives
    // theta = pi, r = 1 and h = 0; past a half turn the cosine goes negative and moves the centre
    // across the chord.
    const double dx = (b.x - a.x) / chord, dy = (b.y - a.y) / chord, h = r * std::cos(theta / 2.0);
    const double nx = bulge > 0 ? -dy : dy, ny = bulge > 0 ? dx : -dx;
    const double cx = (a.x + b.x) / 2.0 + nx * h, cy = (a.y + b.y) / 2.0 + ny * h;
    // addConic sweeps counterclockwise only, so a clockwise segment (negative bulge) is measured
    // from its end point b instead of a.
    const double from = bulge > 0 ? std::atan2(a.y - cy, a.x - cx) : std::atan2(b.y - cy, b.x - cx);
    Box2 arc;
    addConic(arc, cx, cy, r, 0.0, 0.0, r, from, theta);
    box.add(sx * arc.x0, arc.y0);
    box.add(sx * arc.x1, arc.y1);
  }
  z = sx * d.elevation;
  return any;
}

// ---- splines

// A B-spline's point at t by de Boor's algorithm (homogeneous when rational).
struct SplineEval {
  // Held by reference: the record must outlive the evaluator. The scratch arrays need p + 1
  // entries each, set by the caller, and every call to at() overwrites them.
  const ZcGeSplineData& d;
  int p, n;
  std::vector<double> wx, wy, ww;  // scratch

  void at(double t, double& x, double& y) {
    const std::vector<double>& k = d.knots;
    // Finds the last knot not above t among knots p to n - 1. The end of the domain, t = k[n],
    // thus falls in the last span and not past it; the clamp does the same for a t just below the
    // start.
    int span = static_cast<int>(std::upper_bound(k.begin() + p, k.begin() + n, t) - k.begin()) - 1;
    span = std::clamp(span, p, n - 1);
    for (int j = 0; j <= p; ++j) {
      const int i = span - p + j;
      const double w = d.rational ? d.weights[i] : 1.0;
      wx[j] = d.controlPoints[i].x * w, wy[j] = d.controlPoints[i].y * w, ww[j] = w;
    }
    // Each round blends neighbours in place. j must run downwards, since entry j needs entry j - 1
    // from the round before. With degree 2, knots 0 0 0 1 1 1 and control y values 0, 2, 0, t =
    // 0.5 gives 1, 1 after the first round and 1 after the second.
    for (int r = 1; r <= p; ++r)
      for (int j = p; j >= r; --j) {
        const int i = span - p + j;
        const double den = k[i + p - r + 1] - k[i];
        // Repeated knots can make the interval empty; the factor 0 then avoids dividing by zero.
        const double a = den > 0.0 ? (t - k[i]) / den : 0.0;
        wx[j] = (1 - a) * wx[j - 1] + a * wx[j], wy[j] = (1 - a) * wy[j - 1] + a * wy[j];
        ww[j] = (1 - a) * ww[j - 1] + a * ww[j];
      }
    x = wx[p] / ww[p], y = wy[p] / ww[p];
  }
};

// Everything SplineEval indexes or divides by is checked here first: a cubic with 4 control points
// needs 8 knots, for example. A spline that has only fit points fails too, as it has no control
// points yet.
bool splineUsable(const ZcGeSplineData& d) {
  const int n = static_cast<int>(d.controlPoints.size()), p = d.degree;
  if (p < 1 || p > 25 || n < p + 1 || static_cast<int>(d.knots.size()) != n + p + 1) return false;
  if (d.rational && static_cast<int>(d.weights.size()) != n) return false;
  for (size_t i = 1; i < d.knots.size(); ++i)
    if (d.knots[i] < d.knots[i - 1]) return false;
  // The curve is defined between knots p and n, so that range must not be empty.
  if (!(d.knots[size_t(n)] > d.knots[size_t(p)])) return false;
  // Positive weights keep the divisor in at() above zero and hold the curve inside its control
  // polygon's hull, on which splineBox relies.
  for (double w : d.weights)
    if (!(w > 0.0)) return false;
  return true;
}

// How far the curve reaches along (ux, uy): samples on every span, then a golden-section search about
// the best one. Smooth curves reach their extreme there to rounding.
double splineReach(SplineEval& ev, double ux, double uy) {
  const std::vector<double>& k = ev.d.knots;
  auto f = [&](double t) {
    double x, y;
    ev.at(t, x, y);
    return x * ux + y * uy;
  };
  const int perSpan = 2 * (ev.p + 1);
  double bestT = k[size_t(ev.p)], best = f(bestT), step = 0.0;
  for (int s = ev.p; s < ev.n; ++s) {
    const double a = k[size_t(s)], b = k[size_t(s) + 1];
    // Repeated knots make empty spans, which hold no curve.
    if (!(b > a)) continue;
    for (int i = 1; i <= perSpan; ++i) {
      const double t = a + (b - a) * i / perSpan, v = f(t);
      if (v > best) best = v, bestT = t, step = (b - a) / perSpan;
    }
  }
  // No sample beat the start of the domain, so the value there is the answer.
  if (step == 0.0) return best;
  // The extreme is sought within one sample step either side of the best sample, without leaving
  // the domain.
  double lo = std::max(k[size_t(ev.p)], bestT - step), hi = std::min(k[size_t(ev.n)], bestT + step);
  const double g = 0.6180339887498949;
  double m1 = hi - g * (hi - lo), m2 = lo + g * (hi - lo), f1 = f(m1), f2 = f(m2);
  // The reach is off by about the square of the bracket's share of the step: 1e-5 leaves rounding.
  for (const double stop = step * 1e-5; hi - lo > stop;) {
    // The order of assignments matters: the kept inner point and its value move over before the
    // new point is placed from the narrowed bracket. The golden ratio makes the kept point fall
    // where the next round needs it, so a round costs one evaluation.
    if (f1 < f2) lo = m1, m1 = m2, f1 = f2, m2 = lo + g * (hi - lo), f2 = f(m2);
    else hi = m2, m2 = m1, f2 = f1, m1 = hi - g * (hi - lo), f1 = f(m1);
  }
  // Including the best sample means the search can never return less than the sampling found.
  return std::max({best, f1, f2});
}

bool splineBox(const ZcGeSplineData& d, Box2& box, double& z) {
  if (!splineUsable(d)) return false;
  const int n = static_cast<int>(d.controlPoints.size()), p = d.degree;
  Box2 hull;
  for (const ZcGePoint3d& c : d.controlPoints) hull.add(c.x, c.y);
  // Clamped ends lie on the first and last control points: a side they hold is exact already.
  const bool clamped = d.knots[0] == d.knots[size_t(p)] && d.knots[size_t(n)] == d.knots[size_t(n + p)];
  const ZcGePoint3d &first = d.controlPoints.front(), &last = d.controlPoints.back();
  // Exact comparison works because the hull's sides are copies of control point coordinates.
  auto heldByEnds = [&](double v, double firstV, double lastV) { return clamped && (v == firstV || v == lastV); };
  SplineEval ev{d, p, n, std::vector<double>(size_t(p) + 1), std::vector<double>(size_t(p) + 1),
                std::vector<double>(size_t(p) + 1)};
  // Control y values 0, 2, 0 of a clamped quadratic give a hull top of 2, held by the inner point
  // only, so the search runs and finds 1; the bottom, 0, is held by the ends and taken as is.
  // Minima come from the reach in the opposite direction, negated.
  box.x1 = heldByEnds(hull.x1, first.x, last.x) ? hull.x1 : splineReach(ev, 1, 0);
  box.x0 = heldByEnds(hull.x0, first.x, last.x) ? hull.x0 : -splineReach(ev, -1, 0);
  box.y1 = heldByEnds(hull.y1, first.y, last.y) ? hull.y1 : splineReach(ev, 0, 1);
  box.y0 = heldByEnds(hull.y0, first.y, last.y) ? hull.y0 : -splineReach(ev, 0, -1);
  z = first.z;
  return box.valid();
}

}  // namespace

Zcad::ErrorStatus zcgeSplineDataExtents(const ZcGeSplineData& data, ZcGeExtents3d& extents) {
  Box2 box;
  double z = 0.0;
  // The sum is finite only if each term is, so one test covers all sides and z. On failure extents
  // is left as it was.
  if (!splineBox(data, box, z) || !std::isfinite(box.x0 + box.x1 + box.y0 + box.y1 + z)) return Zcad::eNotApplicable;
  extents = ZcGeExtents3d({box.x0, box.y0, z}, {box.x1, box.y1, z});
  return Zcad::eOk;
}

Zcad::ErrorStatus zcgeCurveDataExtents(const ZcGeCurveData& data, ZcGeExtents3d& extents) {
  Box2 box;
  double z = 0.0;
  // std::visit needs an overload for every record type, so a type added to ZcGeCurveData will not
  // compile until it is handled here.
  struct Visit {
    Box2& box;
    double& z;
    bool operator()(const ZcGeLineData& d) const { return lineBox(d, box, z); }
    bool operator()(const ZcGeCircleData& d) const { return arcBox(d.center, d.radius, d.normal, 0.0, kTwoPi, box, z); }
    bool operator()(const ZcGeArcData& d) const {
      // An arc from 350 to 10 degrees sweeps 20. Equal angles leave no arc and are refused, where
      // an ellipse would read them as whole.
      const double sweep = normAngle(d.endAngle - d.startAngle);
      return sweep > 1e-12 && arcBox(d.center, d.radius, d.normal, normAngle(d.startAngle), sweep, box, z);
    }
    bool operator()(const ZcGeEllipseData& d) const { return ellipseBox(d, box, z); }
    bool operator()(const ZcGePolylineData& d) const { return polylineBox(d, box, z); }
    bool operator()(const ZcGeSplineData& d) const { return splineBox(d, box, z); }
  };
  if (!std::visit(Visit{box, z}, data) || !box.valid() || !std::isfinite(box.x0 + box.x1 + box.y0 + box.y1 + z))
    return Zcad::eNotApplicable;
  extents = ZcGeExtents3d({box.x0, box.y0, z}, {box.x1, box.y1, z});
  return Zcad::eOk;
}

namespace {

void conicPoints(double cx, double cy, double ax, double ay, double bx, double by, double t0, double sweep,
                 double z, int steps, std::vector<ZcGePoint3d>& out) {
  // Both ends are included, so steps + 1 points are added.
  for (int i = 0; i <= steps; ++i) {
    const double t = t0 + sweep * i / steps;
    out.push_back({cx + std::cos(t) * ax + std::sin(t) * bx, cy + std::cos(t) * ay + std::sin(t) * by, z});
  }
}

int stepsFor(double sweep, int maxSteps) {
  // maxSteps is the count for a full turn: with 64, a quarter turn gets 16 steps, and even the
  // smallest sweep gets one.
  return std::clamp(static_cast<int>(std::ceil(sweep / kTwoPi * maxSteps)), 1, maxSteps);
}

}  // namespace

Zcad::ErrorStatus zcgeCurveDataPoints(const ZcGeCurveData& data, int maxSteps, std::vector<ZcGePoint3d>& out) {
  // Cleared before the checks, so a refused record leaves the list empty.
  out.clear();
  maxSteps = std::max(maxSteps, 4);
  ZcGeExtents3d box;
  if (zcgeCurveDataExtents(data, box) != Zcad::eOk) return Zcad::eNotApplicable;  // the same records only
  const double z = box.minPoint().z;
  if (const auto* d = std::get_if<ZcGeLineData>(&data)) {
    out = {{d->start.x, d->start.y, z}, {d->end.x, d->end.y, z}};
  } else if (const auto* d = std::get_if<ZcGeCircleData>(&data)) {
    conicPoints(d->center.x, d->center.y, d->radius, 0, 0, d->radius, 0, kTwoPi, z, maxSteps, out);
  } else if (const auto* d = std::get_if<ZcGeArcData>(&data)) {
    const double sx = zcge::normalIsMinusZ(d->normal) ? -1.0 : 1.0, sweep = normAngle(d->endAngle - d->startAngle);
    conicPoints(d->center.x, d->center.y, sx * d->radius, 0, 0, d->radius, d->startAngle, sweep, z,
                stepsFor(sweep, maxSteps), out);
  } else if (const auto* d = std::get_if<ZcGeEllipseData>(&data)) {
    const double ratio = std::min(d->radiusRatio, 1.0);
    const double side = zcge::normalIsMinusZ(d->normal) ? -1.0 : 1.0;
    double sweep = normAngle(d->endParam - d->startParam);
    if (sweep <= 1e-12) sweep = kTwoPi;
    conicPoints(d->center.x, d->center.y, d->majorAxis.x, d->majorAxis.y, -side * ratio * d->majorAxis.y,
                side * ratio * d->majorAxis.x, d->startParam, sweep, z, stepsFor(sweep, maxSteps), out);
  } else if (const auto* d = std::get_if<ZcGePolylineData>(&data)) {
    const double sx = zcge::normalIsMinusZ(d->normal) ? -1.0 : 1.0;
    // The extents check has already refused fewer than two vertices, so n - 1 and vertices[0] hold
    // good.
    const size_t n = d->vertices.size(), count = d->closed ? n : n - 1;
    out.push_back({sx * d->vertices[0].point.x, d->vertices[0].point.y, z});
    for (size_t i = 0; i < count; ++i) {
      const ZcGePoint2d& a = d->vertices[i].point;
      const ZcGePoint2d& b = d->vertices[(i + 1) % n].point;
      const double chord = std::hypot(b.x - a.x, b.y - a.y), bulge = d->vertices[i].bulge;
      if (chord > 0.0 && std::fabs(bulge) >= 1e-12) {
        // Here theta keeps the bulge's sign, so the points run from a to b in the direction of
        // travel, clockwise when negative. Bulge 1 from (0, 0) to (2, 0) centres on (1, 0) and
        // passes through (1, -1).
        const double theta = 4.0 * std::atan(bulge), r = chord / (2.0 * std::sin(std::fabs(theta) / 2.0));
        const double h = r * std::cos(theta / 2.0) * (theta > 0 ? 1 : -1);
        const double cx = (a.x + b.x) / 2.0 - (b.y - a.y) / chord * h, cy = (a.y + b.y) / 2.0 + (b.x - a.x) / chord * h;
        const double from = std::atan2(a.y - cy, a.x - cx);
        const int steps = stepsFor(std::fabs(theta), maxSteps);
        // Inner points only: a is already in the list, and b is added below with its exact
        // coordinates.
        for (int k = 1; k < steps; ++k) {
          const double t = from + theta * k / steps;
          out.push_back({sx * (cx + r * std::cos(t)), cy + r * std::sin(t), z});
        }
      }
      out.push_back({sx * b.x, b.y, z});
    }
  } else if (const auto* d = std::get_if<ZcGeSplineData>(&data)) {
    const int n = static_cast<int>(d->controlPoints.size()), p = d->degree;
    SplineEval ev{*d, p, n, std::vector<double>(size_t(p) + 1), std::vector<double>(size_t(p) + 1),
                  std::vector<double>(size_t(p) + 1)};
    const double t0 = d->knots[size_t(p)], t1 = d->knots[size_t(n)];
    // Short splines need fewer points: 4 control points give at most 16 steps.
    const int steps = std::min(maxSteps, 4 * n);
    for (int i = 0; i <= steps; ++i) {
      double x, y;
      ev.at(t0 + (t1 - t0) * i / steps, x, y);
      out.push_back({x, y, z});
    }
  }
  return Zcad::eOk;
}

Zcad::ErrorStatus zcgeCurveDataClosestPoint(const ZcGeCurveData& data, const ZcGePoint3d& point, bool extend,
                                            ZcGePoint3d& closest) {
  ZcGeExtents3d box;
  if (zcgeCurveDataExtents(data, box) != Zcad::eOk) return Zcad::eNotApplicable;  // not a sound record
  const double z = box.minPoint().z;
  if (const auto* d = std::get_if<ZcGeLineData>(&data)) {
    const double dx = d->end.x - d->start.x, dy = d->end.y - d->start.y;
    // The fraction along the line of the point's foot; the extents check has ruled out a zero
    // length. For a line from (0, 0) to (4, 0) and the point (6, 3), t is 1.5: (6, 0) when
    // extended, else (4, 0).
    double t = ((point.x - d->start.x) * dx + (point.y - d->start.y) * dy) / (dx * dx + dy * dy);
    if (!extend) t = std::clamp(t, 0.0, 1.0);
    closest = {d->start.x + t * dx, d->start.y + t * dy, z};
    return Zcad::eOk;
  }
  const ZcGePoint3d* center = nullptr;
  double radius = 0.0;
  if (const auto* c = std::get_if<ZcGeCircleData>(&data)) center = &c->center, radius = c->radius;
  if (const auto* a = std::get_if<ZcGeArcData>(&data)) center = &a->center, radius = a->radius;
  if (!center) return Zcad::eNotApplicable;
  const double dx = point.x - center->x, dy = point.y - center->y, r = std::hypot(dx, dy);
  if (!(r > 1e-12 * std::max(1.0, radius))) return Zcad::eNotApplicable;  // the centre: every point is as near
  // The point is pushed along its ray from the centre onto the full circle. Distance is judged in
  // XY; the result takes the curve's z.
  closest = {center->x + dx / r * radius, center->y + dy / r * radius, z};
  const auto* arc = std::get_if<ZcGeArcData>(&data);
  if (!arc || extend) return Zcad::eOk;
  // Outside the arc's sweep the nearer end is the answer.
  const double sx = zcge::normalIsMinusZ(arc->normal) ? -1.0 : 1.0;
  const double start = normAngle(arc->startAngle), sweep = normAngle(arc->endAngle - arc->startAngle);
  // sx undoes the mirror, so the direction is compared in the arc's own angles. About -Z, a point
  // straight to the left of the centre is at angle 0.
  if (normAngle(std::atan2(dy, sx * dx) - start) <= sweep) return Zcad::eOk;
  const ZcGePoint3d a{center->x + sx * radius * std::cos(start), center->y + radius * std::sin(start), z};
  const ZcGePoint3d b{center->x + sx * radius * std::cos(start + sweep), center->y + radius * std::sin(start + sweep), z};
  closest = std::hypot(point.x - a.x, point.y - a.y) <= std::hypot(point.x - b.x, point.y - b.y) ? a : b;
  return Zcad::eOk;
}
