// ZcGeCurveTrimmedOffset.cpp: offset of one smooth curve (ellipse or spline) with its loops cut out: the
// raw offset split where it turns back and where it crosses itself, and the parts closer to the source than
// the distance dropped, so the result keeps to the distance everywhere and never crosses itself.
#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2dConvert_ApproxCurve.hxx>
#include <Geom2dConvert_CompCurveToBSplineCurve.hxx>
#include <Geom2d_OffsetCurve.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <algorithm>
#include <cmath>

#include "host/ge/ZcGeCurveImpl.h"

namespace {

// Samples per source span when looking for the places where the offset turns back.
constexpr int kSamplesPerSpan = 64;
constexpr int kLeastSamples = 400;
constexpr double kApproxTolerance = 1e-5;
constexpr double kApproxMaxError = 1e-4;

// 1 + dist * curvature: the offset's speed over the source's (negative where it runs backwards).
double speedRatio(const Handle(Geom2d_Curve) & c, double u, double dist) {
  gp_Pnt2d p;
  gp_Vec2d d1, d2;
  c->D2(u, p, d1, d2);
  const double speed = d1.Magnitude();
  if (speed < 1e-14) return 1.0;
  const double curvature = d1.Crossed(d2) / (speed * speed * speed);
  return 1.0 + dist * curvature;
}

// Param ranges of the source where its offset runs forwards, bounded by the turning points.
std::vector<std::pair<double, double>> forwardRanges(const ZcGeSeg& sg, double dist) {
  const int n = std::max(kLeastSamples, kSamplesPerSpan * static_cast<int>(sg.u.size()) / 8);
  std::vector<std::pair<double, double>> ranges;
  auto at = [&](int i) { return sg.first + (sg.last - sg.first) * i / n; };
  double start = sg.first;
  bool forward = speedRatio(sg.curve, sg.first, dist) > 0.0;
  for (int i = 1; i <= n; ++i) {
    const bool now = speedRatio(sg.curve, at(i), dist) > 0.0;
    if (now == forward) continue;
    double lo = at(i - 1), hi = at(i);
    for (int k = 0; k < 60; ++k) {
      const double mid = 0.5 * (lo + hi);
      ((speedRatio(sg.curve, mid, dist) > 0.0) == forward ? lo : hi) = mid;
    }
    const double turn = 0.5 * (lo + hi);
    if (forward) ranges.emplace_back(start, turn);
    start = turn;
    forward = now;
  }
  if (forward) ranges.emplace_back(start, sg.last);
  return ranges;
}

// The offset of the source from u0 to u1 as one spline. Where one approximation cannot follow it closely enough
// (it depends on where a closed curve starts, not only on its shape), the halves are approximated and joined.
Handle(Geom2d_BSplineCurve) approximateOffset(const ZcGeSeg& sg, double u0, double u1, double dist,
                                              int halvings = 4) {
  Handle(Geom2d_Curve) part = new Geom2d_TrimmedCurve(sg.curve, u0, u1);
  Handle(Geom2d_OffsetCurve) off = new Geom2d_OffsetCurve(part, dist, /*isNotCheckC0=*/Standard_True);
  // Room for a few cubic pieces per span of the source, so that long splines fit too.
  const int spans = std::max(1, static_cast<int>(sg.u.size()) / 8);
  Geom2dConvert_ApproxCurve approx(off, kApproxTolerance, GeomAbs_C1, std::max(200, 8 * spans), 3);
  if (approx.HasResult() && approx.MaxError() <= kApproxMaxError) return approx.Curve();
  if (halvings == 0) return nullptr;
  const double mid = 0.5 * (u0 + u1);
  const Handle(Geom2d_BSplineCurve) first = approximateOffset(sg, u0, mid, dist, halvings - 1);
  const Handle(Geom2d_BSplineCurve) second = approximateOffset(sg, mid, u1, dist, halvings - 1);
  if (first.IsNull() || second.IsNull()) return nullptr;
  Geom2dConvert_CompCurveToBSplineCurve joined(first);
  if (!joined.Add(second, 10.0 * kApproxMaxError, /*After=*/Standard_True)) return nullptr;
  return joined.BSplineCurve();
}

// Params where the pieces cross each other or themselves, per piece (ends included, sorted).
std::vector<std::vector<double>> crossingParams(const std::vector<Handle(Geom2d_BSplineCurve)>& raw,
                                                double tol) {
  std::vector<std::vector<double>> cuts(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    cuts[i] = {raw[i]->FirstParameter(), raw[i]->LastParameter()};
    Geom2dAPI_InterCurveCurve self(raw[i], tol);
    for (int k = 1; k <= self.NbPoints(); ++k) {
      const IntRes2d_IntersectionPoint& ip = self.Intersector().Point(k);
      cuts[i].push_back(ip.ParamOnFirst());
      cuts[i].push_back(ip.ParamOnSecond());
    }
  }
  for (size_t i = 0; i < raw.size(); ++i)
    for (size_t j = i + 1; j < raw.size(); ++j) {
      Geom2dAPI_InterCurveCurve inter(raw[i], raw[j], tol);
      for (int k = 1; k <= inter.NbPoints(); ++k) {
        const IntRes2d_IntersectionPoint& ip = inter.Intersector().Point(k);
        cuts[i].push_back(ip.ParamOnFirst());
        cuts[j].push_back(ip.ParamOnSecond());
      }
    }
  for (auto& c : cuts) std::sort(c.begin(), c.end());
  return cuts;
}

// Whether a part of the raw offset keeps to the distance: a few points along it are not nearer the source.
bool keepsDistance(const ZcGeCurve::Impl& im, const Handle(Geom2d_Curve) & c, double u0, double u1,
                   double dist) {
  const double least = std::abs(dist) - std::max(1e-3, 1e-4 * std::abs(dist));
  for (double f : {0.25, 0.5, 0.75}) {
    size_t seg;
    double u, d2;
    im.closest(c->Value(u0 + (u1 - u0) * f), seg, u, d2);
    if (std::sqrt(d2) < least) return false;
  }
  return true;
}

// A part too small to draw: the sliver between two crossings found a hair apart.
bool isCrumb(const Handle(Geom2d_Curve) & c, double u0, double u1, double shortest) {
  const gp_Pnt2d a = c->Value(u0), m = c->Value(0.5 * (u0 + u1)), b = c->Value(u1);
  return a.Distance(m) < shortest && m.Distance(b) < shortest;
}

}  // namespace

