// ZcDbLine.h: line entities — a segment between a start and an end point.
#pragma once

#include "host/db/ZcDbCurve.h"

// Describes a segment whose two ends live in one ZcGeLineData value, read by the point accessors
// and handed to generic curve code by curveData. Normal and thickness stand apart from that value,
// so they are not part of what curveData returns.
class ZcDbLine : public ZcDbCurve {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbLine)
  ZcDbLine() = default;
  ZcDbLine(const ZcGePoint3d& start, const ZcGePoint3d& end) : m_data{start, end} {}

  ZcGePoint3d startPoint() const { return m_data.start; }
  ZcGePoint3d endPoint() const { return m_data.end; }
  Zcad::ErrorStatus setStartPoint(const ZcGePoint3d& p);
  Zcad::ErrorStatus setEndPoint(const ZcGePoint3d& p);
  ZcGeVector3d normal() const { return m_normal; }
  double thickness() const { return m_thickness; }

  // Returned by value: changing the result does not move the line until it is passed to
  // setCurveData.
  ZcGeCurveData curveData() const override { return m_data; }
  Zcad::ErrorStatus setCurveData(const ZcGeCurveData& data) override;
  // 100 AcDbLine, 39 thickness, 10 start, 11 end, 210 normal.
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 private:
  ZcGeLineData m_data;
  ZcGeVector3d m_normal{0, 0, 1};
  double m_thickness = 0.0;
};
