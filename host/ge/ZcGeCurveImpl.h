// ZcGeCurveImpl.h: private to host/ge's .cpp files: a curve as a chain of Open CASCADE 2D pieces in world XY,
// with a sampled chord table for fast closest-point and arc-length queries.
#pragma once

#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Conic.hxx>
#include <Geom2d_Curve.hxx>
#include <cmath>
#include <gp_Pnt2d.hxx>
#include <gp_Vec2d.hxx>
#include <numbers>
#include <vector>

#include "host/ge/ZcGeCurve.h"

// One smooth piece of a curve (a whole line, arc, ellipse or spline; one segment of a polyline).
struct ZcGeSeg {
  enum Kind { kLine, kCircle, kEllipse, kSpline };
  Kind kind = kLine;
  Handle(Geom2d_Curve) curve;  // the bounded piece, run in the direction of travel
  Handle(Geom2d_Curve) basis;  // its unbounded support (infinite line, whole circle or ellipse), else curve
  // Evaluates `curve` over [first, last] with a span cache (several times faster on splines). The cache
  // changes inside const queries: a curve is not to be queried from two threads at once.
  Handle(Geom2dAdaptor_Curve) eval;
  double first = 0.0, last = 0.0;  // OCCT params of the piece
  double hostStart = 0.0;          // host param at `first`
  double hostPerOcct = 1.0;        // host param = hostStart + (u - first) * hostPerOcct
  // Chord table: params, points and distance from the curve's start at each sample.
  std::vector<double> u;
  std::vector<gp_Pnt2d> p;
  std::vector<double> s;
  std::vector<double> dev;  // per chord: a bound of the distance between the chord and its arc of curve
  double maxDev = 0.0;
  // Runs of consecutive chords with their box (widened by their deviation), to skip far parts quickly.
  struct Block {
    double x0, y0, x1, y1;
    size_t first, last;  // chord indices [first, last)
  };
  std::vector<Block> blocks;

  double toHost(double occt) const { return hostStart + (occt - first) * hostPerOcct; }
  double toOcct(double host) const { return first + (host - hostStart) / hostPerOcct; }
  double length() const { return s.back() - s.front(); }
};

struct ZcGeCurve::Impl {
  ZcGeCurveData data;
  Zcad::ErrorStatus status = Zcad::eNullObjectPointer;
  double z = 0.0;       // world elevation of every point
  bool closed = false;  // the ends meet
  bool wraps = false;   // runs on through its closing point: periodic, or flagged closed (polyline, spline)
  bool periodic = false;
  std::vector<ZcGeSeg> segs;
  double hostFirst = 0.0, hostLast = 0.0;

  double totalLength() const { return segs.back().s.back(); }
  ZcGePoint3d to3d(const gp_Pnt2d& p) const { return {p.X(), p.Y(), z}; }
  // Piece holding the host param (clamped to the ends).
  const ZcGeSeg& segAtHost(double host) const;
  // Closest point on the bounded curve: the piece, its OCCT param and the squared distance.
  void closest(const gp_Pnt2d& q, size_t& seg, double& u, double& d2) const;
  // Distance from the curve start at OCCT param u of a piece.
  double distAt(const ZcGeSeg& sg, double u) const;
  // OCCT param of a piece at a distance from the curve start (clamped).
  void atDist(double dist, size_t& seg, double& u) const;
  double size() const { return scale; }  // a length scale of the curve (for tolerances)
  double measureSize() const;            // the diagonal of the chord points' box
  double scale = 0.0;
};

// Shared helpers of the curve .cpp files.
namespace zcge {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// An angle brought into [0, 2 pi).
inline double normAngle(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0.0 ? a + kTwoPi : a;
}
inline gp_Pnt2d xy(const ZcGePoint3d& p) { return {p.x, p.y}; }

Zcad::ErrorStatus buildCurve(const ZcGeCurveData& data, ZcGeCurve::Impl& impl);
// The control points, knots and weights of a fit-point spline (no-op when it has control points).
Zcad::ErrorStatus completeSplineFromFit(ZcGeSplineData& d);
// Adds the chord table of a piece whose curve, params and host mapping are set; `s0` is the distance at
// start.
void sampleSeg(ZcGeSeg& sg, double s0);
// Length of a piece between two OCCT params (Gauss-Legendre on the speed).
double arcLength(const Adaptor2d_Curve2d& c, double u0, double u1);
// The same for a short step (3-point Gauss-Legendre; signed when u1 < u0).
double arcLengthShort(const Adaptor2d_Curve2d& c, double u0, double u1);
// Normals must lie along Z (eNotApplicable otherwise); a -Z normal mirrors x and the turn of arcs.
bool normalIsMinusZ(const ZcGeVector3d& n);
Zcad::ErrorStatus checkNormal(const ZcGeVector3d& n);
// A conic whose param turns counterclockwise seen from +Z.
inline bool isCcw(const Handle(Geom2d_Conic) & c) {
  return c->Position().XDirection().Crossed(c->Position().YDirection()) > 0.0;
}

// Records of the part [u0, u1] (OCCT params) of a piece; whole periods give a circle or a whole ellipse.
ZcGeCurveData arcPiece(const ZcGeSeg& sg, double u0, double u1, double z);
ZcGeCurveData ellipsePiece(const ZcGeSeg& sg, double u0, double u1, double z);
ZcGeSplineData splineData(const Handle(Geom2d_BSplineCurve) & c, double z);
// Appends the vertex that starts the part [u0, u1] of a line or arc piece, with its bulge.
void appendPolyPiece(const ZcGeSeg& sg, double u0, double u1, ZcGePolylineData& out);
// Offset of a single ellipse or spline piece with the loops of the raw offset cut out.
Zcad::ErrorStatus offsetTrimmed(const ZcGeCurve::Impl& im, double dist, std::vector<ZcGeCurveData>& pieces);
Zcad::ErrorStatus offsetPolyline(const ZcGeCurve::Impl& im, double dist, std::vector<ZcGeCurveData>& pieces);
}  // namespace zcge
