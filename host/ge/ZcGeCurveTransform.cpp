// ZcGeCurveTransform.cpp: the record of a curve moved by a matrix that keeps the XY plane level.
// Circles and arcs stay circular under uniform scaling (a mirror reverses their turn); otherwise ellipses.
#include <Geom2d_Circle.hxx>
#include <Geom2d_Ellipse.hxx>
#include <cmath>
#include <numbers>

#include "host/ge/ZcGeCurveImpl.h"

namespace {

using zcge::kTwoPi;
using zcge::normAngle;
using zcge::xy;

// The 2D linear part, the translation and the z map of a plane-keeping matrix.
struct Plane2d {
  double m[2][2];
  double tx, ty;
  double zz, tz;
  gp_Vec2d apply(const gp_Vec2d& v) const {
    return {m[0][0] * v.X() + m[0][1] * v.Y(), m[1][0] * v.X() + m[1][1] * v.Y()};
  }
  gp_Pnt2d apply(const gp_Pnt2d& p) const {
    return {m[0][0] * p.X() + m[0][1] * p.Y() + tx, m[1][0] * p.X() + m[1][1] * p.Y() + ty};
  }
  double det() const { return m[0][0] * m[1][1] - m[0][1] * m[1][0]; }
  bool uniform() const {
    const double a = std::hypot(m[0][0], m[1][0]), b = std::hypot(m[0][1], m[1][1]);
    const double dot = m[0][0] * m[0][1] + m[1][0] * m[1][1];
    return std::fabs(a - b) <= 1e-12 * std::max(a, b) && std::fabs(dot) <= 1e-12 * a * b;
  }
};

bool planeKeeping(const ZcGeMatrix3d& t, Plane2d& p) {
  const double tol = 1e-12;
  if (std::fabs(t(0, 2)) > tol || std::fabs(t(1, 2)) > tol || std::fabs(t(2, 0)) > tol ||
      std::fabs(t(2, 1)) > tol)
    return false;
  p = {{{t(0, 0), t(0, 1)}, {t(1, 0), t(1, 1)}}, t(0, 3), t(1, 3), t(2, 2), t(2, 3)};
  return std::fabs(p.det()) > 1e-300;
}

// The conic piece P(u) = C + X cos u + Y sin u, u in [u0, u1], as an ellipse record after the map.
ZcGeCurveData conicImage(const Plane2d& t, const gp_Pnt2d& c, gp_Vec2d x, gp_Vec2d y, double u0, double u1,
                         double z) {
  x = t.apply(x);
  y = t.apply(y);
  const gp_Pnt2d center = t.apply(c);
  // Major axis at u* where |P(u) - C| is largest: tan 2u* = 2 x.y / (x.x - y.y).
  double us = 0.5 * std::atan2(2.0 * x.Dot(y), x.SquareMagnitude() - y.SquareMagnitude());
  gp_Vec2d A = x * std::cos(us) + y * std::sin(us);
  gp_Vec2d B = x * -std::sin(us) + y * std::cos(us);
  if (B.Magnitude() > A.Magnitude()) {  // the other axis is the longer one
    us += std::numbers::pi / 2.0;
    const gp_Vec2d a2 = B;
    B = -A;
    A = a2;
  }
  // P = C + A cos(u - us) + B sin(u - us); a clockwise pair runs about -Z.
  const bool ccw = A.Crossed(B) > 0.0;
  ZcGeEllipseData e;
  e.center = {center.X(), center.Y(), z};
  e.majorAxis = {A.X(), A.Y(), 0.0};
  e.radiusRatio = std::min(1.0, B.Magnitude() / A.Magnitude());
  if (ccw) {
    e.startParam = u0 - us;
    e.endParam = u1 - us;
  } else {  // run it counterclockwise about +Z with the params mirrored, so the record keeps normal +Z
    e.startParam = -(u1 - us);
    e.endParam = -(u0 - us);
  }
  if (u1 - u0 >= kTwoPi - 1e-12) {
    e.startParam = 0.0;
    e.endParam = kTwoPi;
  } else {
    const double sweep = e.endParam - e.startParam;
    e.startParam = normAngle(e.startParam);
    e.endParam = e.startParam + sweep;
  }
  return e;
}

ZcGeCurveData circleImage(const Plane2d& t, const ZcGeSeg& sg, double z) {
  const auto c = Handle(Geom2d_Conic)::DownCast(sg.basis);
  const gp_Ax22d ax = c->Position();
  double rx = 0.0, ry = 0.0;
  if (const auto circ = Handle(Geom2d_Circle)::DownCast(c)) rx = ry = circ->Radius();
  if (const auto ell = Handle(Geom2d_Ellipse)::DownCast(c)) rx = ell->MajorRadius(), ry = ell->MinorRadius();
  const gp_Vec2d x = gp_Vec2d(ax.XDirection()) * rx, y = gp_Vec2d(ax.YDirection()) * ry;
  const bool whole = sg.last - sg.first >= kTwoPi - 1e-12;
  if (rx == ry && t.uniform()) {
    // Still a circle: the world angles of the ends after the map; a mirror swaps the ends.
    const gp_Pnt2d center = t.apply(ax.Location());
    const double r = rx * std::hypot(t.m[0][0], t.m[1][0]);
    if (whole) return ZcGeCircleData{{center.X(), center.Y(), z}, r, {0, 0, 1}};
    const gp_Pnt2d a = t.apply(sg.curve->Value(sg.first)), b = t.apply(sg.curve->Value(sg.last));
    const bool ccw = zcge::isCcw(c) == (t.det() > 0.0);
    double sa = std::atan2(a.Y() - center.Y(), a.X() - center.X());
    double sb = std::atan2(b.Y() - center.Y(), b.X() - center.X());
    if (!ccw) std::swap(sa, sb);
    ZcGeArcData arc;
    arc.center = {center.X(), center.Y(), z};
    arc.radius = r;
    arc.startAngle = normAngle(sa);
    arc.endAngle = arc.startAngle + (sg.last - sg.first);
    return arc;
  }
  return conicImage(t, ax.Location(), x, y, sg.first, sg.last, z);
}

Zcad::ErrorStatus polylineImage(const Plane2d& t, const ZcGeCurve::Impl& im, double z, ZcGeCurveData& out) {
  const auto& src = std::get<ZcGePolylineData>(im.data);
  bool hasArcs = false;
  for (const ZcGeSeg& sg : im.segs) hasArcs = hasArcs || sg.kind != ZcGeSeg::kLine;
  if (hasArcs && !t.uniform()) return Zcad::eNotApplicable;  // bulges cannot become elliptical
  const bool minusZ = zcge::normalIsMinusZ(src.normal);
  const double flip = (t.det() > 0.0) ? 1.0 : -1.0;
  const double scale = std::sqrt(std::fabs(t.det()));
  ZcGePolylineData p = src;
  p.normal = {0, 0, 1};
  p.elevation = z;
  for (ZcGePolylineVertex& v : p.vertices) {
    const gp_Pnt2d w = t.apply(gp_Pnt2d(minusZ ? -v.point.x : v.point.x, v.point.y));
    v.point = {w.X(), w.Y()};
    v.bulge *= (minusZ ? -1.0 : 1.0) * flip;
    v.startWidth *= scale;
    v.endWidth *= scale;
  }
  out = p;
  return Zcad::eOk;
}

}  // namespace

