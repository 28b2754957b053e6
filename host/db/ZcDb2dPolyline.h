// ZcDb2dPolyline.h: heavy 2D polylines — a polyline entity owning vertex entities in order (files end them
// with a sequence end), with bulges and widths per vertex; and the vertex entity.
#pragma once

#include <memory>
#include <vector>

#include "host/db/ZcDbCurve.h"

class ZcDb2dVertex : public ZcDbEntity {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDb2dVertex)
  ZcDb2dVertex() = default;
  explicit ZcDb2dVertex(const ZcGePoint3d& position, double bulge = 0.0, double startWidth = 0.0,
                        double endWidth = 0.0)
      : m_position(position), m_bulge(bulge), m_startWidth(startWidth), m_endWidth(endWidth) {}

  ZcGePoint3d position() const { return m_position; }
  Zcad::ErrorStatus setPosition(const ZcGePoint3d& p);
  double bulge() const { return m_bulge; }
  Zcad::ErrorStatus setBulge(double b);
  double startWidth() const { return m_startWidth; }
  double endWidth() const { return m_endWidth; }
  // For the owning polyline: the vertex takes the values of a curve record's vertex.
  void setFromRecord(const ZcGePolylineVertex& v, double elevation);

  Zcad::ErrorStatus getGeomExtents(ZcDbExtents& extents) const override;
  // 100 AcDbVertex, 100 AcDb2dVertex, 10 position, 40/41 widths, 42 bulge, 70 flags.
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 private:
  ZcGePoint3d m_position;
  double m_bulge = 0.0;
  double m_startWidth = 0.0;
  double m_endWidth = 0.0;
};

class ZcDb2dPolyline : public ZcDbCurve {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDb2dPolyline)
  ZcDb2dPolyline() = default;
  // A simple polyline through the points (z of the points is replaced by the elevation).
  ZcDb2dPolyline(ZcDb::Poly2dType type, const ZcGePoint3dArray& vertices, double elevation = 0.0,
                 bool closed = false);

  ZcDb::Poly2dType polyType() const { return m_type; }
  double elevation() const { return m_elevation; }
  Zcad::ErrorStatus setElevation(double e);
  Zcad::ErrorStatus makeClosed();
  Zcad::ErrorStatus makeOpen();
  // Appends a vertex (owned by the polyline; for a resident polyline it becomes resident and stays open
  // for write: close it).
  Zcad::ErrorStatus appendVertex(ZcDbObjectId& id, ZcDb2dVertex* vertex);
  Zcad::ErrorStatus appendVertex(ZcDb2dVertex* vertex) {
    ZcDbObjectId id;
    return appendVertex(id, vertex);
  }
  // The resident vertices in order (erased ones included).
  const ZcDbObjectIdArray& vertexIds() const { return m_vertices; }
  int numVerts() const;

  ZcGeCurveData curveData() const override;
  // Its vertices are objects of their own, changed without telling the polyline.
  bool cachesExtents() const override { return false; }
  // Positions and bulges from a polyline record; vertices are added or erased to match its count.
  Zcad::ErrorStatus setCurveData(const ZcGeCurveData& data) override;
  ZcRxObject* clone() const override;
  void subAddedToDatabase() override;
  Zcad::ErrorStatus explode(ZcDbVoidPtrArray& entities) const override;
  void subEntityIds(std::vector<ZcDbObjectId>& ids) const override;
  bool appendSubEntityFromFile(const ZcDbObjectId& id) override;
  void forEachSubentity(const std::function<void(ZcDbEntity*)>& fn) override;
  void getOwnedIds(std::vector<ZcDbObjectId>& ids) const override;
  void translateIds(const ZcDbIdTranslator& xlate) override;
  // 100 AcDb2dPolyline, 66 1, 10 (0, 0, elevation), 70 flags (1 closed), 210 normal.
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 private:
  // The vertices in order, resident or pending.
  std::vector<const ZcDb2dVertex*> vertexObjects() const;

  ZcDb::Poly2dType m_type = ZcDb::k2dSimplePoly;
  double m_elevation = 0.0;
  bool m_closed = false;
  ZcGeVector3d m_normal{0, 0, 1};
  ZcDbObjectIdArray m_vertices;
  struct Pending {
    std::vector<std::unique_ptr<ZcDb2dVertex>> items;
    Pending() = default;
    Pending(const Pending& other);
    Pending& operator=(const Pending& other);
    ~Pending();
  } m_pending;
};
