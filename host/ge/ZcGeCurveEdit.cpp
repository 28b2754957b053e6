// ZcGeCurveEdit.cpp: operations that make new curve records: split, extend, offset of single curves,
// transform. Pieces keep the kind and the direction of travel of the curve they come from.
#include <Geom2dConvert.hxx>
#include <Geom2dConvert_ApproxCurve.hxx>
#include <Geom2dConvert_CompCurveToBSplineCurve.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Conic.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_OffsetCurve.hxx>
#include <GeomAPI.hxx>
#include <GeomLib.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Standard_Failure.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Pln.hxx>
#include <numbers>

#include "host/ge/ZcGeCurveImpl.h"

namespace {

using zcge::kTwoPi;
using zcge::normAngle;
using zcge::xy;

}  // namespace

namespace zcge {

// Builds the record for the part [u0, u1] of a circular segment. u0 and u1 are angles from the
// circle's own x axis along its direction of travel, while the record measures from a fixed world
// axis that depends on the normal, so both angles must be shifted before they are stored.
ZcGeCurveData arcPiece(const ZcGeSeg& sg, double u0, double u1, double z) {
  const auto c = Handle(Geom2d_Circle)::DownCast(sg.basis);
  const gp_Ax22d ax = c->Position();
  // The circle's x axis may be turned in the plane. With the axis at 90 degrees, u0 = 0 on a
  // counterclockwise circle becomes startAngle pi/2.
  const double xAng = std::atan2(ax.XDirection().Y(), ax.XDirection().X());
  const gp_Pnt2d o = ax.Location();
  ZcGeArcData a;
  a.center = {o.X(), o.Y(), z};
  a.radius = c->Radius();
  if (zcge::isCcw(c)) {
    a.startAngle = normAngle(xAng + u0);
    a.endAngle = normAngle(xAng + u1);
  } else {  // clockwise seen from +Z: an arc about -Z, whose angles run from world -X
    a.normal = {0, 0, -1};
    // Check with xAng = 0 and u0 = 0: the point lies on world +X, which is half a turn from world
    // -X, and the formula gives pi. At u0 = pi/2 a clockwise circle is at world -Y, and 3 pi/2
    // about -Z from -X is the same point.
    a.startAngle = normAngle(std::numbers::pi - xAng + u0);
    a.endAngle = normAngle(std::numbers::pi - xAng + u1);
  }
  // The test uses the raw sweep, because after normAngle a full turn has equal start and end
  // angles and looks like an empty arc. The circle record has no start angle, so the place where
  // the turn began is dropped.
  if (u1 - u0 >= kTwoPi - 1e-12) return ZcGeCircleData{a.center, a.radius, a.normal};
  return a;
}

// Unlike in arcPiece, the params need no shift for the axis direction: the record's params count
// from majorAxis, which is stored with its direction. The normal's sign turns normal x majorAxis
// around, so a clockwise ellipse keeps its travel.
ZcGeCurveData ellipsePiece(const ZcGeSeg& sg, double u0, double u1, double z) {
  const auto e = Handle(Geom2d_Ellipse)::DownCast(sg.basis);
  const gp_Ax22d ax = e->Position();
  ZcGeEllipseData d;
  d.center = {ax.Location().X(), ax.Location().Y(), z};
  d.majorAxis = ZcGeVector3d(ax.XDirection().X(), ax.XDirection().Y(), 0.0) * e->MajorRadius();
  d.radiusRatio = e->MinorRadius() / e->MajorRadius();
  d.normal = {0, 0, isCcw(e) ? 1.0 : -1.0};
  if (u1 - u0 >= kTwoPi - 1e-12) {
    d.startParam = 0.0;
    d.endParam = kTwoPi;
  } else {
    d.startParam = normAngle(u0);
    // The end is start plus sweep and is not wrapped, so endParam stays above startParam even past
    // 2 pi. For u0 = 7, u1 = 8 the record holds about 0.717 and 1.717; for u0 = 6, u1 = 7 it holds
    // 6 and 7.
    d.endParam = d.startParam + (u1 - u0);
  }
  return d;
}

ZcGeSplineData splineData(const Handle(Geom2d_BSplineCurve) & built, double z) {
  // SetNotPeriodic changes the curve in place and a handle shares its object, so the work is done
  // on a copy to leave the caller's curve as it was.
  Handle(Geom2d_BSplineCurve) c = Handle(Geom2d_BSplineCurve)::DownCast(built->Copy());
  // The flat knot vector must have controlPoints + degree + 1 entries, which holds for the
  // non-periodic form.
  if (c->IsPeriodic()) c->SetNotPeriodic();
  ZcGeSplineData d;
  d.degree = c->Degree();
  d.rational = c->IsRational();
  for (int i = 1; i <= c->NbPoles(); ++i) {
    d.controlPoints.push_back({c->Pole(i).X(), c->Pole(i).Y(), z});
    if (d.rational) d.weights.push_back(c->Weight(i));
  }
  // OCCT stores distinct knots with multiplicities, the record repeats them. A cubic with 4 poles
  // and knots 0 and 1 of multiplicity 4 gives 8 values, which is 4 + 3 + 1.
  for (int i = 1; i <= c->NbKnots(); ++i)
    for (int m = 0; m < c->Multiplicity(i); ++m) d.knots.push_back(c->Knot(i));
  // Closure is measured from the end points, so a closed source cut into open parts yields open
  // records.
  d.closed = c->Value(c->FirstParameter()).Distance(c->Value(c->LastParameter())) <= 1e-10;
  return d;
}

// Appends to a polyline the vertex that starts the part [u0, u1] of a piece.
void appendPolyPiece(const ZcGeSeg& sg, double u0, double u1, ZcGePolylineData& out) {
  // Only the start point is written. The end of a piece comes from the next piece's vertex, so the
  // caller must add a last vertex after the final one.
  const gp_Pnt2d a = sg.curve->Value(u0);
  ZcGePolylineVertex v;
  v.point = {a.X(), a.Y()};
  if (sg.kind == ZcGeSeg::kCircle) {
    const auto c = Handle(Geom2d_Circle)::DownCast(sg.basis);
    // A quarter circle has u1 - u0 = pi/2 and gives tan(pi/8), about 0.414, negative when the
    // circle runs clockwise. The sweep must be that of the trimmed part, not of the whole segment.
    v.bulge = std::tan((u1 - u0) / 4.0) * (zcge::isCcw(c) ? 1.0 : -1.0);
  }
  out.vertices.push_back(v);
}

}  // namespace zcge

