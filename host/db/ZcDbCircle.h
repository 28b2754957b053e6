// ZcDbCircle.h: circle entities — centre, radius and the normal of their plane.
#pragma once

#include "host/db/ZcDbCurve.h"

class ZcDbCircle : public ZcDbCurve {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbCircle)
  ZcDbCircle() = default;
  ZcDbCircle(const ZcGePoint3d& center, const ZcGeVector3d& normal, double radius)
      : m_data{center, radius, normal} {}

  ZcGePoint3d center() const { return m_data.center; }
  double radius() const { return m_data.radius; }
  ZcGeVector3d normal() const { return m_data.normal; }
  Zcad::ErrorStatus setCenter(const ZcGePoint3d& p);
  // eInvalidInput for a radius that is not positive.
  Zcad::ErrorStatus setRadius(double r);

  ZcGeCurveData curveData() const override { return m_data; }
  Zcad::ErrorStatus setCurveData(const ZcGeCurveData& data) override;
  // 100 AcDbCircle, 39 thickness, 10 centre, 40 radius, 210 normal.
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 private:
  ZcGeCircleData m_data;
  double m_thickness = 0.0;
};
