// ZcGeCurveData.h: the plain records of every curve kind the host stores (what a drawing file holds).
// Points are world coordinates except polyline vertices, which lie in the polyline's plane (normal,
// elevation).
#pragma once

#include <variant>
#include <vector>

#include "host/ge/ZcGePoint2d.h"
#include "host/ge/ZcGePoint3d.h"
#include "host/ge/ZcGeVector3d.h"

struct ZcGeLineData {
  ZcGePoint3d start;
  ZcGePoint3d end;
};

struct ZcGeCircleData {
  ZcGePoint3d center;
  double radius = 0.0;
  ZcGeVector3d normal{0, 0, 1};
};

// Angles in radians about the normal, from the x axis of the normal's plane (zcgeArbitraryXAxis: world +X for
// +Z, world -X for -Z); the arc runs counterclockwise about the normal from startAngle to endAngle.
struct ZcGeArcData {
  ZcGePoint3d center;
  double radius = 0.0;
  double startAngle = 0.0;
  double endAngle = 0.0;
  ZcGeVector3d normal{0, 0, 1};
};

// P(t) = center + cos t * majorAxis + sin t * radiusRatio * (normal x majorAxis); startParam 0 and endParam
// 2 pi make the whole ellipse.
struct ZcGeEllipseData {
  ZcGePoint3d center;
  ZcGeVector3d majorAxis{1, 0, 0};
  double radiusRatio = 1.0;
  double startParam = 0.0;
  double endParam = 6.283185307179586;
  ZcGeVector3d normal{0, 0, 1};
};

struct ZcGePolylineVertex {
  ZcGePoint2d point;
  // tan(sweep / 4) of the segment that starts here: 0 straight, > 0 counterclockwise about the normal.
  double bulge = 0.0;
  double startWidth = 0.0;
  double endWidth = 0.0;
};

// Lightweight and heavy 2D polylines alike. A closed polyline has a segment from the last vertex back to the
// first (the last vertex's bulge); the vertex param of vertex i is i.
struct ZcGePolylineData {
  std::vector<ZcGePolylineVertex> vertices;
  bool closed = false;
  double elevation = 0.0;
  ZcGeVector3d normal{0, 0, 1};
};

// A NURBS spline. Made from fit points when controlPoints is empty: cubic interpolation with chord-length
// parameters (startTangent/endTangent used when not zero); ZcGeCurve fills controlPoints, knots and weights
// of such a spline (zcgeCompleteSpline). knots is the flat vector (size = controlPoints + degree + 1) and
// weights is empty when rational is false.
struct ZcGeSplineData {
  int degree = 3;
  bool rational = false;
  bool closed = false;
  bool periodic = false;
  std::vector<ZcGePoint3d> controlPoints;
  std::vector<double> knots;
  std::vector<double> weights;
  std::vector<ZcGePoint3d> fitPoints;
  double fitTolerance = 0.0;
  ZcGeVector3d startTangent;
  ZcGeVector3d endTangent;
};

using ZcGeCurveData = std::variant<ZcGeLineData, ZcGeCircleData, ZcGeArcData, ZcGeEllipseData,
                                   ZcGePolylineData, ZcGeSplineData>;