namespace {

using Range = std::pair<double, double>;  // host params

// Makes an open polyline of the host range [h0, h1], where h1 may lie beyond hostLast by up to one
// span on a closed curve. Each segment is clipped to the range, so a cut inside an arc gets a
// bulge for the part that remains.
ZcGeCurveData polylineRange(const ZcGeCurve::Impl& im, double h0, double h1) {
  ZcGePolylineData out;
  out.elevation = im.z;
  auto addRange = [&](double a, double b) {
    for (const ZcGeSeg& sg : im.segs) {
      const double s0 = sg.toHost(sg.first), s1 = sg.toHost(sg.last);
      const double lo = std::max(a, s0), hi = std::min(b, s1);
      // Segments that miss the range or only touch it at a vertex are skipped; a touching one
      // would add a duplicate vertex.
      if (hi - lo <= 1e-12) continue;
      zcge::appendPolyPiece(sg, sg.toOcct(lo), sg.toOcct(hi), out);
    }
  };
  if (h1 > im.hostLast + 1e-12) {  // across the closing point
    addRange(h0, im.hostLast);
    // On a closed square with params 0 to 4, the range [3, 5] is collected as [3, 4] and then [0,
    // 1]. The order matters, since vertices are appended in the direction of travel.
    addRange(im.hostFirst, h1 - (im.hostLast - im.hostFirst));
  } else {
    addRange(h0, h1);
  }
  const double hEnd = h1 > im.hostLast + 1e-12 ? h1 - (im.hostLast - im.hostFirst) : h1;
  const ZcGeSeg& sg = im.segAtHost(hEnd);
  // The clamp keeps rounding in the param conversion from evaluating beyond the segment's end.
  const gp_Pnt2d e = sg.curve->Value(std::clamp(sg.toOcct(hEnd), sg.first, sg.last));
  out.vertices.push_back({{e.X(), e.Y()}, 0.0, 0.0, 0.0});
  return out;
}

Handle(Geom2d_BSplineCurve)
    splineRange(const Handle(Geom2d_BSplineCurve) & c, double u0, double u1, bool wrap) {
  const double tol = 1e-12;
  if (!wrap) return Geom2dConvert::SplitBSplineCurve(c, u0, u1, tol);
  // A periodic spline can be cut across its seam in one step, so no joining is needed.
  if (c->IsPeriodic()) return Geom2dConvert::SplitBSplineCurve(c, u0, u1, tol);
  // A closed open-form spline: the part to the end joined to the part from the start.
  const double period = c->LastParameter() - c->FirstParameter();
  Handle(Geom2d_BSplineCurve) a = Geom2dConvert::SplitBSplineCurve(c, u0, c->LastParameter(), tol);
  // u1 was given one period too far along, and this brings it back to the curve's own range.
  const double b1 = u1 - period;
  // When the range ends at the closing point there is no second part, and a split of zero length
  // must not be tried.
  if (b1 - c->FirstParameter() <= 1e-12) return a;
  Handle(Geom2d_BSplineCurve) b = Geom2dConvert::SplitBSplineCurve(c, c->FirstParameter(), b1, tol);
  Geom2dConvert_CompCurveToBSplineCurve join(a);
  join.Add(b, 1e-7, /*After=*/Standard_True);
  return join.BSplineCurve();
}

// Turns one range into a record of the source's kind. A polyline goes through all its segments;
// the other kinds have a single segment, and their host params are used directly as its curve
// params. Only splines need the wrap flag, as conics can be evaluated past a full turn.
ZcGeCurveData rangePiece(const ZcGeCurve::Impl& im, const ZcGeCurveData& src, Range r) {
  const bool wrap = r.second > im.hostLast + 1e-12;
  if (std::holds_alternative<ZcGePolylineData>(src)) return polylineRange(im, r.first, r.second);
  const ZcGeSeg& sg = im.segs.front();
  switch (sg.kind) {
    case ZcGeSeg::kLine: {
      const gp_Pnt2d a = sg.curve->Value(r.first), b = sg.curve->Value(r.second);
      return ZcGeLineData{{a.X(), a.Y(), im.z}, {b.X(), b.Y(), im.z}};
    }
    case ZcGeSeg::kCircle:
      return zcge::arcPiece(sg, r.first, r.second, im.z);
    case ZcGeSeg::kEllipse:
      return zcge::ellipsePiece(sg, r.first, r.second, im.z);
    case ZcGeSeg::kSpline: {
      const auto c = Handle(Geom2d_BSplineCurve)::DownCast(sg.curve);
      return zcge::splineData(splineRange(c, r.first, r.second, wrap), im.z);
    }
  }
  return src;
}

}  // namespace

