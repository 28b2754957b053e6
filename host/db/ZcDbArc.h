// ZcDbArc.h: arc entities — centre, radius, start and end angles (radians, counterclockwise about the
// normal).
#pragma once

#include "host/db/ZcDbCurve.h"

// Holds the whole shape in one curve record: the getters read from it, and curveData() hands out a
// copy, so changing that copy leaves the arc alone until it is passed to setCurveData(). Thickness
// is kept beside the record and does not travel with it. Angles are radians in memory and degrees
// only in file fields.
class ZcDbArc : public ZcDbCurve {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbArc)
  ZcDbArc() = default;
  // Without a normal the arc lies parallel to the XY plane, facing +Z.
  ZcDbArc(const ZcGePoint3d& center, double radius, double startAngle, double endAngle)
      : m_data{center, radius, startAngle, endAngle, {0, 0, 1}} {}
  ZcDbArc(const ZcGePoint3d& center, const ZcGeVector3d& normal, double radius, double startAngle, double endAngle)
      : m_data{center, radius, startAngle, endAngle, normal} {}

  ZcGePoint3d center() const { return m_data.center; }
  double radius() const { return m_data.radius; }
  double startAngle() const { return m_data.startAngle; }
  double endAngle() const { return m_data.endAngle; }
  ZcGeVector3d normal() const { return m_data.normal; }
  Zcad::ErrorStatus setCenter(const ZcGePoint3d& p);
  Zcad::ErrorStatus setRadius(double r);
  Zcad::ErrorStatus setStartAngle(double a);
  Zcad::ErrorStatus setEndAngle(double a);

  ZcGeCurveData curveData() const override { return m_data; }
  Zcad::ErrorStatus setCurveData(const ZcGeCurveData& data) override;
  // 100 AcDbCircle, 39, 10 centre, 40 radius, 210 normal, 100 AcDbArc, 50 start and 51 end angle (degrees).
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 private:
  ZcGeArcData m_data;
  double m_thickness = 0.0;
};
