// ZcGeCurve.cpp: the curve's queries: points and params, distances along it, closest points, derivatives.
// Closest points and arc lengths run on the chord table, then refine with Newton steps on the exact curve.
#include "host/ge/ZcGeCurve.h"

#include <BndLib_Add2dCurve.hxx>
#include <Bnd_Box2d.hxx>
#include <Geom2dAPI_ProjectPointOnCurve.hxx>
#include <Geom2d_Line.hxx>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "host/ge/ZcGeCurveImpl.h"

namespace {

using zcge::kTwoPi;
using zcge::normAngle;
using zcge::xy;

// Gives data() something to refer to when no curve is held; being static, it outlives the
// reference handed out.
const ZcGeCurve::Impl& nullImpl() {
  static const ZcGeCurve::Impl impl;
  return impl;
}

// Squared distance from q to the chord ab and the chord fraction of the foot.
double chordDist2(const gp_Pnt2d& q, const gp_Pnt2d& a, const gp_Pnt2d& b, double& t) {
  const double dx = b.X() - a.X(), dy = b.Y() - a.Y();
  const double l2 = dx * dx + dy * dy;
  // A chord of zero length takes fraction 0, which avoids the division; the clamp below keeps the
  // foot between a and b.
  t = l2 > 0.0 ? ((q.X() - a.X()) * dx + (q.Y() - a.Y()) * dy) / l2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const double fx = a.X() + t * dx - q.X(), fy = a.Y() + t * dy - q.Y();
  return fx * fx + fy * fy;
}

// Newton on (C(u) - q) . C'(u) = 0 within [lo, hi], keeping the nearest point met; where the curve turns
// away (no descent), a scan of the interval gives a better start.
void refine(const Adaptor2d_Curve2d& c, const gp_Pnt2d& q, double lo, double hi, double& u, double& d2) {
  gp_Pnt2d p;
  gp_Vec2d v1, v2;
  // Starting from the largest double makes the first pass record u itself, so the result is no
  // worse than the starting guess.
  double best = u, bestD2 = std::numeric_limits<double>::max();
  bool scanned = false;
  for (int it = 0; it < 40; ++it) {
    c.D2(u, p, v1, v2);
    const gp_Vec2d w(q, p);
    const double dd = w.SquareMagnitude();
    if (dd < bestD2) {
      bestD2 = dd;
      best = u;
    }
    // g is half the derivative of the squared distance and gp is the derivative of g. A positive
    // gp means the distance curves upwards here, so the step -g / gp heads for a minimum;
    // otherwise it would head for a maximum.
    const double g = w.Dot(v1), gp = v1.SquareMagnitude() + w.Dot(v2);
    if (gp <= 0.0) {
      // The scan covers the same 17 params whenever it runs, so a second one could bring nothing
      // new.
      if (scanned) break;
      scanned = true;
      for (int k = 0; k <= 16; ++k) {
        const double uk = lo + (hi - lo) * k / 16.0;
        const double dk = c.Value(uk).SquareDistance(q);
        if (dk < bestD2) bestD2 = dk, best = uk;
      }
      u = best;
      continue;
    }
    double next = std::clamp(u - g / gp, lo, hi);
    if (std::fabs(next - u) <= 1e-15 * std::max(1.0, std::fabs(u))) break;
    u = next;
  }
  // At a minimum that sits on an end of the interval g need not be zero, so the ends are compared
  // directly.
  for (double end : {lo, hi}) {
    const double dd = c.Value(end).SquareDistance(q);
    if (dd < bestD2) {
      bestD2 = dd;
      best = end;
    }
  }
  u = best;
  d2 = bestD2;
}

}  // namespace

// ---- Impl helpers
// -------------------------------------------------------------------------------------------

const ZcGeSeg& ZcGeCurve::Impl::segAtHost(double host) const {
  // Finds the last piece whose hostStart is not above host, so a param on a joint belongs to the
  // later piece: starts 0, 1, 2 and host 1.0 give the second one. The chain must be non-empty and
  // ascending in hostStart.
  auto it = std::upper_bound(segs.begin(), segs.end(), host,
                             [](double h, const ZcGeSeg& sg) { return h < sg.hostStart; });
  return it == segs.begin() ? segs.front() : *(it - 1);
}

