// ZcDbEllipse.h: ellipse entities — centre, major axis, radius ratio and the start and end parameters.
#pragma once

#include "host/db/ZcDbCurve.h"

// Holds the whole ellipse in one geometry kernel value, which the getters read field by field and
// curveData hands out complete. The parameters are in radians and default to 0 and a full turn.
class ZcDbEllipse : public ZcDbCurve {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbEllipse)
  ZcDbEllipse() = default;
  // The normal comes second among the arguments but last in the data, so the initialiser reorders
  // them. Nothing is checked or normalised here.
  ZcDbEllipse(const ZcGePoint3d& center, const ZcGeVector3d& normal, const ZcGeVector3d& majorAxis,
              double radiusRatio, double startParam = 0.0, double endParam = 6.283185307179586)
      : m_data{center, majorAxis, radiusRatio, startParam, endParam, normal} {}

  ZcGePoint3d center() const { return m_data.center; }
  ZcGeVector3d majorAxis() const { return m_data.majorAxis; }
  ZcGeVector3d normal() const { return m_data.normal; }
  double radiusRatio() const { return m_data.radiusRatio; }
  double startParam() const { return m_data.startParam; }
  double endParam() const { return m_data.endParam; }
  Zcad::ErrorStatus set(const ZcGePoint3d& center, const ZcGeVector3d& normal, const ZcGeVector3d& majorAxis,
                        double radiusRatio, double startParam = 0.0, double endParam = 6.283185307179586);

  // Converts the stored ellipse to the kernel's general curve form, the one ZcDbCurve code works
  // with.
  ZcGeCurveData curveData() const override { return m_data; }
  Zcad::ErrorStatus setCurveData(const ZcGeCurveData& data) override;
  // 100 AcDbEllipse, 10 centre, 11 major axis end (from the centre), 210 normal, 40 ratio, 41 start, 42 end.
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 private:
  ZcGeEllipseData m_data;
};
