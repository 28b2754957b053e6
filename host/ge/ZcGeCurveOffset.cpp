// ZcGeCurveOffset.cpp: offset of polylines: each segment moved sideways, neighbours trimmed or extended to
// meet, a round join where they cannot meet; segments that the offset turns inside out are dropped.
#include <Geom2d_Circle.hxx>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "host/ge/ZcGeCurveImpl.h"

namespace {

using zcge::kTwoPi;
using zcge::normAngle;
using zcge::xy;

// An offset segment: a straight part from a to b, or an arc about c of radius r turning ccw or not.
struct Part {
  bool arc = false;
  gp_Pnt2d a, b, c;
  double r = 0.0;
  bool ccw = true;
  double sweep = 0.0;  // arcs: the sweep from a to b
  gp_Vec2d dir;        // lines: the original direction of travel
  gp_Pnt2d vertexEnd;  // the original vertex at b (centre of a round join)
};

double angleOf(const gp_Pnt2d& c, const gp_Pnt2d& p) { return std::atan2(p.Y() - c.Y(), p.X() - c.X()); }

double sweepOf(const Part& q) {
  double s = angleOf(q.c, q.b) - angleOf(q.c, q.a);
  if (!q.ccw) s = -s;
  s = std::fmod(s, kTwoPi);
  return s < 0.0 ? s + kTwoPi : s;
}

// Intersections of the infinite supports of two parts.
std::vector<gp_Pnt2d> meet(const Part& p, const Part& q) {
  std::vector<gp_Pnt2d> out;
  auto lineCircle = [&](const gp_Pnt2d& a, const gp_Vec2d& d, const gp_Pnt2d& c, double r) {
    const gp_Vec2d u = d.Normalized();
    const gp_Vec2d w(c, a);
    const double b = w.Dot(u), cc = w.SquareMagnitude() - r * r, disc = b * b - cc;
    if (disc < -1e-12 * r * r) return;
    const double s = std::sqrt(std::max(0.0, disc));
    out.push_back(a.Translated(u * (-b - s)));
    if (s > 0.0) out.push_back(a.Translated(u * (-b + s)));
  };
  if (!p.arc && !q.arc) {
    const gp_Vec2d d1(p.a, p.b), d2(q.a, q.b);
    const double den = d1.Crossed(d2);
    if (std::fabs(den) <= 1e-12 * d1.Magnitude() * d2.Magnitude()) return out;
    const double t = gp_Vec2d(p.a, q.a).Crossed(d2) / den;
    out.push_back(p.a.Translated(d1 * t));
  } else if (!p.arc) {
    lineCircle(p.a, gp_Vec2d(p.a, p.b), q.c, q.r);
  } else if (!q.arc) {
    lineCircle(q.a, gp_Vec2d(q.a, q.b), p.c, p.r);
  } else {
    const double d = p.c.Distance(q.c);
    if (d <= 1e-12 || d > p.r + q.r || d < std::fabs(p.r - q.r)) return out;
    const double x = (d * d + p.r * p.r - q.r * q.r) / (2.0 * d);
    const double h = std::sqrt(std::max(0.0, p.r * p.r - x * x));
    const gp_Vec2d u = gp_Vec2d(p.c, q.c) / d;
    const gp_Pnt2d m = p.c.Translated(u * x);
    out.push_back(m.Translated(gp_Vec2d(-u.Y(), u.X()) * h));
    if (h > 0.0) out.push_back(m.Translated(gp_Vec2d(u.Y(), -u.X()) * h));
  }
  return out;
}

// A part turned inside out by trimming: a line running backwards, an arc whose sweep jumped.
bool inverted(const Part& q, double oldSweep) {
  if (!q.arc) return gp_Vec2d(q.a, q.b).Dot(q.dir) <= 0.0;
  return sweepOf(q) > oldSweep + std::numbers::pi / 2.0 && sweepOf(q) > std::numbers::pi;
}

Part roundJoin(const Part& p, const Part& q, double dist) {
  Part j;
  j.arc = true;
  j.c = p.vertexEnd;
  j.r = std::fabs(dist);
  j.a = p.b;
  j.b = q.a;
  // The join turns with the path: left turns (seen from the offset side) go ccw.
  const double turn = gp_Vec2d(p.vertexEnd, p.b).Crossed(gp_Vec2d(p.vertexEnd, q.a));
  j.ccw = turn > 0.0;
  j.sweep = sweepOf(j);
  return j;
}

// Trims or extends p's end and q's start to a common point; false when their supports do not meet near.
bool joinAt(Part& p, Part& q, double dist) {
  if (p.b.Distance(q.a) <= 1e-9 * std::max(1.0, std::fabs(dist))) {
    q.a = p.b;
    return true;
  }
  const std::vector<gp_Pnt2d> cands = meet(p, q);
  const gp_Pnt2d v = p.vertexEnd;
  const gp_Pnt2d* best = nullptr;
  for (const gp_Pnt2d& c : cands)
    if (!best || c.Distance(v) < best->Distance(v)) best = &c;
  if (!best || best->Distance(v) > 50.0 * std::fabs(dist)) return false;
  p.b = *best;
  q.a = *best;
  return true;
}

}  // namespace

