// ZcGeCurveIntersect.cpp: points where two curves meet, with either curve extended beyond its ends.
// Extending uses the supports: a line runs on, an arc becomes its circle, a polyline's end lines run on.
#include <BndLib_Add2dCurve.hxx>
#include <Bnd_Box2d.hxx>
#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <IntRes2d_IntersectionSegment.hxx>
#include <Standard_Failure.hxx>
#include <algorithm>
#include <cmath>

#include "host/ge/ZcGeCurveImpl.h"

namespace {

struct Piece {
  Handle(Geom2d_Curve) curve;
  Bnd_Box2d box;
  const ZcGeSeg* seg = nullptr;  // the piece as built (a spline) or the line whose range is [lo, hi]
  double lo = 0.0, hi = 0.0;
};

// The pieces of a curve, extended by `reach` where it may be extended.
std::vector<Piece> piecesOf(const ZcGeCurve::Impl& im, bool extend, double reach) {
  std::vector<Piece> out;
  const bool single = im.segs.size() == 1;
  for (size_t k = 0; k < im.segs.size(); ++k) {
    const ZcGeSeg& sg = im.segs[k];
    Piece p;
    p.curve = sg.curve;
    if (sg.kind == ZcGeSeg::kLine || sg.kind == ZcGeSeg::kSpline) p.seg = &sg;
    p.lo = sg.first;
    p.hi = sg.last;
    if (extend && !im.wraps) {
      if (sg.kind == ZcGeSeg::kLine) {
        p.lo = (k == 0) ? -reach : sg.first;
        p.hi = (k + 1 == im.segs.size()) ? sg.last + reach : sg.last;
        p.curve = new Geom2d_TrimmedCurve(sg.basis, p.lo, p.hi);
      } else if (single && sg.kind != ZcGeSeg::kSpline) {
        p.curve = sg.basis;  // the whole circle or ellipse
      }
    }
    BndLib_Add2dCurve::Add(p.curve, 1e-7, p.box);
    out.push_back(p);
  }
  return out;
}

Bnd_Box2d boxOf(const ZcGeCurve::Impl& im) {
  Bnd_Box2d b;
  for (const ZcGeSeg& sg : im.segs)
    for (const gp_Pnt2d& p : sg.p) b.Add(p);
  return b;
}

// Signed distance of the spline from the line and its derivative along the spline.
struct SideOf {
  const Adaptor2d_Curve2d& c;
  gp_Pnt2d a;
  gp_Vec2d n;
  double f(double u) const { return gp_Vec2d(a, c.Value(u)).Dot(n); }
  double df(double u, double& d2f) const {
    gp_Pnt2d p;
    gp_Vec2d v1, v2;
    c.D2(u, p, v1, v2);
    d2f = v2.Dot(n);
    return v1.Dot(n);
  }
};

// A root of f in [lo, hi] where f(lo) and f(hi) differ in sign: Newton kept inside the bracket.
double bracketRoot(const SideOf& s, double lo, double hi, double flo) {
  double u = (lo + hi) / 2.0;
  for (int it = 0; it < 60; ++it) {
    const double fu = s.f(u);
    if ((fu < 0.0) == (flo < 0.0))
      lo = u, flo = fu;
    else
      hi = u;
    double d2;
    const double d = s.df(u, d2);
    double next = d != 0.0 ? u - fu / d : (lo + hi) / 2.0;
    if (!(next > lo && next < hi)) next = (lo + hi) / 2.0;
    if (std::fabs(next - u) <= 1e-15 * std::max(1.0, std::fabs(u)) ||
        hi - lo <= 1e-15 * std::max(1.0, std::fabs(u)))
      return next;
    u = next;
  }
  return u;
}

// Where a line meets a spline, from the spline's chord table: sign changes of the distance to the line, and
// touching points where an extremum of that distance reaches the line. False when the case needs the
// general intersector (the spline runs along the line).
bool lineMeetsSpline(const Piece& line, const ZcGeSeg& sp, double tol, std::vector<gp_Pnt2d>& out) {
  const auto l = Handle(Geom2d_Line)::DownCast(line.seg->basis);
  const gp_Dir2d d = l->Direction();
  const SideOf s{*sp.eval, l->Location(), gp_Vec2d(-d.Y(), d.X())};
  const size_t n = sp.u.size();
  std::vector<double> f(n), roots;
  bool allZero = true;
  for (size_t i = 0; i < n; ++i) {
    f[i] = gp_Vec2d(s.a, sp.p[i]).Dot(s.n);
    allZero = allZero && std::fabs(f[i]) <= tol;
  }
  if (allZero) return false;
  for (size_t i = 0; i + 1 < n; ++i) {
    const double a = sp.u[i], b = sp.u[i + 1];
    const bool startZero = std::fabs(f[i]) <= tol, endZero = std::fabs(f[i + 1]) <= tol;
    if (startZero) roots.push_back(a);  // an end root is counted once, by the interval it starts
    if (!startZero && !endZero && (f[i] < 0.0) != (f[i + 1] < 0.0)) {
      roots.push_back(bracketRoot(s, a, b, f[i]));
      continue;
    }
    if (!startZero && !endZero && std::min(std::fabs(f[i]), std::fabs(f[i + 1])) > 2.0 * sp.dev[i] + tol)
      continue;  // stays clear
    // Same side at both ends but close: find the extremum of f in between.
    double u = (a + b) / 2.0;
    bool found = false;
    for (int it = 0; it < 50; ++it) {
      double d2;
      const double d1 = s.df(u, d2);
      if (d2 == 0.0) break;
      const double next = u - d1 / d2;
      if (next < a || next > b) break;
      if (std::fabs(next - u) <= 1e-15 * std::max(1.0, std::fabs(u))) {
        found = true;
        u = next;
        break;
      }
      u = next;
    }
    if (!found) {
      // No extremum inside: where the slope keeps its sign the distance runs one way and stays on its side;
      // otherwise leave the pair to the general intersector.
      double d2;
      const double s0 = s.df(a, d2), s1 = s.df((a + b) / 2.0, d2), s2 = s.df(b, d2);
      if ((s0 > 0.0 && s1 > 0.0 && s2 > 0.0) || (s0 < 0.0 && s1 < 0.0 && s2 < 0.0)) continue;
      return false;
    }
    const double fu = s.f(u);
    if (std::fabs(fu) <= tol) {
      roots.push_back(u);
      continue;
    }
    // Each side of the extremum holds a root only where the sign really changes (an end that is itself a
    // root, with whatever sign its rounding gave it, is already counted).
    if (std::fabs(f[i]) > tol && (fu < 0.0) != (f[i] < 0.0)) roots.push_back(bracketRoot(s, a, u, f[i]));
    if (std::fabs(f[i + 1]) > tol && (fu < 0.0) != (f[i + 1] < 0.0))
      roots.push_back(bracketRoot(s, u, b, fu));
  }
  if (std::fabs(f[n - 1]) <= tol) roots.push_back(sp.u[n - 1]);
  for (double u : roots) {
    const gp_Pnt2d p = sp.eval->Value(u);
    const double t = gp_Vec2d(s.a, p).Dot(gp_Vec2d(d));
    if (t >= line.lo - tol && t <= line.hi + tol) out.push_back(p);
  }
  return true;
}

// One pair of pieces: a line with a spline by its own search, everything else by the general intersector.
void meetPieces(const Piece& p, const Piece& q, double tol, std::vector<gp_Pnt2d>& found);

void addUnique(std::vector<gp_Pnt2d>& pts, const gp_Pnt2d& p, double tol) {
  for (const gp_Pnt2d& q : pts)
    if (q.Distance(p) <= tol) return;
  pts.push_back(p);
}

}  // namespace

