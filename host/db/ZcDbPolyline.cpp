// ZcDbPolyline.cpp: lightweight polyline vertices, explosion into lines and arcs, file fields.
#include "host/db/ZcDbPolyline.h"

#include <cmath>

#include "host/db/dxf/ZcDbDxfFiler.h"

// Edits, explodes and files a polyline whose whole geometry lies in m_data: vertices with bulge
// and widths, a closed flag, an elevation and a normal. Setters check their arguments, call
// assertWriteEnabled, change m_data and then call invalidateCurve, an order that new setters must
// keep. Points are stored in the polyline's plane; the 3D getPointAt places them in space, and
// explode and getGripPoints build on it.
ZCRX_DEFINE_MEMBERS(ZcDbPolyline, ZcDbCurve, L"LWPOLYLINE")

Zcad::ErrorStatus ZcDbPolyline::addVertexAt(unsigned int index, const ZcGePoint2d& p, double bulge,
                                            double startWidth, double endWidth) {
  // An index equal to the number of vertices is allowed and appends; the other methods need an
  // existing vertex.
  if (index > numVerts()) return Zcad::eInvalidIndex;
  assertWriteEnabled();
  ZcGePolylineVertex v;
  v.point = p;
  v.bulge = bulge;
  v.startWidth = startWidth;
  v.endWidth = endWidth;
  m_data.vertices.insert(m_data.vertices.begin() + index, v);
  invalidateCurve();
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::removeVertexAt(unsigned int index) {
  // Checked before assertWriteEnabled, so a bad index gives a status and leaves no undo record.
  if (!inRange(index)) return Zcad::eInvalidIndex;
  assertWriteEnabled();
  m_data.vertices.erase(m_data.vertices.begin() + index);
  invalidateCurve();
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::getPointAt(unsigned int index, ZcGePoint2d& p) const {
  if (!inRange(index)) return Zcad::eInvalidIndex;
  p = m_data.vertices[index].point;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::getPointAt(unsigned int index, ZcGePoint3d& p) const {
  if (!inRange(index)) return Zcad::eInvalidIndex;
  // With normal -Z and elevation 5, the stored point (3, 2) becomes (-3, 2, -5); with normal +Z it
  // is (3, 2, 5).
  const ZcGePoint2d& q = m_data.vertices[index].point;
  // The plane is the XY plane (normal +Z) or its mirror (normal -Z: x runs the other way).
  p = m_data.normal.z < 0 ? ZcGePoint3d(-q.x, q.y, -m_data.elevation) : ZcGePoint3d(q.x, q.y, m_data.elevation);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::setPointAt(unsigned int index, const ZcGePoint2d& p) {
  if (!inRange(index)) return Zcad::eInvalidIndex;
  assertWriteEnabled();
  m_data.vertices[index].point = p;
  invalidateCurve();
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
  if (!inRange(index)) return Zcad::eInvalidIndex;
  bulge = m_data.vertices[index].bulge;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::setBulgeAt(unsigned int index, double bulge) {
  if (!inRange(index)) return Zcad::eInvalidIndex;
  assertWriteEnabled();
  m_data.vertices[index].bulge = bulge;
  invalidateCurve();
  return Zcad::eOk;
}

// A polyline without vertices also answers true.
bool ZcDbPolyline::isOnlyLines() const {
  for (const auto& v : m_data.vertices)
    if (v.bulge != 0.0) return false;
  return true;
}

void ZcDbPolyline::setClosed(bool closed) {
  assertWriteEnabled();
  m_data.closed = closed;
  invalidateCurve();
}

void ZcDbPolyline::setElevation(double e) {
  assertWriteEnabled();
  m_data.elevation = e;
  invalidateCurve();
}

Zcad::ErrorStatus ZcDbPolyline::setCurveData(const ZcGeCurveData& data) {
  // get_if gives null when the variant holds another kind of curve, and the polyline is then left
  // as it was.
  const auto* d = std::get_if<ZcGePolylineData>(&data);
  if (!d) return Zcad::eWrongObjectType;
  assertWriteEnabled();
  m_data = *d;
  invalidateCurve();
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::explode(ZcDbVoidPtrArray& entities) const {
  size_t n = m_data.vertices.size();
  // Four vertices give 4 segments when closed and 3 when open. The test for n > 0 keeps the
  // unsigned n - 1 from wrapping round on an empty polyline.
  size_t segments = m_data.closed ? n : (n > 0 ? n - 1 : 0);
  for (size_t i = 0; i < segments; ++i) {
    // A one-segment polyline between the two vertices makes the kernel give the segment's own record.
    ZcGePolylineData one;
    one.elevation = m_data.elevation;
    one.normal = m_data.normal;
    one.vertices = {m_data.vertices[i], m_data.vertices[(i + 1) % n]};
    one.vertices[1].bulge = 0.0;
    ZcGePoint3d a, b;
    getPointAt(static_cast<unsigned>(i), a);
    // The remainder leads the last segment of a closed polyline back to vertex 0.
    getPointAt(static_cast<unsigned>((i + 1) % n), b);
    double bulge = m_data.vertices[i].bulge;
    if (bulge == 0.0) {
      entities.append(makeLike(ZcGeLineData{a, b}));
      continue;
    }
    // The arc of the bulge: sweep 4 atan(bulge), centre on the chord's perpendicular.
    double sweep = 4.0 * std::atan(bulge);
    ZcGeVector3d chord = b - a;
    double c = chord.length();
    // Half the chord is r times the sine of half the sweep. For a chord of 8 and bulge 0.5 the
    // sweep is about 1.855, its half has sine 0.8, and r is 8 / 1.6 = 5.
    double r = std::fabs(c / (2.0 * std::sin(sweep / 2.0)));
    ZcGeVector3d perp(-chord.y / c, chord.x / c, 0.0);
    // Signed distance from the chord to the centre: 3 in the example above, 0 for a half circle
    // (bulge 1), and negative beyond that, which moves the centre across the chord.
    double h = r * std::cos(sweep / 2.0);
    ZcGePoint3d mid = a + chord * 0.5;
    // A positive bulge runs counterclockwise from a to b. With a at (0, 0), b at (8, 0) and bulge
    // 0.5 the centre is (4, 3), and the arc dips to (4, -2).
    ZcGePoint3d center = mid + perp * (bulge > 0 ? h : -h);
    double sa = std::atan2(a.y - center.y, a.x - center.x);
    double ea = std::atan2(b.y - center.y, b.x - center.x);
    // The arc record runs counterclockwise, so a clockwise segment is stored from b to a.
    if (bulge < 0) std::swap(sa, ea);
    // atan2 jumps at 180 degrees: an arc from 90 to -90 degrees becomes 90 to 270, so that the end
    // stays above the start.
    if (ea < sa) ea += 2.0 * 3.141592653589793;
    entities.append(makeLike(ZcGeArcData{center, r, sa, ea, {0, 0, 1}}));
  }
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::getGripPoints(ZcGePoint3dArray& points) const {
  for (unsigned i = 0; i < numVerts(); ++i) {
    ZcGePoint3d p;
    getPointAt(i, p);
    points.append(p);
  }
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::dxfOutFields(ZcDbDxfFiler* f) const {
  ZcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDbPolyline");
  f->writeInt32(90, static_cast<int32_t>(m_data.vertices.size()));
  f->writeInt16(70, m_data.closed ? 1 : 0);
  if (m_data.elevation != 0.0) f->writeDouble(38, m_data.elevation);
  for (const auto& v : m_data.vertices) {
    f->writePoint2d(10, v.point.x, v.point.y);
    // Widths and bulge follow their vertex's 10 item, because the reader gives them to the last
    // vertex read. Zero values are left out.
    if (v.startWidth != 0.0) f->writeDouble(40, v.startWidth);
    if (v.endWidth != 0.0) f->writeDouble(41, v.endWidth);
    if (v.bulge != 0.0) f->writeDouble(42, v.bulge);
  }
  if (m_data.normal != ZcGeVector3d(0, 0, 1)) f->writePoint3d(210, m_data.normal);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::dxfInFields(ZcDbDxfFiler* f) {
  ZcDbEntity::dxfInFields(f);
  f->atSubclassData("AcDbPolyline");
  // Reading replaces the vertices; without this they would be added to those already there.
  m_data.vertices.clear();
  ZcDbDxfItem it;
  // Width for vertices without their own. It reaches only vertices read after the 43 item, and a
  // later 40 or 41 overrides it.
  double constWidth = 0.0;
  while (f->next(it)) {
    switch (it.code) {
      case 70: m_data.closed = (f->asInt16(it) & 1) != 0; break;
      case 38: m_data.elevation = f->asDouble(it); break;
      case 43: constWidth = f->asDouble(it); break;
      case 10: {
        ZcGePolylineVertex v;
        double z = 0;
        f->readPoint(it, v.point.x, v.point.y, z);
        v.startWidth = v.endWidth = constWidth;
        m_data.vertices.push_back(v);
        break;
      }
      // A width ahead of the first 10 item has no vertex to go to and is skipped, as are 41 and
      // 42.
      case 40: if (!m_data.vertices.empty()) m_data.vertices.back().startWidth = f->asDouble(it); break;
      case 41: if (!m_data.vertices.empty()) m_data.vertices.back().endWidth = f->asDouble(it); break;
      case 42: if (!m_data.vertices.empty()) m_data.vertices.back().bulge = f->asDouble(it); break;
      case 210: m_data.normal = f->asPoint3d<ZcGeVector3d>(it); break;
      default: break;
    }
  }
  invalidateCurve();
  return f->status();
}