Zcad::ErrorStatus ZcGeCurve::transformBy(const ZcGeMatrix3d& m, ZcGeCurveData& transformed) const {
  if (!isValid()) return status();
  const Impl& im = *impl_;
  // Lines and splines map point by point under any affine matrix.
  if (const auto* line = std::get_if<ZcGeLineData>(&im.data)) {
    transformed = ZcGeLineData{m.apply(line->start), m.apply(line->end)};
    return Zcad::eOk;
  }
  if (const auto* sp = std::get_if<ZcGeSplineData>(&im.data)) {
    ZcGeSplineData s = *sp;
    for (ZcGePoint3d& p : s.controlPoints) p = m.apply(p);
    for (ZcGePoint3d& p : s.fitPoints) p = m.apply(p);
    s.startTangent = m.apply(s.startTangent);
    s.endTangent = m.apply(s.endTangent);
    transformed = s;
    return Zcad::eOk;
  }
  Plane2d t;
  if (!planeKeeping(m, t)) return Zcad::eNotApplicable;
  const double z = t.zz * im.z + t.tz;
  if (std::holds_alternative<ZcGePolylineData>(im.data)) return polylineImage(t, im, z, transformed);
  transformed = circleImage(t, im.segs.front(), z);
  return Zcad::eOk;
}