// Works in three stages: sort the blocks by box distance, gather chords that may hold the nearest
// point, then refine those on the exact curve. d2 comes back squared, and the chain must not be
// empty.
void ZcGeCurve::Impl::closest(const gp_Pnt2d& q, size_t& seg, double& u, double& d2) const {
  struct Cand {
    size_t seg, i;
    double t, d2;
  };
  struct Near {
    double lb;
    size_t seg, block;
  };
  // Blocks nearest first; a block whose box is farther than the best chord so far cannot hold the point.
  std::vector<Near> order;
  order.reserve(64);
  for (size_t k = 0; k < segs.size(); ++k)
    for (size_t b = 0; b < segs[k].blocks.size(); ++b) {
      const ZcGeSeg::Block& blk = segs[k].blocks[b];
      // Zero while q lies within the box's x range, otherwise the gap to the nearer side: a box
      // over x 2..5 and q at x 7 give 2. With dy this makes a lower bound for the distance to
      // everything in the block.
      const double dx = std::max({blk.x0 - q.X(), 0.0, q.X() - blk.x1});
      const double dy = std::max({blk.y0 - q.Y(), 0.0, q.Y() - blk.y1});
      order.push_back({dx * dx + dy * dy, k, b});
    }
  std::stable_sort(order.begin(), order.end(), [](const Near& a, const Near& b) { return a.lb < b.lb; });
  seg = 0;
  u = segs.front().first;
  // The curve lies within dev of each chord: the nearest point is no farther than any chord's distance plus
  // its dev, and a chord (or a block, whose box is widened by dev) farther than that cannot hold it.
  double upper = std::numeric_limits<double>::max();
  std::vector<Cand> cands;
  cands.reserve(16);
  for (const Near& n : order) {
    // The order is ascending in lb, so once one block is too far the remaining ones are too. lb is
    // squared, upper is not.
    if (std::sqrt(n.lb) > upper) break;
    const ZcGeSeg& sg = segs[n.seg];
    const ZcGeSeg::Block& blk = sg.blocks[n.block];
    for (size_t i = blk.first; i < blk.last; ++i) {
      double t;
      const double dd = chordDist2(q, sg.p[i], sg.p[i + 1], t);
      const double dist = std::sqrt(dd);
      // A chord at distance 5 with dev 0.1 sets upper to 5.1; a later one at 5.3 with dev 0.1
      // comes no nearer than 5.2 and is dropped.
      if (dist - sg.dev[i] <= upper) cands.push_back({n.seg, i, t, dd});
      upper = std::min(upper, dist + sg.dev[i]);
    }
  }
  d2 = std::numeric_limits<double>::max();
  for (const Cand& c : cands) {
    const ZcGeSeg& sg = segs[c.seg];
    // upper kept falling while candidates were gathered, so early ones are tested again with its
    // final value, before the costly refinement. The small factor keeps rounding from dropping the
    // winner.
    if (std::sqrt(c.d2) - sg.dev[c.i] > upper * (1.0 + 1e-12)) continue;
    double uu = sg.u[c.i] + c.t * (sg.u[c.i + 1] - sg.u[c.i]);
    double dd = c.d2;
    // On a line the chord is the curve, so the foot found on the chord is already the answer.
    if (sg.kind == ZcGeSeg::kLine) {
      dd = sg.curve->Value(uu).SquareDistance(q);
    } else {
      // The curve's nearest point may lie just past the end of its chord's interval, so the search
      // window reaches one interval width further on both sides, held within the piece.
      const double h = sg.u[c.i + 1] - sg.u[c.i];
      refine(*sg.eval, q, std::max(sg.first, sg.u[c.i] - h), std::min(sg.last, sg.u[c.i + 1] + h), uu, dd);
    }
    // Of equally near points the one nearer the start wins (a closed curve's start, not its end).
    const double tie = 1e-20 * std::max(1.0, size() * size());
    const bool earlier = c.seg < seg || (c.seg == seg && uu < u);
    if (dd < d2 - tie || (dd <= d2 + tie && earlier)) {
      d2 = dd;
      seg = c.seg;
      u = uu;
    }
  }
}

