// ZcDbLeader.h: leaders — a chain of vertices with an arrowhead at the first, sized by the leader's own
// arrow size times its dimension scale.
#pragma once

#include <vector>

#include "host/db/ZcDbEntity.h"

class ZcDbLeader : public ZcDbEntity {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbLeader)
  ZcDbLeader() = default;

  int numVertices() const { return static_cast<int>(m_vertices.size()); }
  bool appendVertex(const ZcGePoint3d& p);
  Zcad::ErrorStatus setVertexAt(int index, const ZcGePoint3d& p);
  ZcGePoint3d vertexAt(int index) const;
  ZcGePoint3d firstVertex() const { return vertexAt(0); }
  ZcGePoint3d lastVertex() const { return vertexAt(numVertices() - 1); }
  bool hasArrowHead() const { return m_arrow; }
  void enableArrowHead();
  void disableArrowHead();
  double dimasz() const { return m_dimasz; }
  Zcad::ErrorStatus setDimasz(double v);
  double dimscale() const { return m_dimscale; }
  Zcad::ErrorStatus setDimscale(double v);

  Zcad::ErrorStatus getGeomExtents(ZcDbExtents& extents) const override;
  Zcad::ErrorStatus transformBy(const ZcGeMatrix3d& m) override;
  Zcad::ErrorStatus explode(ZcDbVoidPtrArray& entities) const override;
  Zcad::ErrorStatus getGripPoints(ZcGePoint3dArray& points) const override;
  // 100 AcDbLeader, 3 dimension style, 71 arrowhead, 72 path (0 straight), 73 creation 3, 40/41 0,
  // 76 vertex count, 10 per vertex; extended data ACAD overrides are not written: 140 arrow size and
  // 141 dimension scale are kept as our own items after the vertices.
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 private:
  std::vector<ZcGePoint3d> m_vertices;
  bool m_arrow = true;
  double m_dimasz = 2.5;
  double m_dimscale = 1.0;
};