// Cuts the curve at the given params, in any order and with duplicates allowed, and appends the
// pieces in order of travel. An open curve with n distinct inner cuts gives n + 1 pieces; a closed
// one gives n, because its last piece runs through the closing point to the first cut.
Zcad::ErrorStatus ZcGeCurve::getSplitCurves(const std::vector<double>& params,
                                            std::vector<ZcGeCurveData>& pieces) const {
  if (!isValid()) return status();
  const Impl& im = *impl_;
  const double span = im.hostLast - im.hostFirst;
  const double eps = 1e-9 * std::max(1.0, std::fabs(span));
  std::vector<double> cuts;
  for (double p : params) {
    // fmod keeps the sign of its first argument, so the span is added and fmod taken again. With
    // hostFirst 0 and span 2 pi, p = -1 becomes about 5.283.
    if (im.periodic) p = im.hostFirst + std::fmod(std::fmod(p - im.hostFirst, span) + span, span);
    if (p <= im.hostFirst + eps || p >= im.hostLast - eps) {
      if (p < im.hostFirst - eps || p > im.hostLast + eps) return Zcad::eInvalidInput;
      // A cut at the end of an open curve would give an empty piece, so it is ignored rather than
      // refused.
      if (!im.wraps) continue;
      p = im.hostFirst;  // the closing point of a closed curve is a real cut
    }
    cuts.push_back(p);
  }
  std::sort(cuts.begin(), cuts.end());
  // Sorting must come first, since unique compares neighbours only. Cuts within eps of each other
  // merge, which also joins cuts given at both ends of a closed curve.
  cuts.erase(std::unique(cuts.begin(), cuts.end(), [&](double a, double b) { return b - a <= eps; }),
             cuts.end());
  std::vector<Range> ranges;
  if (!im.wraps) {
    double from = im.hostFirst;
    for (double c : cuts) ranges.push_back({from, c}), from = c;
    ranges.push_back({from, im.hostLast});
  } else {
    // Without cuts a closed curve is opened at its start, except that a circle is refused just
    // below.
    if (cuts.empty()) cuts.push_back(im.hostFirst);
    const bool isCircle = std::holds_alternative<ZcGeCircleData>(data());
    if (isCircle && cuts.size() < 2) return Zcad::eInvalidInput;  // one cut leaves the circle whole
    for (size_t i = 0; i + 1 < cuts.size(); ++i) ranges.push_back({cuts[i], cuts[i + 1]});
    // Circle cuts at 1 and 4 give [1, 4] and [4, 7.283], the second passing the closing point.
    // When the first of several cuts is the start itself, the last piece simply ends at hostLast.
    if (cuts.front() > im.hostFirst + eps || cuts.size() == 1)
      ranges.push_back({cuts.back(), cuts.front() + span});
    else
      ranges.push_back({cuts.back(), im.hostLast});
  }
  try {
    // Results are gathered locally, so a failure in a later range leaves the caller's pieces
    // untouched.
    std::vector<ZcGeCurveData> out;
    for (const Range& r : ranges) out.push_back(rangePiece(im, im.data, r));
    pieces.insert(pieces.end(), out.begin(), out.end());
  } catch (const Standard_Failure&) {
    return Zcad::eGeneralModelingFailure;
  }
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcGeCurve::getSplitCurvesAtPoints(const std::vector<ZcGePoint3d>& points,
                                                    std::vector<ZcGeCurveData>& pieces) const {
  if (!isValid()) return status();
  std::vector<double> params;
  for (const ZcGePoint3d& p : points) {
    double param = 0.0;
    // The first point without a param ends the call before any piece is appended.
    if (auto es = getParamAtPoint(p, param); es != Zcad::eOk) return es;
    params.push_back(param);
  }
  return getSplitCurves(params, pieces);
}

// ---- extend
// ------------------------------------------------------------------------------------------------

namespace {

// The new end param of a conic piece that reaches the angle of p: u1 in (u0, u0 + 2 pi), or u0 in (u1 - 2 pi,
// u1).
double conicParamToward(const ZcGeSeg& sg, const gp_Pnt2d& p, bool atStart, double u0, double u1) {
  const auto c = Handle(Geom2d_Conic)::DownCast(sg.basis);
  const gp_Ax22d ax = c->Position();
  const gp_Vec2d w(ax.Location(), p);
  // The angle is taken in the conic's own axes, so for a clockwise conic it still grows along the
  // travel.
  const double u = std::atan2(w.Dot(gp_Vec2d(ax.YDirection())), w.Dot(gp_Vec2d(ax.XDirection())));
  // With u1 = 1 and an angle of 6 the new start is 1 - 1.283 = -0.283, the same direction but
  // below u1. The floor of 1e-12 keeps the range from having zero length when p lies at the angle
  // of the fixed end.
  if (atStart) return u1 - std::max(1e-12, normAngle(u1 - u));
  return u0 + std::max(1e-12, normAngle(u - u0));
}

// The direction has unit length, so the dot product is the line's param: the signed distance from
// its location to the foot of p. Any sideways offset of p is dropped, and the new end lies on the
// line, not necessarily at p.
double lineParamToward(const ZcGeSeg& sg, const gp_Pnt2d& p) {
  const auto line = Handle(Geom2d_Line)::DownCast(sg.basis);
  return gp_Vec2d(line->Location(), p).Dot(gp_Vec2d(line->Direction()));
}

Zcad::ErrorStatus extendSpline(const ZcGeCurve& self, const ZcGeCurve::Impl& im, bool atStart,
                               const ZcGePoint3d& to, ZcGeCurveData& out) {
  // A point on the curve shortens it: keep the part on the side of the other end.
  ZcGePoint3d foot;
  self.getClosestPointTo(to, foot);
  const ZcGeSeg& sg = im.segs.front();
  const auto c = Handle(Geom2d_BSplineCurve)::DownCast(sg.curve);
  if (foot.distanceTo(to) <= 1e-9 * std::max(1.0, im.size())) {
    double param = 0.0;
    self.getParamAtPoint(to, param);
    // The point is already the end being moved, so the stored record is returned as it is, without
    // a split.
    if (std::fabs(param - (atStart ? im.hostFirst : im.hostLast)) <= 1e-12) {
      out = im.data;
      return Zcad::eOk;
    }
    const double u0 = atStart ? param : sg.first, u1 = atStart ? sg.last : param;
    out = zcge::splineData(Geom2dConvert::SplitBSplineCurve(c, u0, u1, 1e-12), im.z);
    return Zcad::eOk;
  }
  // GeomLib extends 3D curves, so the spline is lifted into the plane z = 0, extended there and
  // brought back. The real height is put on by splineData.
  const gp_Pln plane(gp::XOY());
  Handle(Geom_BoundedCurve) c3 = Handle(Geom_BoundedCurve)::DownCast(GeomAPI::To3d(c, plane));
  GeomLib::ExtendCurveToPoint(c3, gp_Pnt(to.x, to.y, 0.0), /*Cont=*/2, /*After=*/!atStart);
  const auto c2 = Handle(Geom2d_BSplineCurve)::DownCast(GeomAPI::To2d(c3, plane));
  if (c2.IsNull()) return Zcad::eGeneralModelingFailure;
  out = zcge::splineData(c2, im.z);
  return Zcad::eOk;
}

// Rebuilds the polyline with only its first or last segment changed. With a single segment, that
// segment is both first and last, and atStart decides which of its ends moves.
Zcad::ErrorStatus extendPolyline(const ZcGeCurve::Impl& im, bool atStart, const gp_Pnt2d& p,
                                 ZcGeCurveData& out) {
  ZcGePolylineData poly;
  poly.elevation = im.z;
  for (size_t k = 0; k < im.segs.size(); ++k) {
    const ZcGeSeg& sg = im.segs[k];
    double u0 = sg.first, u1 = sg.last;
    const bool isEnd = atStart ? k == 0 : k + 1 == im.segs.size();
    if (isEnd && sg.kind == ZcGeSeg::kLine) {
      (atStart ? u0 : u1) = lineParamToward(sg, p);
      // The moved end may shorten the line but must not reach or pass the fixed end, which would
      // reverse the segment.
      if (u1 - u0 <= ZcGeContext::gTol.equalPoint()) return Zcad::eInvalidInput;
    } else if (isEnd) {
      (atStart ? u0 : u1) = conicParamToward(sg, p, atStart, u0, u1);
    }
    // Vertex and bulge come from the new range: a quarter arc extended to a half circle goes from
    // bulge 0.414 to 1.
    zcge::appendPolyPiece(sg, u0, u1, poly);
    if (k + 1 == im.segs.size()) {
      const gp_Pnt2d e = sg.curve->Value(u1);
      poly.vertices.push_back({{e.X(), e.Y()}, 0.0, 0.0, 0.0});
    }
  }
  out = poly;
  return Zcad::eOk;
}

}  // namespace

Zcad::ErrorStatus ZcGeCurve::extend(bool atStart, const ZcGePoint3d& toPoint, ZcGeCurveData& extended) const {
  if (!isValid()) return status();
  const Impl& im = *impl_;
  // A closed curve has no free end to move.
  if (im.wraps) return Zcad::eNotApplicable;
  const gp_Pnt2d p = xy(toPoint);
  try {
    if (std::holds_alternative<ZcGePolylineData>(im.data)) return extendPolyline(im, atStart, p, extended);
    const ZcGeSeg& sg = im.segs.front();
    switch (sg.kind) {
      case ZcGeSeg::kLine: {
        const double u = lineParamToward(sg, p);
        const double u0 = atStart ? u : sg.first, u1 = atStart ? sg.last : u;
        if (u1 - u0 <= ZcGeContext::gTol.equalPoint()) return Zcad::eInvalidInput;
        const gp_Pnt2d a = sg.basis->Value(u0), b = sg.basis->Value(u1);
        extended = ZcGeLineData{{a.X(), a.Y(), im.z}, {b.X(), b.Y(), im.z}};
        return Zcad::eOk;
      }
      case ZcGeSeg::kCircle: {
        const double u = conicParamToward(sg, p, atStart, sg.first, sg.last);
        extended = zcge::arcPiece(sg, atStart ? u : sg.first, atStart ? sg.last : u, im.z);
        return Zcad::eOk;
      }
      case ZcGeSeg::kEllipse: {
        const double u = conicParamToward(sg, p, atStart, sg.first, sg.last);
        extended = zcge::ellipsePiece(sg, atStart ? u : sg.first, atStart ? sg.last : u, im.z);
        return Zcad::eOk;
      }
      case ZcGeSeg::kSpline:
        return extendSpline(*this, im, atStart, toPoint, extended);
    }
  } catch (const Standard_Failure&) {
    return Zcad::eGeneralModelingFailure;
  }
  return Zcad::eNotApplicable;
}

// ---- offset
// ------------------------------------------------------------------------------------------------

Zcad::ErrorStatus ZcGeCurve::getOffsetCurves(double dist, std::vector<ZcGeCurveData>& pieces) const {
  if (!isValid()) return status();
  if (dist == 0.0) {
    pieces.push_back(data());
    return Zcad::eOk;
  }
  const Impl& im = *impl_;
  try {
    if (std::holds_alternative<ZcGePolylineData>(im.data)) return zcge::offsetPolyline(im, dist, pieces);
    const ZcGeSeg& sg = im.segs.front();
    switch (sg.kind) {
      case ZcGeSeg::kLine: {
        const auto line = Handle(Geom2d_Line)::DownCast(sg.basis);
        const gp_Dir2d d = line->Direction();
        // For travel along +X and dist = 2 the shift is (0, -2).
        const gp_Vec2d shift(d.Y() * dist, -d.X() * dist);  // to the right of travel
        const gp_Pnt2d a = sg.p.front().Translated(shift), b = sg.p.back().Translated(shift);
        pieces.push_back(ZcGeLineData{{a.X(), a.Y(), im.z}, {b.X(), b.Y(), im.z}});
        return Zcad::eOk;
      }
      case ZcGeSeg::kCircle: {
        const auto c = Handle(Geom2d_Circle)::DownCast(sg.basis);
        // The right side of a counterclockwise circle is outside, of a clockwise one inside.
        // Radius 5 with dist 2 becomes 7 or 3.
        const double r = c->Radius() + (zcge::isCcw(c) ? dist : -dist);
        // An inward offset that reaches the centre leaves no curve.
        if (r <= ZcGeContext::gTol.equalPoint()) return Zcad::eInvalidOffset;
        ZcGeSeg copy = sg;
        // Copying the segment copies only the handle to its circle. The circle must be cloned
        // before SetRadius, or this const method would resize the source curve. arcPiece reads
        // just the basis, so the copy's other members can stay.
        Handle(Geom2d_Circle) c2 = Handle(Geom2d_Circle)::DownCast(c->Copy());
        c2->SetRadius(r);
        copy.basis = c2;
        pieces.push_back(zcge::arcPiece(copy, sg.first, sg.last, im.z));
        return Zcad::eOk;
      }
      case ZcGeSeg::kEllipse:
      case ZcGeSeg::kSpline:
        return zcge::offsetTrimmed(im, dist, pieces);
    }
  } catch (const Standard_Failure&) {
    return Zcad::eInvalidOffset;
  }
  return Zcad::eInvalidOffset;
}
