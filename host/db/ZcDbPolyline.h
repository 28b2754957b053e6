// ZcDbPolyline.h: lightweight polylines — planar vertices with bulges and widths, open or closed.
#pragma once

#include "host/db/ZcDbCurve.h"
#include "host/ge/ZcGePoint2d.h"

class ZcDbPolyline : public ZcDbCurve {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbPolyline)
  ZcDbPolyline() = default;

  unsigned int numVerts() const { return static_cast<unsigned>(m_data.vertices.size()); }
  // Inserts a vertex before `index` (index = numVerts appends). eInvalidIndex beyond that.
  Zcad::ErrorStatus addVertexAt(unsigned int index, const ZcGePoint2d& p, double bulge = 0.0,
                                double startWidth = 0.0, double endWidth = 0.0);
  Zcad::ErrorStatus removeVertexAt(unsigned int index);
  Zcad::ErrorStatus getPointAt(unsigned int index, ZcGePoint2d& p) const;
  // The vertex in world coordinates (with the elevation).
  Zcad::ErrorStatus getPointAt(unsigned int index, ZcGePoint3d& p) const;
  Zcad::ErrorStatus setPointAt(unsigned int index, const ZcGePoint2d& p);
  Zcad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
  Zcad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
  bool isOnlyLines() const;
  void setClosed(bool closed);
  double elevation() const { return m_data.elevation; }
  void setElevation(double e);
  ZcGeVector3d normal() const { return m_data.normal; }

  ZcGeCurveData curveData() const override { return m_data; }
  Zcad::ErrorStatus setCurveData(const ZcGeCurveData& data) override;
  // Lines and arcs, one per segment.
  Zcad::ErrorStatus explode(ZcDbVoidPtrArray& entities) const override;
  Zcad::ErrorStatus getGripPoints(ZcGePoint3dArray& points) const override;
  // 100 AcDbPolyline, 90 vertices, 70 flags (1 closed), 38 elevation, per vertex 10 point, 40/41 widths,
  // 42 bulge; 210 normal.
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 private:
  bool inRange(unsigned int i) const { return i < m_data.vertices.size(); }
  ZcGePolylineData m_data;
};