Zcad::ErrorStatus ZcGeCurve::intersectWith(const ZcGeCurve& other, ZcGe::Intersect mode,
                                           std::vector<ZcGePoint3d>& points) const {
  if (!isValid()) return status();
  if (!other.isValid()) return other.status();
  const Impl& a = *impl_;
  const Impl& b = *other.impl_;
  Bnd_Box2d all = boxOf(a);
  all.Add(boxOf(b));
  double x0, y0, x1, y1;
  all.Get(x0, y0, x1, y1);
  const double size = std::max(1.0, std::hypot(x1 - x0, y1 - y0));
  const double reach = 4.0 * size;  // farther than any point the other curve can reach
  const bool extA = mode == ZcGe::kExtendThis || mode == ZcGe::kExtendBoth;
  const bool extB = mode == ZcGe::kExtendArg || mode == ZcGe::kExtendBoth;
  std::vector<gp_Pnt2d> found;
  const double tol = 1e-9 * size;
  try {
    const std::vector<Piece> pa = piecesOf(a, extA, reach), pb = piecesOf(b, extB, reach);
    for (const Piece& p : pa)
      for (const Piece& q : pb) {
        if (p.box.IsOut(q.box)) continue;
        meetPieces(p, q, tol, found);
      }
  } catch (const Standard_Failure&) {
    return Zcad::eGeneralModelingFailure;
  }
  for (const gp_Pnt2d& p : found) points.push_back(a.to3d(p));
  return Zcad::eOk;
}

namespace {

void meetPieces(const Piece& p, const Piece& q, double tol, std::vector<gp_Pnt2d>& found) {
  const bool pLine = p.seg && p.seg->kind == ZcGeSeg::kLine, qLine = q.seg && q.seg->kind == ZcGeSeg::kLine;
  const bool pSpline = p.seg && p.seg->kind == ZcGeSeg::kSpline,
             qSpline = q.seg && q.seg->kind == ZcGeSeg::kSpline;
  std::vector<gp_Pnt2d> pts;
  if ((pLine && qSpline && lineMeetsSpline(p, *q.seg, tol, pts)) ||
      (qLine && pSpline && lineMeetsSpline(q, *p.seg, tol, pts))) {
    for (const gp_Pnt2d& x : pts) addUnique(found, x, tol * 10.0);
    return;
  }
  Geom2dAPI_InterCurveCurve inter(p.curve, q.curve, 1e-9);
  for (int i = 1; i <= inter.NbPoints(); ++i) addUnique(found, inter.Point(i), tol * 10.0);
  const Geom2dInt_GInter& raw = inter.Intersector();
  for (int i = 1; i <= raw.NbSegments(); ++i) {
    const IntRes2d_IntersectionSegment& s = raw.Segment(i);
    if (s.HasFirstPoint()) addUnique(found, s.FirstPoint().Value(), tol * 10.0);
    if (s.HasLastPoint()) addUnique(found, s.LastPoint().Value(), tol * 10.0);
  }
}

}  // namespace