// Table lengths in s count from the start of the whole curve, since each piece was sampled from
// the previous one's total; the result needs no further offset.
double ZcGeCurve::Impl::distAt(const ZcGeSeg& sg, double u) const {
  u = std::clamp(u, sg.first, sg.last);
  auto it = std::upper_bound(sg.u.begin(), sg.u.end(), u);
  size_t i = it == sg.u.begin() ? 0 : static_cast<size_t>(it - sg.u.begin()) - 1;
  // u at the very end of the piece finds the last table entry, which has no interval after it.
  if (i + 1 >= sg.u.size()) return sg.s.back();
  // Lines and circles have constant speed in their param, so interpolating between table entries
  // is exact; other kinds integrate from the entry below u.
  if (sg.kind == ZcGeSeg::kLine || sg.kind == ZcGeSeg::kCircle)
    return sg.s[i] + (sg.s[i + 1] - sg.s[i]) * (u - sg.u[i]) / (sg.u[i + 1] - sg.u[i]);
  return sg.s[i] + zcge::arcLength(*sg.eval, sg.u[i], u);
}

// The inverse of distAt: the table picks the interval, proportion gives a first guess, and Newton
// steps finish it for curves of varying speed.
void ZcGeCurve::Impl::atDist(double dist, size_t& seg, double& u) const {
  dist = std::clamp(dist, 0.0, totalLength());
  // A distance exactly on a joint stays with the earlier piece, because the loop below moves on
  // only when the piece's end is short of dist; segAtHost picks the later one.
  seg = 0;
  while (seg + 1 < segs.size() && segs[seg].s.back() < dist) ++seg;
  const ZcGeSeg& sg = segs[seg];
  auto at = std::upper_bound(sg.s.begin(), sg.s.end(), dist);
  size_t i = at == sg.s.begin() ? 0 : static_cast<size_t>(at - sg.s.begin()) - 1;
  if (i + 1 >= sg.s.size()) {
    u = sg.last;
    return;
  }
  const double span = sg.s[i + 1] - sg.s[i];
  u = sg.u[i] + (span > 0.0 ? (dist - sg.s[i]) / span : 0.0) * (sg.u[i + 1] - sg.u[i]);
  if (sg.kind == ZcGeSeg::kLine || sg.kind == ZcGeSeg::kCircle) return;  // constant speed
  // Newton on s(u) = dist; after the first full integral only the small step between guesses is integrated.
  gp_Pnt2d p;
  gp_Vec2d v;
  // f is the signed length error at u. Each step adds the length from u to next, which is negative
  // for a step back, so f stays in line with u.
  double f = sg.s[i] + zcge::arcLength(*sg.eval, sg.u[i], u) - dist;
  for (int it = 0; it < 12; ++it) {
    sg.eval->D1(u, p, v);
    const double speed = v.Magnitude();
    // At a point of zero speed the Newton step is undefined; the guess reached so far is kept.
    if (speed <= 0.0) break;
    // Length grows with u, so the root lies in this table interval and no step may leave it.
    const double next = std::clamp(u - f / speed, sg.u[i], sg.u[i + 1]);
    if (std::fabs(next - u) <= 1e-14 * std::max(1.0, std::fabs(u))) break;
    f += zcge::arcLengthShort(*sg.eval, u, next);
    u = next;
  }
}

