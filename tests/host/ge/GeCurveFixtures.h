// GeCurveFixtures.h: small curve records shared by the curve tests, and point comparisons.
// Each fixture has a length known in closed form.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "host/ge/ZcGeCurve.h"

namespace gefix {

constexpr double kPi = std::numbers::pi;

inline void expectNear(const ZcGePoint3d& a, const ZcGePoint3d& b, double tol = 1e-9) {
  EXPECT_NEAR(a.x, b.x, tol) << "x";
  EXPECT_NEAR(a.y, b.y, tol) << "y";
  EXPECT_NEAR(a.z, b.z, tol) << "z";
}

inline ZcGeLineData line(double x0, double y0, double x1, double y1) { return {{x0, y0, 0}, {x1, y1, 0}}; }

inline ZcGeArcData arc(double cx, double cy, double r, double a0, double a1, double nz = 1.0) {
  return {{cx, cy, 0}, r, a0, a1, {0, 0, nz}};
}

inline ZcGePolylineData poly(std::vector<std::pair<ZcGePoint2d, double>> v, bool closed = false) {
  ZcGePolylineData p;
  for (auto& [pt, bulge] : v) p.vertices.push_back({pt, bulge, 0.0, 0.0});
  p.closed = closed;
  return p;
}

inline ZcGeSplineData fitSpline(std::vector<ZcGePoint3d> pts, bool closed = false) {
  ZcGeSplineData s;
  s.fitPoints = std::move(pts);
  s.closed = closed;
  return s;
}

// A wavy fit-point spline of n points along x.
inline ZcGeSplineData wave(int n) {
  std::vector<ZcGePoint3d> pts;
  for (int i = 0; i < n; ++i) pts.push_back({i * 1.0, std::sin(i * 0.7) * 2.0, 0.0});
  return fitSpline(pts);
}

// An open polyline: a line of 10, then a half circle of radius 5 (bulge 1), then a line of 10.
inline ZcGePolylineData hook() { return poly({{{0, 0}, 0}, {{10, 0}, 1}, {{10, 10}, 0}, {{0, 10}, 0}}); }

struct Named {
  std::string name;
  ZcGeCurveData data;
};

}  // namespace gefix
