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
};

// The pieces of a curve, extended by `reach` where it may be extended.
std::vector<Piece> piecesOf(const ZcGeCurve::Impl& im, bool extend, double reach) {
  std::vector<Piece> out;
  const bool single = im.segs.size() == 1;
  for (size_t k = 0; k < im.segs.size(); ++k) {
    const ZcGeSeg& sg = im.segs[k];
    Piece p;
    p.curve = sg.curve;
    if (extend && !im.wraps) {
      if (sg.kind == ZcGeSeg::kLine) {
        const double lo = (k == 0) ? -reach : sg.first;
        const double hi = (k + 1 == im.segs.size()) ? sg.last + reach : sg.last;
        p.curve = new Geom2d_TrimmedCurve(sg.basis, lo, hi);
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
        Geom2dAPI_InterCurveCurve inter(p.curve, q.curve, 1e-9);
        for (int i = 1; i <= inter.NbPoints(); ++i) addUnique(found, inter.Point(i), tol);
        const Geom2dInt_GInter& raw = inter.Intersector();
        for (int i = 1; i <= raw.NbSegments(); ++i) {
          const IntRes2d_IntersectionSegment& s = raw.Segment(i);
          if (s.HasFirstPoint()) addUnique(found, s.FirstPoint().Value(), tol);
          if (s.HasLastPoint()) addUnique(found, s.LastPoint().Value(), tol);
        }
      }
  } catch (const Standard_Failure&) {
    return Zcad::eGeneralModelingFailure;
  }
  for (const gp_Pnt2d& p : found) points.push_back(a.to3d(p));
  return Zcad::eOk;
}
