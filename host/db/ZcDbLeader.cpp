// ZcDbLeader.cpp: leader vertices, arrow sizing and file fields.
#include "host/db/ZcDbLeader.h"

#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbLine.h"
#include "host/db/dxf/ZcDbDxfFiler.h"

// Models a leader as an ordered list of points plus an arrow switch and two size factors. Index
// and size checks come before assertWriteEnabled, so bad arguments return an error without
// touching the object. Extents, grips, exploding and file output are all worked out from the point
// list, in its order, and the arrowhead has no geometry in them.
ZCRX_DEFINE_MEMBERS(ZcDbLeader, ZcDbEntity, L"LEADER")

bool ZcDbLeader::appendVertex(const ZcGePoint3d& p) {
  assertWriteEnabled();
  m_vertices.push_back(p);
  return true;
}

Zcad::ErrorStatus ZcDbLeader::setVertexAt(int i, const ZcGePoint3d& p) {
  if (i < 0 || i >= numVertices()) return Zcad::eInvalidIndex;
  assertWriteEnabled();
  m_vertices[size_t(i)] = p;
  return Zcad::eOk;
}

ZcGePoint3d ZcDbLeader::vertexAt(int i) const {
  // Returning a default point for a bad index lets firstVertex and lastVertex be called on an
  // empty leader, where lastVertex asks for index -1.
  return i >= 0 && i < numVertices() ? m_vertices[size_t(i)] : ZcGePoint3d();
}

void ZcDbLeader::enableArrowHead() {
  assertWriteEnabled();
  m_arrow = true;
}

void ZcDbLeader::disableArrowHead() {
  assertWriteEnabled();
  m_arrow = false;
}

Zcad::ErrorStatus ZcDbLeader::setDimasz(double v) {
  // Zero is accepted; only negative sizes are refused.
  if (v < 0) return Zcad::eInvalidInput;
  assertWriteEnabled();
  m_dimasz = v;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbLeader::setDimscale(double v) {
  if (v < 0) return Zcad::eInvalidInput;
  assertWriteEnabled();
  m_dimscale = v;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbLeader::getGeomExtents(ZcDbExtents& e) const {
  if (m_vertices.empty()) return Zcad::eDegenerateGeometry;
  // Built separately so that the caller's box is replaced, not extended, and stays unchanged when
  // there are no vertices.
  ZcDbExtents box;
  for (const auto& p : m_vertices) box.addPoint(p);
  e = box;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbLeader::transformBy(const ZcGeMatrix3d& m) {
  assertWriteEnabled();
  // Only the points move. The arrow size and scale keep their values, so scaling by 2 doubles the
  // segments but not the arrow settings.
  for (auto& p : m_vertices) p.transformBy(m);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbLeader::explode(ZcDbVoidPtrArray& entities) const {
  // Starting at 1 pairs each vertex with the one before it: 4 vertices give 3 lines, and none or
  // one gives no lines but still eOk. The new lines are handed over through the caller's array and
  // not freed here.
  for (size_t i = 1; i < m_vertices.size(); ++i) {
    auto* line = new ZcDbLine(m_vertices[i - 1], m_vertices[i]);
    line->setPropertiesFrom(this);
    entities.append(line);
  }
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbLeader::getGripPoints(ZcGePoint3dArray& points) const {
  for (const auto& p : m_vertices) points.append(p);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbLeader::dxfOutFields(ZcDbDxfFiler* f) const {
  ZcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDbLeader");
  f->writeString(3, L"Standard");
  f->writeInt16(71, m_arrow ? 1 : 0);
  f->writeInt16(72, 0);
  f->writeInt16(73, 3);
  f->writeInt16(76, static_cast<int>(m_vertices.size()));
  for (const auto& p : m_vertices) f->writePoint3d(10, p);
  f->writeDouble(140, m_dimasz);
  f->writeDouble(141, m_dimscale);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbLeader::dxfInFields(ZcDbDxfFiler* f) {
  ZcDbEntity::dxfInFields(f);
  f->atSubclassData("AcDbLeader");
  // Cleared so that reading replaces the old chain. The stored vertex count is not used: each
  // point item adds one vertex, in file order.
  m_vertices.clear();
  ZcDbDxfItem it;
  while (f->next(it)) {
    switch (it.code) {
      case 71: m_arrow = f->asInt16(it) != 0; break;
      case 10: m_vertices.push_back(f->asPoint3d<ZcGePoint3d>(it)); break;
      case 140: m_dimasz = f->asDouble(it); break;
      case 141: m_dimscale = f->asDouble(it); break;
      default: break;
    }
  }
  return f->status();
}