namespace zcge {

Zcad::ErrorStatus offsetTrimmed(const ZcGeCurve::Impl& im, double dist, std::vector<ZcGeCurveData>& pieces) {
  const ZcGeSeg& sg = im.segs.front();
  std::vector<Handle(Geom2d_BSplineCurve)> raw;
  for (const auto& [u0, u1] : forwardRanges(sg, dist)) {
    if (u1 - u0 <= 1e-12 * std::max(1.0, std::abs(sg.last - sg.first))) continue;
    Handle(Geom2d_BSplineCurve) c = approximateOffset(sg, u0, u1, dist);
    if (c.IsNull()) return Zcad::eInvalidOffset;
    raw.push_back(c);
  }
  const double joinTol = std::max(1e-6, 1e-7 * im.size());
  const std::vector<std::vector<double>> cuts = crossingParams(raw, joinTol);
  // Kept parts in the order of the source; parts that meet end to end become one spline.
  std::vector<Handle(Geom2d_BSplineCurve)> chains;
  Geom2dConvert_CompCurveToBSplineCurve chain;
  bool open = false;
  auto closeChain = [&] {
    if (open) chains.push_back(chain.BSplineCurve());
    open = false;
  };
  const double shortest = 10.0 * kApproxMaxError;
  for (size_t i = 0; i < raw.size(); ++i)
    for (size_t k = 0; k + 1 < cuts[i].size(); ++k) {
      const double u0 = cuts[i][k], u1 = cuts[i][k + 1];
      if (isCrumb(raw[i], u0, u1, shortest)) continue;
      if (!keepsDistance(im, raw[i], u0, u1, dist)) continue;
      Handle(Geom2d_TrimmedCurve) part = new Geom2d_TrimmedCurve(raw[i], u0, u1);
      if (open && chain.Add(part, shortest, /*After=*/Standard_True)) continue;
      closeChain();
      chain = Geom2dConvert_CompCurveToBSplineCurve(part);
      open = true;
    }
  closeChain();
  if (chains.empty()) return Zcad::eInvalidOffset;
  for (const auto& c : chains) pieces.push_back(splineData(c, im.z));
  return Zcad::eOk;
}

}  // namespace zcge
