// ZcGeCurveBuild.cpp: turning a curve data record into its chain of Open CASCADE pieces and chord tables.
// Fit-point splines are interpolated here (cubic, chord-length parameters) and their NURBS data filled in.
#include <Geom2dAPI_Interpolate.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_HArray1OfBoolean.hxx>
#include <TColgp_Array1OfVec2d.hxx>
#include <TColgp_HArray1OfPnt2d.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Ax22d.hxx>
#include <numbers>

#include "host/ge/ZcGeCurveImpl.h"

namespace {

using zcge::kTwoPi;
using zcge::normAngle;
using zcge::xy;

// Gauss-Legendre nodes and weights of order 8 on [-1, 1].
constexpr double kGaussX[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                               0.9602898564975363};
// The nodes lie symmetrically about 0, so half of them are stored and each weight is used twice;
// the stored half sums to 1, the full rule to 2, the width of [-1, 1].
constexpr double kGaussW[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                               0.1012285362903763};

// The piece's own param is the length from a. Host params advance by hostPerOcct per unit of
// length: 1 for a plain line, 1 / length for a polyline segment. a and b must differ, since
// gp_Dir2d throws on a zero vector.
ZcGeSeg lineSeg(const gp_Pnt2d& a, const gp_Pnt2d& b, double hostStart, double hostPerOcct) {
  ZcGeSeg sg;
  sg.kind = ZcGeSeg::kLine;
  const double len = a.Distance(b);
  Handle(Geom2d_Line) line = new Geom2d_Line(a, gp_Dir2d(gp_Vec2d(a, b)));
  sg.basis = line;
  sg.curve = new Geom2d_TrimmedCurve(line, 0.0, len);
  sg.first = 0.0;
  sg.last = len;
  sg.hostStart = hostStart;
  sg.hostPerOcct = hostPerOcct;
  return sg;
}

// A circle whose param is the angle from xDir, turning counterclockwise in world XY when ccw.
Handle(Geom2d_Circle) makeCircle(const gp_Pnt2d& c, const gp_Dir2d& xDir, bool ccw, double r) {
  // The turning sense is carried by the axes: a y direction to the right of xDir makes growing
  // angles run clockwise.
  const gp_Dir2d yDir = ccw ? gp_Dir2d(-xDir.Y(), xDir.X()) : gp_Dir2d(xDir.Y(), -xDir.X());
  return new Geom2d_Circle(gp_Ax22d(c, xDir, yDir), r);
}

// A piece over [u0, u1] of a periodic basis (a whole period when u1 - u0 is 2 pi).
ZcGeSeg conicSeg(ZcGeSeg::Kind kind, const Handle(Geom2d_Curve) & basis, double u0, double u1) {
  ZcGeSeg sg;
  sg.kind = kind;
  sg.basis = basis;
  // A full period keeps the untrimmed basis. The slack lets a sweep that rounding left just short
  // of 2 pi count as full.
  sg.curve =
      (u1 - u0 >= kTwoPi - 1e-12) ? basis : Handle(Geom2d_Curve)(new Geom2d_TrimmedCurve(basis, u0, u1));
  sg.first = u0;
  sg.last = u1;
  // Here the host param equals the angle; bulgeSeg overwrites this to number its piece by vertex.
  sg.hostStart = u0;
  return sg;
}

// Fills breaks with the ascending params that cut the piece into chords, both ends included, and
// returns the number of intervals, one less than the number of params.
int intervalsOf(const ZcGeSeg& sg, std::vector<double>& breaks) {
  breaks.clear();
  if (sg.kind == ZcGeSeg::kLine) {
    breaks = {sg.first, sg.last};
    return 1;
  }
  if (sg.kind == ZcGeSeg::kCircle || sg.kind == ZcGeSeg::kEllipse) {
    // A full circle gets 64 chords, a quarter 16.
    double per = std::numbers::pi / 32.0;
    if (sg.kind == ZcGeSeg::kEllipse) {
      const auto e = Handle(Geom2d_Ellipse)::DownCast(sg.basis);
      // Flat ellipses turn sharply at the ends of the major axis and get finer steps: a ratio of
      // 1/4 halves the step to pi/128, so a full turn takes 256 chords.
      per = std::numbers::pi / 64.0 * std::sqrt(e->MinorRadius() / e->MajorRadius());
    }
    // Even a tiny arc gets two intervals.
    const int n = std::max(2, static_cast<int>(std::ceil((sg.last - sg.first) / per)));
    for (int i = 0; i <= n; ++i) breaks.push_back(sg.first + (sg.last - sg.first) * i / n);
    return n;
  }
  const auto bs = Handle(Geom2d_BSplineCurve)::DownCast(sg.curve);
  // A span of degree 1 is straight, so one chord is exact.
  const int perSpan = bs->Degree() == 1 ? 1 : 8;
  std::vector<double> knots{sg.first};
  for (int i = 1; i <= bs->NbKnots(); ++i) {
    const double k = bs->Knot(i);
    // Takes just the knots strictly inside the piece and drops repeats, so no interval has zero
    // width. Breaking at knots also keeps each quadrature interval within one smooth span of the
    // spline.
    if (k > knots.back() + 1e-12 && k < sg.last - 1e-12) knots.push_back(k);
  }
  knots.push_back(sg.last);
  for (size_t k = 0; k + 1 < knots.size(); ++k)
    for (int j = 0; j < perSpan; ++j) breaks.push_back(knots[k] + (knots[k + 1] - knots[k]) * j / perSpan);
  // The loop above adds the start of each step, so the final end is still owed.
  breaks.push_back(sg.last);
  return static_cast<int>(breaks.size()) - 1;
}

// Runs after a builder has filled the chain: makes the tables, then the host range and the closed
// flags, which need the finished pieces. s is carried from piece to piece, so table lengths run
// through the whole curve.
Zcad::ErrorStatus finishSegs(ZcGeCurve::Impl& impl) {
  double s = 0.0;
  for (ZcGeSeg& sg : impl.segs) {
    zcge::sampleSeg(sg, s);
    s = sg.s.back();
  }
  // Must precede the length test, since a NaN compares false there and would pass as a valid
  // length.
  if (!std::isfinite(s)) return Zcad::eInvalidInput;
  if (s <= ZcGeContext::gTol.equalPoint()) return Zcad::eDegenerateGeometry;
  impl.hostFirst = impl.segs.front().toHost(impl.segs.front().first);
  impl.hostLast = impl.segs.back().toHost(impl.segs.back().last);
  impl.scale = impl.measureSize();
  const gp_Pnt2d a = impl.segs.front().curve->Value(impl.segs.front().first);
  const gp_Pnt2d b = impl.segs.back().curve->Value(impl.segs.back().last);
  // A curve is closed when its builder said so or when its ends meet, so an open polyline that
  // returns to its first vertex also counts.
  impl.closed = impl.closed || a.Distance(b) <= 1e-9 * std::max(1.0, impl.size());
  // On entry wraps holds the record's closed flag. It survives only if the ends really meet: a
  // spline flagged closed with its ends apart does not wrap.
  impl.wraps = impl.periodic || (impl.wraps && impl.closed);
  return Zcad::eOk;
}

bool finite(const ZcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
bool finite(const ZcGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Every number of the record is finite (records read from files may hold anything).
bool allFinite(const ZcGeCurveData& data) {
  // std::visit needs a call for every alternative of the record, so a new kind must be given its
  // check here before this compiles.
  struct Check {
    bool operator()(const ZcGeLineData& d) const { return finite(d.start) && finite(d.end); }
    bool operator()(const ZcGeCircleData& d) const {
      return finite(d.center) && std::isfinite(d.radius) && finite(d.normal);
    }
    bool operator()(const ZcGeArcData& d) const {
      return finite(d.center) && std::isfinite(d.radius) && std::isfinite(d.startAngle) &&
             std::isfinite(d.endAngle) && finite(d.normal);
    }
    bool operator()(const ZcGeEllipseData& d) const {
      return finite(d.center) && finite(d.majorAxis) && std::isfinite(d.radiusRatio) &&
             std::isfinite(d.startParam) && std::isfinite(d.endParam) && finite(d.normal);
    }
    bool operator()(const ZcGePolylineData& d) const {
      for (const ZcGePolylineVertex& v : d.vertices)
        if (!std::isfinite(v.point.x) || !std::isfinite(v.point.y) || !std::isfinite(v.bulge)) return false;
      return std::isfinite(d.elevation) && finite(d.normal);
    }
    bool operator()(const ZcGeSplineData& d) const {
      for (const ZcGePoint3d& p : d.controlPoints)
        if (!finite(p)) return false;
      for (const ZcGePoint3d& p : d.fitPoints)
        if (!finite(p)) return false;
      for (double k : d.knots)
        if (!std::isfinite(k)) return false;
      for (double w : d.weights)
        if (!std::isfinite(w)) return false;
      return finite(d.startTangent) && finite(d.endTangent);
    }
  };
  return std::visit(Check{}, data);
}

Zcad::ErrorStatus buildLine(const ZcGeLineData& d, ZcGeCurve::Impl& impl) {
  // Length is measured in XY, so a line from (0, 0, 0) to (0, 0, 5) is refused. A slanted line
  // loses its slope, taking the z of its start throughout.
  if (xy(d.start).Distance(xy(d.end)) <= ZcGeContext::gTol.equalPoint()) return Zcad::eDegenerateGeometry;
  impl.z = d.start.z;
  impl.segs.push_back(lineSeg(xy(d.start), xy(d.end), 0.0, 1.0));
  return Zcad::eOk;
}

Zcad::ErrorStatus buildCircle(const ZcGeCircleData& d, ZcGeCurve::Impl& impl) {
  if (auto es = zcge::checkNormal(d.normal); es != Zcad::eOk) return es;
  if (!(d.radius > 0.0)) return Zcad::eDegenerateGeometry;
  const bool minusZ = zcge::normalIsMinusZ(d.normal);
  impl.z = d.center.z;
  impl.closed = impl.periodic = true;
  // About -Z the arbitrary-axis rule gives -X as the reference, and angles turn clockwise seen
  // from +Z. For radius 1 around the origin, angle 0 is then (-1, 0) and pi/2 is (0, 1).
  auto c = makeCircle(xy(d.center), gp_Dir2d(minusZ ? -1.0 : 1.0, 0.0), /*ccw=*/!minusZ, d.radius);
  impl.segs.push_back(conicSeg(ZcGeSeg::kCircle, c, 0.0, kTwoPi));
  return Zcad::eOk;
}

Zcad::ErrorStatus buildArc(const ZcGeArcData& d, ZcGeCurve::Impl& impl) {
  if (auto es = zcge::checkNormal(d.normal); es != Zcad::eOk) return es;
  if (!(d.radius > 0.0)) return Zcad::eDegenerateGeometry;
  const double start = normAngle(d.startAngle);
  // Taken from the difference, so an end angle below the start still gives a positive sweep: 3
  // pi/2 to pi/2 sweeps pi, and the piece runs on past 2 pi.
  const double sweep = normAngle(d.endAngle - d.startAngle);
  // Equal angles are refused here, not read as a full circle; buildEllipse does the opposite.
  if (sweep <= 1e-12) return Zcad::eDegenerateGeometry;
  const bool minusZ = zcge::normalIsMinusZ(d.normal);
  impl.z = d.center.z;
  auto c = makeCircle(xy(d.center), gp_Dir2d(minusZ ? -1.0 : 1.0, 0.0), /*ccw=*/!minusZ, d.radius);
  impl.segs.push_back(conicSeg(ZcGeSeg::kCircle, c, start, start + sweep));
  return Zcad::eOk;
}

Zcad::ErrorStatus buildEllipse(const ZcGeEllipseData& d, ZcGeCurve::Impl& impl) {
  if (auto es = zcge::checkNormal(d.normal); es != Zcad::eOk) return es;
  const double a = std::hypot(d.majorAxis.x, d.majorAxis.y);
  // The major axis must lie in the XY plane, because its z component is dropped when the 2D
  // ellipse is made.
  if (!(a > 0.0) || std::fabs(d.majorAxis.z) > 1e-9 * a) return Zcad::eDegenerateGeometry;
  if (!(d.radiusRatio > 0.0) || d.radiusRatio > 1.0 + 1e-12) return Zcad::eInvalidInput;
  // A ratio a hair above 1 passes the test above; Open CASCADE refuses a minor radius larger than
  // the major, so it is cut to 1.
  const double ratio = std::min(d.radiusRatio, 1.0);
  const bool minusZ = zcge::normalIsMinusZ(d.normal);
  const gp_Dir2d xDir(d.majorAxis.x, d.majorAxis.y);
  const gp_Dir2d yDir = minusZ ? gp_Dir2d(xDir.Y(), -xDir.X()) : gp_Dir2d(-xDir.Y(), xDir.X());
  Handle(Geom2d_Ellipse) e = new Geom2d_Ellipse(gp_Ax22d(xy(d.center), xDir, yDir), a, a * ratio);
  double sweep = normAngle(d.endParam - d.startParam);
  if (sweep <= 1e-12) sweep = kTwoPi;  // equal params: the whole ellipse
  // A whole ellipse keeps the recorded start param as it is, so its host range begins where the
  // record says; a partial one has its start normalized.
  const double start = std::fabs(sweep - kTwoPi) < 1e-12 ? d.startParam : normAngle(d.startParam);
  impl.z = d.center.z;
  if (sweep >= kTwoPi - 1e-12) impl.closed = impl.periodic = true;
  impl.segs.push_back(conicSeg(ZcGeSeg::kEllipse, e, start, start + sweep));
  return Zcad::eOk;
}

// Center of the arc of bulge b from a to c, and whether it turns counterclockwise.
ZcGeSeg bulgeSeg(const gp_Pnt2d& a, const gp_Pnt2d& c, double bulge, double hostStart) {
  // The bulge is the tangent of a quarter of the arc's angle. Bulge 1 gives theta = pi, and with a
  // chord of 2 the radius is 2 / (2 sin(pi/2)) = 1. A zero bulge would divide by zero below, so
  // the caller sends near-zero ones to lineSeg.
  const double theta = 4.0 * std::atan(std::fabs(bulge));
  const double chord = a.Distance(c);
  const double r = chord / (2.0 * std::sin(theta / 2.0));
  const gp_Vec2d dir = gp_Vec2d(a, c) / chord;
  const bool ccw = bulge > 0.0;
  const gp_Vec2d side = ccw ? gp_Vec2d(-dir.Y(), dir.X()) : gp_Vec2d(dir.Y(), -dir.X());
  const gp_Pnt2d mid((a.X() + c.X()) / 2.0, (a.Y() + c.Y()) / 2.0);
  // The cosine places the center along the side normal: at theta = pi it falls on the chord's
  // middle, and for larger arcs it turns negative and moves the center across the chord.
  const gp_Pnt2d center = mid.Translated(side * (r * std::cos(theta / 2.0)));
  // Pointing the x axis at a puts a at param 0 and c at theta, whichever way the arc turns.
  auto circle = makeCircle(center, gp_Dir2d(gp_Vec2d(center, a)), ccw, r);
  ZcGeSeg sg = conicSeg(ZcGeSeg::kCircle, circle, 0.0, theta);
  sg.hostStart = hostStart;
  // The host param then gains exactly 1 over the arc, from vertex i to i + 1.
  sg.hostPerOcct = 1.0 / theta;
  return sg;
}

Zcad::ErrorStatus buildPolyline(const ZcGePolylineData& d, ZcGeCurve::Impl& impl) {
  if (auto es = zcge::checkNormal(d.normal); es != Zcad::eOk) return es;
  const bool minusZ = zcge::normalIsMinusZ(d.normal);
  const size_t n = d.vertices.size();
  if (n < 2) return Zcad::eDegenerateGeometry;
  // Elevation is measured along the normal, so about -Z it changes sign in world coordinates; the
  // x of each vertex is mirrored for the same reason.
  impl.z = minusZ ? -d.elevation : d.elevation;
  auto world = [&](size_t i) {
    // The modulo closes the loop: with 4 vertices and the closed flag, segment 3 ends at world(4),
    // which is vertex 0.
    const ZcGePoint2d& p = d.vertices[i % n].point;
    return gp_Pnt2d(minusZ ? -p.x : p.x, p.y);
  };
  const size_t count = d.closed ? n : n - 1;
  for (size_t i = 0; i < count; ++i) {
    const gp_Pnt2d a = world(i), b = world(i + 1);
    // Later pieces still take their own index as hostStart, so vertex i stays at param i even
    // though the chain has a gap.
    if (a.Distance(b) <= ZcGeContext::gTol.equalPoint()) continue;  // zero-length segments carry no geometry
    // Mirroring x reverses the sense of turning, so the bulge changes sign along with it.
    const double bulge = (minusZ ? -1.0 : 1.0) * d.vertices[i].bulge;
    if (std::fabs(bulge) < 1e-12)
      impl.segs.push_back(lineSeg(a, b, static_cast<double>(i), 1.0 / a.Distance(b)));
    else
      impl.segs.push_back(bulgeSeg(a, b, bulge, static_cast<double>(i)));
  }
  if (impl.segs.empty()) return Zcad::eDegenerateGeometry;
  impl.closed = impl.wraps = d.closed;
  return Zcad::eOk;
}

// Distinct knots and their multiplicities from a flat knot vector.
bool splitKnots(const std::vector<double>& flat, std::vector<double>& knots, std::vector<int>& mults) {
  // Expects a non-empty vector; the count check in splineFromControls sees to that. For example
  // {0,0,0,0,1,1,1,1} gives knots {0, 1} with multiplicities {4, 4}. The tolerance grows with the
  // knot range.
  const double tol = 1e-12 * std::max(1.0, std::fabs(flat.back() - flat.front()));
  for (size_t i = 0; i < flat.size(); ++i) {
    if (i > 0 && flat[i] < flat[i - 1] - tol) return false;
    // Compares with the first knot of the group, not the previous entry, so a slow drift cannot
    // pull ever more knots into one.
    if (!knots.empty() && flat[i] - knots.back() <= tol) {
      ++mults.back();
    } else {
      knots.push_back(flat[i]);
      mults.push_back(1);
    }
  }
  return knots.size() >= 2;
}

Handle(Geom2d_BSplineCurve) splineFromControls(const ZcGeSplineData& d) {
  const int n = static_cast<int>(d.controlPoints.size());
  const int p = d.degree;
  // A flat knot vector holds points + degree + 1 entries, so a cubic on 4 points needs 8. Open
  // CASCADE allows degrees up to 25. A null result reaches the caller of buildSpline as
  // eInvalidInput.
  if (p < 1 || p > 25 || n < p + 1 || static_cast<int>(d.knots.size()) != n + p + 1) return nullptr;
  if (d.rational && static_cast<int>(d.weights.size()) != n) return nullptr;
  std::vector<double> knots;
  std::vector<int> mults;
  if (!splitKnots(d.knots, knots, mults)) return nullptr;
  TColgp_Array1OfPnt2d poles(1, n);
  for (int i = 0; i < n; ++i) poles(i + 1) = xy(d.controlPoints[i]);
  TColStd_Array1OfReal k(1, static_cast<int>(knots.size()));
  TColStd_Array1OfInteger m(1, static_cast<int>(knots.size()));
  for (size_t i = 0; i < knots.size(); ++i) {
    k(static_cast<int>(i) + 1) = knots[i];
    m(static_cast<int>(i) + 1) = std::min(mults[i], p + 1);
  }
  // Clamped end knots beyond degree + 1 are not allowed; a flat vector never has them when valid.
  for (size_t i = 0; i < mults.size(); ++i)
    if (mults[i] > p + 1 || (i > 0 && i + 1 < mults.size() && mults[i] > p)) return nullptr;
  if (!d.rational) return new Geom2d_BSplineCurve(poles, k, m, p);
  TColStd_Array1OfReal w(1, n);
  for (int i = 0; i < n; ++i) {
    // Zero or negative weights are refused before the rational curve is made.
    if (!(d.weights[i] > 0.0)) return nullptr;
    w(i + 1) = d.weights[i];
  }
  return new Geom2d_BSplineCurve(poles, w, k, m, p);
}

Handle(Geom2d_BSplineCurve) splineFromFit(const ZcGeSplineData& d) {
  // Neighbouring fit points that coincide in XY are merged, because the interpolation derives
  // params from the distances between points and rejects coincident ones.
  std::vector<gp_Pnt2d> pts;
  for (const ZcGePoint3d& f : d.fitPoints)
    if (pts.empty() || pts.back().Distance(xy(f)) > ZcGeContext::gTol.equalPoint()) pts.push_back(xy(f));
  const bool wantsLoop = d.closed || d.periodic;
  // Periodic interpolation joins the last point to the first by itself, so a repeated first point
  // would be a coincident pair. The count check leaves at least three points after the removal.
  if (wantsLoop && pts.size() > 3 && pts.front().Distance(pts.back()) <= 1e-10)
    pts.pop_back();  // a closed list that repeats its first point
  // Two points make no loop; such a record is interpolated as an open curve even when flagged
  // closed.
  const bool closedLoop = wantsLoop && pts.size() > 2;
  if (pts.size() < 2) return nullptr;
  Handle(TColgp_HArray1OfPnt2d) arr = new TColgp_HArray1OfPnt2d(1, static_cast<int>(pts.size()));
  for (size_t i = 0; i < pts.size(); ++i) arr->SetValue(static_cast<int>(i) + 1, pts[i]);
  Geom2dAPI_Interpolate interp(arr, /*PeriodicFlag=*/closedLoop, 1e-12);
  const gp_Vec2d t0(d.startTangent.x, d.startTangent.y), t1(d.endTangent.x, d.endTangent.y);
  const bool has0 = t0.Magnitude() > 1e-12, has1 = t1.Magnitude() > 1e-12;
  // End tangents apply to open curves alone, and a zero vector means that no tangent was given at
  // that end.
  if (!closedLoop && (has0 || has1)) {
    TColgp_Array1OfVec2d tangents(1, static_cast<int>(pts.size()));
    Handle(TColStd_HArray1OfBoolean) flags = new TColStd_HArray1OfBoolean(1, static_cast<int>(pts.size()));
    flags->Init(Standard_False);
    // Fills the array with a nonzero vector; entries whose flag stays false are not used as
    // constraints.
    for (int i = 1; i <= tangents.Length(); ++i) tangents(i) = gp_Vec2d(1, 0);
    if (has0) {
      tangents(1) = t0;
      flags->SetValue(1, Standard_True);
    }
    if (has1) {
      tangents(tangents.Length()) = t1;
      flags->SetValue(tangents.Length(), Standard_True);
    }
    // Must come before Perform. Scaling fits the tangent lengths to the point spacing, so it is
    // the directions in the record that count.
    interp.Load(tangents, flags, /*Scale=*/Standard_True);
  }
  interp.Perform();
  if (!interp.IsDone()) return nullptr;
  return interp.Curve();
}

// Fills the NURBS fields of a fit-point spline from its interpolated curve.
void takeNurbs(const Handle(Geom2d_BSplineCurve) & c, ZcGeSplineData& d) {
  // All control points get the z of the first fit point, as the interpolation runs in 2D. The fit
  // points and tangents of d stay as they were.
  ZcGeSplineData nurbs = zcge::splineData(c, d.fitPoints.front().z);
  d.degree = nurbs.degree;
  d.rational = nurbs.rational;
  d.controlPoints = std::move(nurbs.controlPoints);
  d.knots = std::move(nurbs.knots);
  d.weights = std::move(nurbs.weights);
}

// d is the record stored in the Impl, so NURBS fields filled in here are what data() later shows.
// Control points take precedence: fit points are interpolated only when there are none.
Zcad::ErrorStatus buildSpline(ZcGeSplineData& d, ZcGeCurve::Impl& impl) {
  const bool fromFit = d.controlPoints.empty();
  if (fromFit && d.fitPoints.empty()) return Zcad::eDegenerateGeometry;
  impl.z = fromFit ? d.fitPoints.front().z : d.controlPoints.front().z;
  Handle(Geom2d_BSplineCurve) c = fromFit ? splineFromFit(d) : splineFromControls(d);
  if (c.IsNull()) return fromFit ? Zcad::eDegenerateGeometry : Zcad::eInvalidInput;
  if (fromFit) takeNurbs(c, d);
  ZcGeSeg sg;
  sg.kind = ZcGeSeg::kSpline;
  sg.curve = sg.basis = c;
  sg.first = c->FirstParameter();
  sg.last = c->LastParameter();
  // The spline's knots serve directly as host params.
  sg.hostStart = sg.first;
  impl.periodic = c->IsPeriodic();
  impl.closed = impl.periodic;
  // Just the record's wish at this point; finishSegs withdraws it if the ends do not meet.
  impl.wraps = d.closed || d.periodic;
  impl.segs.push_back(sg);
  return Zcad::eOk;
}

}  // namespace

namespace zcge {

// Looks at the sign alone, so it is meaningful once checkNormal has accepted the normal as lying
// along Z.
bool normalIsMinusZ(const ZcGeVector3d& n) { return n.z < 0.0; }

Zcad::ErrorStatus checkNormal(const ZcGeVector3d& n) {
  const double len = n.length();
  if (!(len > 0.0)) return Zcad::eDegenerateGeometry;
  // Bounds the cosine of the tilt, which allows about 4.5e-5 radians either way from +Z or -Z. The
  // length is divided out, so the normal need not be a unit vector.
  return std::fabs(std::fabs(n.z) / len - 1.0) <= 1e-9 ? Zcad::eOk : Zcad::eNotApplicable;
}

// Integrates the speed over [u0, u1] with 8 evaluations, in pairs placed evenly about the middle.
// h is negative when u1 < u0, so the length comes back signed. Accuracy relies on the curve being
// smooth within the interval.
double arcLength(const Adaptor2d_Curve2d& c, double u0, double u1) {
  const double h = (u1 - u0) / 2.0, m = (u0 + u1) / 2.0;
  double sum = 0.0;
  gp_Pnt2d p;
  gp_Vec2d v;
  for (int i = 0; i < 4; ++i) {
    c.D1(m - h * kGaussX[i], p, v);
    sum += kGaussW[i] * v.Magnitude();
    c.D1(m + h * kGaussX[i], p, v);
    sum += kGaussW[i] * v.Magnitude();
  }
  return sum * h;
}

// The 3-point rule, enough for the small steps of atDist at three evaluations instead of eight.
// The sign follows the direction of the step, and atDist depends on that.
double arcLengthShort(const Adaptor2d_Curve2d& c, double u0, double u1) {
  constexpr double x = 0.7745966692414834, w0 = 8.0 / 9.0, w1 = 5.0 / 9.0;
  const double h = (u1 - u0) / 2.0, m = (u0 + u1) / 2.0;
  gp_Pnt2d p;
  gp_Vec2d v;
  double sum = 0.0;
  c.D1(m, p, v);
  sum += w0 * v.Magnitude();
  c.D1(m - h * x, p, v);
  sum += w1 * v.Magnitude();
  c.D1(m + h * x, p, v);
  sum += w1 * v.Magnitude();
  return sum * h;
}

// Distance from q to the segment ab.
double distToChord(const gp_Pnt2d& q, const gp_Pnt2d& a, const gp_Pnt2d& b) {
  const gp_Vec2d ab(a, b), aq(a, q);
  const double l2 = ab.SquareMagnitude();
  const double t = l2 > 0.0 ? std::clamp(aq.Dot(ab) / l2, 0.0, 1.0) : 0.0;
  return q.Distance(a.Translated(ab * t));
}

// Length by 4-point Gauss-Legendre: far less exact than the 8-point rule, so where the two agree the 8-point
// value is exact to well below their difference.
double arcLength4(const Adaptor2d_Curve2d& c, double u0, double u1) {
  constexpr double x[2] = {0.3399810435848563, 0.8611363115940526};
  constexpr double w[2] = {0.6521451548625461, 0.3478548451374538};
  const double h = (u1 - u0) / 2.0, m = (u0 + u1) / 2.0;
  gp_Pnt2d p;
  gp_Vec2d v;
  double sum = 0.0;
  for (int i = 0; i < 2; ++i)
    for (double side : {-1.0, 1.0}) {
      c.D1(m + side * h * x[i], p, v);
      sum += w[i] * v.Magnitude();
    }
  return sum * h;
}

// Halves the intervals whose length the quadrature does not yet give exactly (near cusps and tight turns);
// `lengths` gets the length of every interval.
void refineIntervals(const Adaptor2d_Curve2d& c, std::vector<double>& u, std::vector<double>& lengths) {
  std::vector<double> out{u.front()};
  lengths.clear();
  for (size_t i = 0; i + 1 < u.size(); ++i) {
    // The stack holds right ends still to be reached, while a is the left end of the current
    // interval. If 0..1 fails, 0.5 goes on top; once 0..0.5 is accepted, a becomes 0.5 and 0.5..1
    // is tested in turn, so the output stays ascending.
    std::vector<std::pair<double, int>> stack{{u[i + 1], 0}};
    double a = u[i];
    while (!stack.empty()) {
      const auto [b, depth] = stack.back();
      const double whole = arcLength(c, a, b);
      // The tolerance is absolute for lengths up to 1 and relative above that.
      if (depth < 12 && std::fabs(whole - arcLength4(c, a, b)) > 1e-9 * std::max(1.0, whole)) {
        stack.push_back({(a + b) / 2.0, depth + 1});
        continue;
      }
      out.push_back(b);
      lengths.push_back(whole);
      a = b;
      stack.pop_back();
    }
  }
  u = std::move(out);
}

// Needs kind, basis, curve and range already set, and s0 as the length of all pieces before this
// one. The adaptor comes first because the quadrature and the sampling both evaluate through it.
void sampleSeg(ZcGeSeg& sg, double s0) {
  sg.eval = new Geom2dAdaptor_Curve(sg.curve, sg.first, sg.last);
  const Adaptor2d_Curve2d& c = *sg.eval;
  intervalsOf(sg, sg.u);
  std::vector<double> lengths;
  // This may add params to sg.u, so it has to run before points are sampled. Lengths then holds
  // one entry per interval; for lines and circles it stays empty and the loop below integrates
  // instead.
  if (sg.kind == ZcGeSeg::kSpline || sg.kind == ZcGeSeg::kEllipse) refineIntervals(c, sg.u, lengths);
  sg.p.clear();
  sg.s.clear();
  sg.dev.clear();
  sg.blocks.clear();
  sg.maxDev = 0.0;
  double s = s0;
  // Leaves u, p and s with one entry per param and dev with one per interval: dev[i] belongs to
  // the chord from p[i] to p[i + 1].
  for (size_t i = 0; i < sg.u.size(); ++i) {
    sg.p.push_back(c.Value(sg.u[i]));
    if (i > 0) {
      const double piece = lengths.empty() ? arcLength(c, sg.u[i - 1], sg.u[i]) : lengths[i - 1];
      s += piece;
      // Twice the largest distance of three inner points from the chord plus a share of the piece: a safe
      // bound for these short, smooth arcs.
      double far = 0.0;
      if (sg.kind != ZcGeSeg::kLine)
        for (double t : {0.25, 0.5, 0.75})
          far = std::max(
              far, distToChord(c.Value(sg.u[i - 1] + (sg.u[i] - sg.u[i - 1]) * t), sg.p[i - 1], sg.p[i]));
      // A piece of length 1 whose inner points stray 0.01 from the chord gets 0.02 + 0.01 = 0.03.
      // Since closest() discards chords on the strength of this value, one that is too small would
      // lose the nearest point.
      const double dev = sg.kind == ZcGeSeg::kLine ? 0.0 : 2.0 * far + piece * 0.01;
      sg.dev.push_back(dev);
      sg.maxDev = std::max(sg.maxDev, dev);
    }
    sg.s.push_back(s);
  }
  constexpr size_t kBlock = 16;
  // Groups the chords by 16, first included and last excluded: 40 chords make 0..16, 16..32 and
  // 32..40. Neighbouring blocks share a point but no chord.
  for (size_t b = 0; b < sg.dev.size(); b += kBlock) {
    ZcGeSeg::Block blk{1e300, 1e300, -1e300, -1e300, b, std::min(b + kBlock, sg.dev.size())};
    for (size_t i = blk.first; i < blk.last; ++i)
      for (const gp_Pnt2d& q : {sg.p[i], sg.p[i + 1]}) {
        // Each chord widens the box by its own dev, so the box holds the curve and not just its
        // table points; closest() skips whole blocks on that basis.
        blk.x0 = std::min(blk.x0, q.X() - sg.dev[i]);
        blk.y0 = std::min(blk.y0, q.Y() - sg.dev[i]);
        blk.x1 = std::max(blk.x1, q.X() + sg.dev[i]);
        blk.y1 = std::max(blk.y1, q.Y() + sg.dev[i]);
      }
    sg.blocks.push_back(blk);
  }
}

Zcad::ErrorStatus buildCurve(const ZcGeCurveData& data, ZcGeCurve::Impl& impl) {
  // The builders work on this copy, so the caller's record stays as it was while a fit spline's
  // computed fields are kept.
  impl.data = data;
  impl.segs.clear();
  Zcad::ErrorStatus es = Zcad::eInvalidInput;
  // Runs before any geometry is made, so the builders need not guard their comparisons and
  // divisions against NaN or infinity.
  if (!allFinite(data)) {
    impl.status = es;
    return es;
  }
  try {
    // Visits the stored copy by reference and picks the builder at compile time from the record's
    // type. finishSegs follows only when a chain was actually built.
    es = std::visit(
        [&](auto& d) -> Zcad::ErrorStatus {
          using T = std::decay_t<decltype(d)>;
          if constexpr (std::is_same_v<T, ZcGeLineData>) return buildLine(d, impl);
          if constexpr (std::is_same_v<T, ZcGeCircleData>) return buildCircle(d, impl);
          if constexpr (std::is_same_v<T, ZcGeArcData>) return buildArc(d, impl);
          if constexpr (std::is_same_v<T, ZcGeEllipseData>) return buildEllipse(d, impl);
          if constexpr (std::is_same_v<T, ZcGePolylineData>) return buildPolyline(d, impl);
          if constexpr (std::is_same_v<T, ZcGeSplineData>) return buildSpline(d, impl);
        },
        impl.data);
    if (es == Zcad::eOk) es = finishSegs(impl);
  } catch (const Standard_Failure&) {
    // Open CASCADE constructors throw on data they cannot accept; callers see an ordinary status.
    es = Zcad::eInvalidInput;
  }
  // A failure may come after some pieces were added, so the chain is emptied and no half-built
  // curve remains.
  if (es != Zcad::eOk) impl.segs.clear();
  impl.status = es;
  return es;
}

}  // namespace zcge

namespace zcge {

// Only the interpolation: no pieces or chord tables, so that reading many fit splines stays cheap.
Zcad::ErrorStatus completeSplineFromFit(ZcGeSplineData& d) {
  // Repeated calls are harmless, since a completed spline already has control points.
  if (!d.controlPoints.empty()) return Zcad::eOk;
  if (d.fitPoints.empty()) return Zcad::eDegenerateGeometry;
  if (!allFinite(ZcGeCurveData(d))) return Zcad::eInvalidInput;
  try {
    Handle(Geom2d_BSplineCurve) c = splineFromFit(d);
    if (c.IsNull()) return Zcad::eDegenerateGeometry;
    // The first write to d, after the interpolation has succeeded; on the failures above the
    // record is unchanged.
    takeNurbs(c, d);
  } catch (const Standard_Failure&) {
    return Zcad::eInvalidInput;
  }
  return Zcad::eOk;
}

}  // namespace zcge
