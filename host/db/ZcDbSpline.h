// ZcDbSpline.h: spline entities — NURBS data (degree, control points, knots, weights) and fit data (fit
// points, tolerance, end tangents); a spline made from fit points carries both.
#pragma once

#include "host/db/ZcDbCurve.h"

class ZcDbSpline : public ZcDbCurve {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbSpline)
  ZcDbSpline() = default;
  // Through fit points (cubic; zero tangents are estimated).
  ZcDbSpline(const ZcGePoint3dArray& fitPoints, int degree = 3, double fitTolerance = 0.0);

  int degree() const { return nurbs().degree; }
  bool isRational() const { return nurbs().rational; }
  bool hasFitData() const { return !m_data.fitPoints.empty(); }
  int numControlPoints() const { return static_cast<int>(nurbs().controlPoints.size()); }
  int numFitPoints() const { return static_cast<int>(m_data.fitPoints.size()); }
  Zcad::ErrorStatus getControlPointAt(int index, ZcGePoint3d& p) const;
  // Moves one control point; the fit data no longer describe the spline and are dropped.
  Zcad::ErrorStatus setControlPointAt(int index, const ZcGePoint3d& p);
  Zcad::ErrorStatus getFitPointAt(int index, ZcGePoint3d& p) const;
  // Moves one fit point; the control points are computed again from the fit data.
  Zcad::ErrorStatus setFitPointAt(int index, const ZcGePoint3d& p);

  Zcad::ErrorStatus getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                 ZcGePoint3dArray& controlPoints, ZcArray<double>& knots,
                                 ZcArray<double>& weights, double& controlPtTol, double& knotTol) const;
  // eInvalidInput when the counts do not fit (knots = control points + degree + 1, weights for rational).
  Zcad::ErrorStatus setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                 const ZcGePoint3dArray& controlPoints, const ZcArray<double>& knots,
                                 const ZcArray<double>& weights, double controlPtTol = 0.0, double knotTol = 0.0);
  Zcad::ErrorStatus getFitData(ZcGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                               bool& tangentsExist, ZcGeVector3d& startTangent, ZcGeVector3d& endTangent) const;
  Zcad::ErrorStatus setFitData(const ZcGePoint3dArray& fitPoints, int degree, double fitTolerance,
                               const ZcGeVector3d& startTangent, const ZcGeVector3d& endTangent);

  ZcGeCurveData curveData() const override { return nurbs(); }
  // The control polygon's box, or the fit points' before the spline is interpolated (the tight box when
  // that is known already).
  Zcad::ErrorStatus getRoughExtents(ZcDbExtents& extents) const override;
  Zcad::ErrorStatus setCurveData(const ZcGeCurveData& data) override;
  // 100 AcDbSpline, 210 normal, 70 flags (1 closed, 2 periodic, 4 rational, 8 planar), 71 degree, 72/73/74
  // counts, 42/43/44 tolerances, 12/13 end tangents, 40 knots, 41 weights, 10 control points, 11 fit points.
  // A spline read with fit points only is interpolated when its geometry is first asked for, and is written
  // back as it was read until then.
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 private:
  Zcad::ErrorStatus recordExtents(ZcGeExtents3d& box) const override { return zcgeSplineDataExtents(nurbs(), box); }
  // Recomputes the control points of a fit spline.
  Zcad::ErrorStatus completeFromFit();
  // The record with its NURBS data, interpolating a spline read with fit points only.
  const ZcGeSplineData& nurbs() const;
  mutable ZcGeSplineData m_data;
  mutable bool m_nurbsPending = false;
  bool m_readFitOnly = false;  // read with fit points only, and not changed since
};