// Diagonal of the box around the table points. A curve may bulge slightly past its chords, so this
// serves as a scale for tolerances, not as exact extents.
double ZcGeCurve::Impl::measureSize() const {
  // An inverted box, so the first point sets all four sides; the empty chain is answered
  // separately below.
  double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
  for (const ZcGeSeg& sg : segs)
    for (const gp_Pnt2d& p : sg.p) {
      lo[0] = std::min(lo[0], p.X());
      hi[0] = std::max(hi[0], p.X());
      lo[1] = std::min(lo[1], p.Y());
      hi[1] = std::max(hi[1], p.Y());
    }
  return segs.empty() ? 0.0 : std::hypot(hi[0] - lo[0], hi[1] - lo[1]);
}

// ---- ZcGeCurve
// ----------------------------------------------------------------------------------------------

ZcGeCurve::ZcGeCurve() = default;

// The record is built into a mutable Impl and then held as const. A failed build is kept too, so
// status() can tell why it failed.
ZcGeCurve::ZcGeCurve(const ZcGeCurveData& data) {
  auto impl = std::make_shared<Impl>();
  zcge::buildCurve(data, *impl);
  impl_ = std::move(impl);
}

ZcGeCurve::ZcGeCurve(const ZcGeCurve& other) = default;
// A moved-from curve holds no Impl and behaves like a default one, answering eNullObjectPointer.
ZcGeCurve::ZcGeCurve(ZcGeCurve&& other) noexcept = default;
ZcGeCurve& ZcGeCurve::operator=(const ZcGeCurve& other) = default;
ZcGeCurve& ZcGeCurve::operator=(ZcGeCurve&& other) noexcept = default;
ZcGeCurve::~ZcGeCurve() = default;

Zcad::ErrorStatus ZcGeCurve::status() const { return impl_ ? impl_->status : Zcad::eNullObjectPointer; }

const ZcGeCurveData& ZcGeCurve::data() const { return impl_ ? impl_->data : nullImpl().data; }

ZcGePoint3d ZcGeCurve::startPoint() const {
  if (!isValid()) return {};
  const ZcGeSeg& sg = impl_->segs.front();
  return impl_->to3d(sg.p.front());
}

ZcGePoint3d ZcGeCurve::endPoint() const {
  if (!isValid()) return {};
  const ZcGeSeg& sg = impl_->segs.back();
  return impl_->to3d(sg.p.back());
}

double ZcGeCurve::startParam() const { return isValid() ? impl_->hostFirst : 0.0; }
double ZcGeCurve::endParam() const { return isValid() ? impl_->hostLast : 0.0; }
bool ZcGeCurve::isClosed() const { return isValid() && impl_->closed; }
bool ZcGeCurve::isPeriodic() const { return isValid() && impl_->periodic; }
double ZcGeCurve::length() const { return isValid() ? impl_->totalLength() : -1.0; }

// Extended candidates: a lone line or conic on its whole support; a polyline's end lines beyond their ends.
static void closestExtended(const ZcGeCurve::Impl& im, const gp_Pnt2d& q, gp_Pnt2d& best, double& bestD2) {
  // With one piece the same line owns both ends; in a chain the first piece extends backwards and
  // the last one forwards.
  const bool single = im.segs.size() == 1;
  auto consider = [&](const gp_Pnt2d& p) {
    if (p.SquareDistance(q) < bestD2) {
      bestD2 = p.SquareDistance(q);
      best = p;
    }
  };
  auto tryLine = [&](const ZcGeSeg& sg, bool before, bool after) {
    const auto line = Handle(Geom2d_Line)::DownCast(sg.basis);
    // The direction is a unit vector, so the dot product is the param of the foot. On a line over
    // 0..10 a foot at 12 counts only when extension after the end is allowed; feet inside the
    // range were already covered by closest().
    const double u = gp_Vec2d(line->Location(), q).Dot(gp_Vec2d(line->Direction()));
    if ((before && u < sg.first) || (after && u > sg.last)) consider(line->Value(u));
  };
  const ZcGeSeg& first = im.segs.front();
  const ZcGeSeg& last = im.segs.back();
  if (first.kind == ZcGeSeg::kLine) tryLine(first, /*before=*/true, /*after=*/single);
  if (last.kind == ZcGeSeg::kLine && !single) tryLine(last, /*before=*/false, /*after=*/true);
  if (single && (first.kind == ZcGeSeg::kCircle || first.kind == ZcGeSeg::kEllipse)) {
    Geom2dAPI_ProjectPointOnCurve proj(q, first.basis);
    // A projection may yield no point; the nearest point on the curve proper then stands.
    if (proj.NbPoints() > 0) consider(proj.NearestPoint());
  }
}

