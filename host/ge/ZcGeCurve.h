// ZcGeCurve.h: the curve kernel: queries and operations on one curve made from its plain data record.
// Geometry lives in the XY plane of the world (curves whose normal is +Z or -Z; z is kept as elevation).
#pragma once

#include <memory>
#include <vector>

#include "host/ge/ZcGeCurveData.h"
#include "host/ge/ZcGeExtents3d.h"
#include "host/ge/ZcGeMatrix3d.h"
#include "host/ge/ZcGePoint3d.h"
#include "host/ge/ZcGeVector3d.h"
#include "host/rx/ZcadErrorStatus.h"

namespace ZcGe {
// Which curves of an intersection may be extended beyond their ends (the values match the database's modes).
enum Intersect { kOnBothOperands = 0, kExtendThis = 1, kExtendArg = 2, kExtendBoth = 3 };
}  // namespace ZcGe

// Parameters by kind: a line runs 0..length; a circle 0..2 pi; an arc startAngle..endAngle (end > start);
// an ellipse startParam..endParam; a polyline 0..number of segments (vertex i at i, linear along a straight
// segment, by angle along an arc segment); a spline over its knots.
class ZcGeCurve {
 public:
  ZcGeCurve();  // no curve: every query answers eNullObjectPointer
  // Builds the curve. A spline from fit points gets its control points and knots here. Data that make no
  // curve (zero radius, fewer than two distinct points, bad knots, a normal off the Z axis) leave status()
  // set.
  explicit ZcGeCurve(const ZcGeCurveData& data);
  ZcGeCurve(const ZcGeCurve& other);
  ZcGeCurve(ZcGeCurve&& other) noexcept;
  ZcGeCurve& operator=(const ZcGeCurve& other);
  ZcGeCurve& operator=(ZcGeCurve&& other) noexcept;
  ~ZcGeCurve();

  Zcad::ErrorStatus status() const;
  bool isValid() const { return status() == Zcad::eOk; }
  // The record the curve was made from; for a fit-point spline with its control points and knots filled in.
  const ZcGeCurveData& data() const;

  ZcGePoint3d startPoint() const;
  ZcGePoint3d endPoint() const;
  double startParam() const;
  double endParam() const;
  bool isClosed() const;    // the ends meet
  bool isPeriodic() const;  // circles, whole ellipses and periodic splines
  double length() const;    // -1 when there is no valid curve

  // With extend, a line runs on both ways, an arc or elliptical arc becomes its whole circle or ellipse, and
  // a polyline's first and last straight segments run on beyond its ends (splines are not extended).
  Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& point, ZcGePoint3d& closest,
                                      bool extend = false) const;
  // Points given "on the curve" must lie within 1e-6 (times the curve's size when larger than 1) of it, else
  // eNotOnCurve. At the closing point of a closed curve the start wins: distance 0, the start param (the
  // whole length of a closed polyline is getDistAtParam(endParam()) or length()).
  Zcad::ErrorStatus getDistAtPoint(const ZcGePoint3d& pointOnCurve, double& dist) const;
  Zcad::ErrorStatus getDistAtParam(double param, double& dist) const;
  Zcad::ErrorStatus getPointAtDist(double dist, ZcGePoint3d& point) const;
  Zcad::ErrorStatus getPointAtParam(double param, ZcGePoint3d& point) const;
  Zcad::ErrorStatus getParamAtPoint(const ZcGePoint3d& pointOnCurve, double& param) const;
  Zcad::ErrorStatus getParamAtDist(double dist, double& param) const;
  Zcad::ErrorStatus getFirstDeriv(double param, ZcGeVector3d& deriv) const;
  Zcad::ErrorStatus getFirstDeriv(const ZcGePoint3d& pointOnCurve, ZcGeVector3d& deriv) const;

  // Curves at the signed distance: a positive distance lies to the right of the direction of travel seen
  // from +Z (outside a circle or arc about +Z, inside one about -Z). Polylines give one polyline whose
  // segments meet at their corners (a round join where they cannot); ellipses and splines give a cubic
  // spline within 1e-4 of the true offset. eInvalidOffset when nothing is left (an arc shrunk to nothing).
  Zcad::ErrorStatus getOffsetCurves(double dist, std::vector<ZcGeCurveData>& pieces) const;
  // Pieces between the given params or points, in the order of the curve; pieces keep their kind (a circle
  // gives arcs, a closed curve cut once gives one open piece). Params at the ends are ignored.
  Zcad::ErrorStatus getSplitCurves(const std::vector<double>& params,
                                   std::vector<ZcGeCurveData>& pieces) const;
  Zcad::ErrorStatus getSplitCurvesAtPoints(const std::vector<ZcGePoint3d>& points,
                                           std::vector<ZcGeCurveData>& pieces) const;
  // The curve lengthened (or shortened) so that its start (atStart) or end reaches the point (projected on
  // the support): a line along its direction, an arc along its circle, an elliptical arc along its ellipse,
  // a polyline's end segment, a spline smoothly (C2; a point on the spline trims it there). The extended
  // spline keeps no fit points. eNotApplicable for circles, whole ellipses and curves flagged closed.
  Zcad::ErrorStatus extend(bool atStart, const ZcGePoint3d& toPoint, ZcGeCurveData& extended) const;
  // Points where the curves meet; an overlap gives its end points.
  Zcad::ErrorStatus intersectWith(const ZcGeCurve& other, ZcGe::Intersect mode,
                                  std::vector<ZcGePoint3d>& points) const;
  // The tight box of the curve.
  Zcad::ErrorStatus getGeomExtents(ZcGeExtents3d& extents) const;
  // The record of the transformed curve. Lines and splines take any affine matrix; the other kinds need one
  // that keeps the XY plane level (eNotApplicable otherwise). A non-uniform scale turns circles and arcs
  // into ellipses (polylines with arcs: eNotApplicable); results are about +Z, so a mirror reverses arcs.
  Zcad::ErrorStatus transformBy(const ZcGeMatrix3d& m, ZcGeCurveData& transformed) const;

  struct Impl;

 private:
  std::shared_ptr<const Impl> impl_;  // immutable once built, so copies share it
};

// Fills the control points, knots and weights of a spline made from fit points (no-op when it has them).
Zcad::ErrorStatus zcgeCompleteSpline(ZcGeSplineData& spline);
// The tight box of a record without building its curve (lines, circles, arcs, ellipses and polylines
// exactly, splines to rounding); eNotApplicable for a record the kernel must judge (not a curve, a normal
// off the Z axis).
Zcad::ErrorStatus zcgeCurveDataExtents(const ZcGeCurveData& data, ZcGeExtents3d& extents);
Zcad::ErrorStatus zcgeSplineDataExtents(const ZcGeSplineData& data, ZcGeExtents3d& extents);
// Points along a record (both ends included; arcs in at most maxSteps steps a turn), for drawing it
// coarsely without building its curve; eNotApplicable where zcgeCurveDataExtents is.
Zcad::ErrorStatus zcgeCurveDataPoints(const ZcGeCurveData& data, int maxSteps, std::vector<ZcGePoint3d>& out);
// The closest point of a line, circle or arc record (extend: the whole line or circle), without building its
// curve; eNotApplicable for other records and where the kernel must judge.
Zcad::ErrorStatus zcgeCurveDataClosestPoint(const ZcGeCurveData& data, const ZcGePoint3d& point, bool extend,
                                            ZcGePoint3d& closest);