namespace zcge {

Zcad::ErrorStatus offsetPolyline(const ZcGeCurve::Impl& im, double dist, std::vector<ZcGeCurveData>& pieces) {
  std::vector<Part> parts;
  for (const ZcGeSeg& sg : im.segs) {
    Part q;
    const gp_Pnt2d a = sg.curve->Value(sg.first), b = sg.curve->Value(sg.last);
    q.vertexEnd = b;
    if (sg.kind == ZcGeSeg::kLine) {
      q.dir = gp_Vec2d(a, b);
      const gp_Vec2d n = gp_Vec2d(q.dir.Y(), -q.dir.X()).Normalized() * dist;  // right of travel
      q.a = a.Translated(n);
      q.b = b.Translated(n);
    } else {
      const auto c = Handle(Geom2d_Circle)::DownCast(sg.basis);
      q.arc = true;
      q.ccw = zcge::isCcw(c);
      q.c = c->Location();
      q.r = c->Radius() + (q.ccw ? dist : -dist);
      if (q.r <= 1e-9) continue;  // the arc shrinks to nothing: its neighbours meet instead
      q.a = q.c.Translated(gp_Vec2d(q.c, a).Normalized() * q.r);
      q.b = q.c.Translated(gp_Vec2d(q.c, b).Normalized() * q.r);
      q.sweep = sg.last - sg.first;
    }
    parts.push_back(q);
  }
  if (parts.empty()) return Zcad::eInvalidOffset;
  // Join neighbours; drop parts that the joins turn inside out and join again.
  for (int round = 0; round < 64; ++round) {
    std::vector<Part> joined;
    bool dropped = false;
    const size_t n = parts.size();
    std::vector<Part> work = parts;
    std::vector<std::optional<Part>> joins(n);
    const size_t pairs = im.closed ? n : n - 1;
    for (size_t i = 0; i < pairs && n > 1; ++i) {
      Part& p = work[i];
      Part& q = work[(i + 1) % n];
      if (!joinAt(p, q, dist)) joins[i] = roundJoin(p, q, dist);
    }
    for (size_t i = 0; i < n && !dropped; ++i) {
      if (n > 1 && inverted(work[i], work[i].arc ? parts[i].sweep : 0.0)) {
        parts.erase(parts.begin() + static_cast<long>(i));
        dropped = true;
      }
    }
    if (dropped) {
      if (parts.empty()) return Zcad::eInvalidOffset;
      continue;
    }
    ZcGePolylineData out;
    out.elevation = im.z;
    out.closed = im.closed;
    auto add = [&](const Part& q) {
      const double bulge = q.arc ? std::tan(sweepOf(q) / 4.0) * (q.ccw ? 1.0 : -1.0) : 0.0;
      if (q.a.Distance(q.b) > 1e-12) out.vertices.push_back({{q.a.X(), q.a.Y()}, bulge, 0.0, 0.0});
    };
    for (size_t i = 0; i < n; ++i) {
      add(work[i]);
      if (joins[i]) add(*joins[i]);
    }
    if (!im.closed) out.vertices.push_back({{work.back().b.X(), work.back().b.Y()}, 0.0, 0.0, 0.0});
    if (out.vertices.size() < 2) return Zcad::eInvalidOffset;
    pieces.push_back(out);
    return Zcad::eOk;
  }
  return Zcad::eInvalidOffset;
}

}  // namespace zcge