Zcad::ErrorStatus ZcGeCurve::getClosestPointTo(const ZcGePoint3d& point, ZcGePoint3d& closest,
                                               bool extend) const {
  if (!isValid()) return status();
  const gp_Pnt2d q = xy(point);
  size_t seg = 0;
  double u = 0.0, d2 = 0.0;
  impl_->closest(q, seg, u, d2);
  gp_Pnt2d best = impl_->segs[seg].curve->Value(u);
  // A curve that wraps has no free ends to extend. For others the extension replaces the result
  // only where it comes nearer.
  if (extend && !impl_->wraps) {
    try {
      closestExtended(*impl_, q, best, d2);
    } catch (const Standard_Failure&) {
      // Open CASCADE reports trouble by exceptions; they end here as a status, with the caller's
      // point still unwritten.
      return Zcad::eGeneralModelingFailure;
    }
  }
  closest = impl_->to3d(best);
  return Zcad::eOk;
}

// The piece and OCCT param of a point that must lie on the curve.
static Zcad::ErrorStatus locate(const ZcGeCurve::Impl& im, const ZcGePoint3d& point, size_t& seg, double& u) {
  double d2 = 0.0;
  im.closest(xy(point), seg, u, d2);
  // Grows with the curve: size 500 allows 5e-4, sizes up to 1 allow 1e-6. It is squared below to
  // match d2.
  const double tol = 1e-6 * std::max(1.0, im.size());
  return d2 <= tol * tol ? Zcad::eOk : Zcad::eNotOnCurve;
}

Zcad::ErrorStatus ZcGeCurve::getDistAtPoint(const ZcGePoint3d& pointOnCurve, double& dist) const {
  if (!isValid()) return status();
  size_t seg = 0;
  double u = 0.0;
  // The caller's dist is written only after the point has proved to lie on the curve.
  if (auto es = locate(*impl_, pointOnCurve, seg, u); es != Zcad::eOk) return es;
  dist = impl_->distAt(impl_->segs[seg], u);
  return Zcad::eOk;
}

// The host param brought into range: periodic curves wrap, others must lie within their params.
static Zcad::ErrorStatus hostInRange(const ZcGeCurve::Impl& im, double& param) {
  const double span = im.hostLast - im.hostFirst;
  const double eps = 1e-10 * std::max(1.0, std::fabs(span));
  // fmod keeps the sign of its argument, hence the added span and second fmod: on a circle, -pi/2
  // becomes 3 pi/2. A param within eps of the range is not wrapped, so 2 pi stays the end instead
  // of jumping to the start.
  if (im.periodic && (param < im.hostFirst - eps || param > im.hostLast + eps))
    param = im.hostFirst + std::fmod(std::fmod(param - im.hostFirst, span) + span, span);
  if (param < im.hostFirst - eps || param > im.hostLast + eps) return Zcad::eInvalidInput;
  // Removes the eps overshoot that was let through, so callers look up a param inside the curve's
  // range.
  param = std::clamp(param, im.hostFirst, im.hostLast);
  return Zcad::eOk;
}

// param is a local copy, so wrapping it does not show to the caller.
Zcad::ErrorStatus ZcGeCurve::getDistAtParam(double param, double& dist) const {
  if (!isValid()) return status();
  if (auto es = hostInRange(*impl_, param); es != Zcad::eOk) return es;
  const ZcGeSeg& sg = impl_->segAtHost(param);
  dist = impl_->distAt(sg, sg.toOcct(param));
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcGeCurve::getPointAtDist(double dist, ZcGePoint3d& point) const {
  if (!isValid()) return status();
  const double len = impl_->totalLength();
  // Distances computed elsewhere may overshoot the length by rounding; atDist clamps what this
  // slack lets in.
  const double eps = 1e-10 * std::max(1.0, len);
  if (dist < -eps || dist > len + eps) return Zcad::eInvalidInput;
  size_t seg = 0;
  double u = 0.0;
  impl_->atDist(dist, seg, u);
  point = impl_->to3d(impl_->segs[seg].curve->Value(u));
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcGeCurve::getPointAtParam(double param, ZcGePoint3d& point) const {
  if (!isValid()) return status();
  if (auto es = hostInRange(*impl_, param); es != Zcad::eOk) return es;
  const ZcGeSeg& sg = impl_->segAtHost(param);
  // The clamp matters where a polyline left out a zero-length segment: a param inside that gap
  // falls to the piece before it and must stop at that piece's end.
  point = impl_->to3d(sg.curve->Value(std::clamp(sg.toOcct(param), sg.first, sg.last)));
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcGeCurve::getParamAtPoint(const ZcGePoint3d& pointOnCurve, double& param) const {
  if (!isValid()) return status();
  size_t seg = 0;
  double u = 0.0;
  if (auto es = locate(*impl_, pointOnCurve, seg, u); es != Zcad::eOk) return es;
  param = impl_->segs[seg].toHost(u);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcGeCurve::getParamAtDist(double dist, double& param) const {
  if (!isValid()) return status();
  const double len = impl_->totalLength();
  if (dist < -1e-10 * std::max(1.0, len) || dist > len * (1 + 1e-10) + 1e-10) return Zcad::eInvalidInput;
  size_t seg = 0;
  double u = 0.0;
  impl_->atDist(dist, seg, u);
  param = impl_->segs[seg].toHost(u);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcGeCurve::getFirstDeriv(double param, ZcGeVector3d& deriv) const {
  if (!isValid()) return status();
  if (auto es = hostInRange(*impl_, param); es != Zcad::eOk) return es;
  const ZcGeSeg& sg = impl_->segAtHost(param);
  gp_Pnt2d p;
  gp_Vec2d v;
  sg.curve->D1(std::clamp(sg.toOcct(param), sg.first, sg.last), p, v);
  // Chain rule: the derivative by the host param is the one by the OCCT param divided by
  // hostPerOcct. A straight polyline segment of length 5 has hostPerOcct 0.2 and unit speed, so
  // the result has length 5.
  deriv = {v.X() / sg.hostPerOcct, v.Y() / sg.hostPerOcct, 0.0};
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcGeCurve::getFirstDeriv(const ZcGePoint3d& pointOnCurve, ZcGeVector3d& deriv) const {
  double param = 0.0;
  if (auto es = getParamAtPoint(pointOnCurve, param); es != Zcad::eOk) return es;
  return getFirstDeriv(param, deriv);
}

Zcad::ErrorStatus ZcGeCurve::getGeomExtents(ZcGeExtents3d& extents) const {
  if (!isValid()) return status();
  Bnd_Box2d box;
  try {
    for (const ZcGeSeg& sg : impl_->segs) {
      // The table points of a line include its ends, which bound it. Curved pieces can reach
      // beyond their table points and need the bounding of the curve itself.
      if (sg.kind == ZcGeSeg::kLine)
        for (const gp_Pnt2d& p : sg.p) box.Add(p);
      else
        BndLib_Add2dCurve::AddOptimal(sg.curve, sg.first, sg.last, 0.0, box);
    }
  } catch (const Standard_Failure&) {
    return Zcad::eGeneralModelingFailure;
  }
  double x0, y0, x1, y1;
  box.Get(x0, y0, x1, y1);
  extents = ZcGeExtents3d({x0, y0, impl_->z}, {x1, y1, impl_->z});
  return Zcad::eOk;
}

Zcad::ErrorStatus zcgeCompleteSpline(ZcGeSplineData& spline) { return zcge::completeSplineFromFit(spline); }
