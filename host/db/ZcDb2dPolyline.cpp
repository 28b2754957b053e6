// ZcDb2dPolyline.cpp: heavy polylines and their vertices — curve records from the vertices, vertex
// ownership (resident or pending), explosion and file fields.
#include "host/db/ZcDb2dPolyline.h"

#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbPolyline.h"
#include "host/db/dxf/ZcDbDxfFiler.h"

// Keeps a polyline's vertices in two stores: owned objects in a pending list while the polyline is
// outside a database, and object ids once it is resident. Adding the polyline to a database moves
// the pending ones across, and cloning turns live resident ones back into pending copies. Geometry
// travels as a curve record: curveData() builds one from the live vertices and setCurveData()
// spreads one back over them. Methods here that change the shape call invalidateCurve(), directly
// or through setCurveData(), so that nothing derived from the old shape is kept.
ZCRX_DEFINE_MEMBERS(ZcDb2dVertex, ZcDbEntity, L"VERTEX")
ZCRX_DEFINE_MEMBERS(ZcDb2dPolyline, ZcDbCurve, L"POLYLINE")

// ---- vertex

Zcad::ErrorStatus ZcDb2dVertex::setPosition(const ZcGePoint3d& p) {
  assertWriteEnabled();
  m_position = p;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb2dVertex::setBulge(double b) {
  assertWriteEnabled();
  m_bulge = b;
  return Zcad::eOk;
}

// Makes no write check of its own, so the caller must already have the vertex open for write or
// hold it outside the database. The record is flat, which is why z comes from the separate
// elevation.
void ZcDb2dVertex::setFromRecord(const ZcGePolylineVertex& v, double elevation) {
  m_position = {v.point.x, v.point.y, elevation};
  m_bulge = v.bulge;
  m_startWidth = v.startWidth;
  m_endWidth = v.endWidth;
}

Zcad::ErrorStatus ZcDb2dVertex::getGeomExtents(ZcDbExtents& e) const {
  e.set(m_position, m_position);
  return Zcad::eOk;
}

// Zero widths and a zero bulge are left out; a new vertex starts with zeros, so reading the fields
// back gives the same values.
Zcad::ErrorStatus ZcDb2dVertex::dxfOutFields(ZcDbDxfFiler* f) const {
  ZcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDbVertex");
  f->writeString(100, L"AcDb2dVertex");
  f->writePoint3d(10, m_position);
  if (m_startWidth != 0.0) f->writeDouble(40, m_startWidth);
  if (m_endWidth != 0.0) f->writeDouble(41, m_endWidth);
  if (m_bulge != 0.0) f->writeDouble(42, m_bulge);
  f->writeInt16(70, 0);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb2dVertex::dxfInFields(ZcDbDxfFiler* f) {
  ZcDbEntity::dxfInFields(f);
  f->atSubclassData("AcDbVertex");
  f->atSubclassData("AcDb2dVertex");
  ZcDbDxfItem it;
  while (f->next(it)) {
    switch (it.code) {
      case 10: m_position = f->asPoint3d<ZcGePoint3d>(it); break;
      case 40: m_startWidth = f->asDouble(it); break;
      case 41: m_endWidth = f->asDouble(it); break;
      case 42: m_bulge = f->asDouble(it); break;
      default: break;
    }
  }
  return f->status();
}

// ---- polyline

ZcDb2dPolyline::Pending::Pending(const Pending& other) { *this = other; }
// The unique_ptr items cannot be copied, so each vertex is duplicated and the two lists never
// share one. The self-assignment test matters because clear() would otherwise destroy the vertices
// about to be read.
ZcDb2dPolyline::Pending& ZcDb2dPolyline::Pending::operator=(const Pending& other) {
  if (this == &other) return *this;
  items.clear();
  for (const auto& v : other.items) items.emplace_back(static_cast<ZcDb2dVertex*>(v->copyState()));
  return *this;
}
ZcDb2dPolyline::Pending::~Pending() = default;

ZcDb2dPolyline::ZcDb2dPolyline(ZcDb::Poly2dType type, const ZcGePoint3dArray& vertices, double elevation,
                               bool closed)
    : m_type(type), m_elevation(elevation), m_closed(closed) {
  // The z of each point is dropped: (1, 2, 9) with elevation 5 becomes a vertex at (1, 2, 5).
  for (const ZcGePoint3d& p : vertices)
    m_pending.items.emplace_back(new ZcDb2dVertex({p.x, p.y, elevation}));
}

// Goes through a whole curve record rather than setting the field alone, because setCurveData()
// also rewrites the z of each live vertex.
Zcad::ErrorStatus ZcDb2dPolyline::setElevation(double e) {
  ZcGeCurveData d = curveData();
  std::get<ZcGePolylineData>(d).elevation = e;
  return setCurveData(d);
}

Zcad::ErrorStatus ZcDb2dPolyline::makeClosed() {
  assertWriteEnabled();
  m_closed = true;
  invalidateCurve();
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb2dPolyline::makeOpen() {
  assertWriteEnabled();
  m_closed = false;
  invalidateCurve();
  return Zcad::eOk;
}

// On success the polyline takes the vertex over. Outside a database the id stays null even though
// the result is eOk, so callers must test the id and not only the status.
Zcad::ErrorStatus ZcDb2dPolyline::appendVertex(ZcDbObjectId& id, ZcDb2dVertex* vertex) {
  id = ZcDbObjectId();
  if (!vertex) return Zcad::eNullObjectPointer;
  if (vertex->isDatabaseResident()) return Zcad::eAlreadyInDb;
  assertWriteEnabled();
  invalidateCurve();
  if (!isDatabaseResident()) {
    m_pending.items.emplace_back(vertex);
    return Zcad::eOk;
  }
  Zcad::ErrorStatus es = database()->addZcDbObject(id, vertex);
  if (es != Zcad::eOk) return es;
  // The owner can be set only after the vertex has been added, and the id joins the ordered list
  // only once adding has succeeded.
  vertex->setOwnerId(objectId());
  m_vertices.append(id);
  return Zcad::eOk;
}

// Resident vertices come first, then pending ones; erased ones are skipped, so numVerts() can be
// smaller than the length of vertexIds(). The pointers are borrowed and must not be deleted.
std::vector<const ZcDb2dVertex*> ZcDb2dPolyline::vertexObjects() const {
  std::vector<const ZcDb2dVertex*> out;
  for (const ZcDbObjectId& id : m_vertices)
    if (id.isValid() && !id.isErased())
      if (auto* v = ZcDb2dVertex::cast(ZcDbDatabase::objectOf(id))) out.push_back(v);
  for (const auto& v : m_pending.items) out.push_back(v.get());
  return out;
}

int ZcDb2dPolyline::numVerts() const { return static_cast<int>(vertexObjects().size()); }

ZcGeCurveData ZcDb2dPolyline::curveData() const {
  ZcGePolylineData d;
  d.closed = m_closed;
  d.elevation = m_elevation;
  d.normal = m_normal;
  for (const ZcDb2dVertex* v : vertexObjects()) {
    ZcGePolylineVertex pv;
    // Only x and y come from the vertex; the height of the whole record is m_elevation.
    pv.point = {v->position().x, v->position().y};
    pv.bulge = v->bulge();
    pv.startWidth = v->startWidth();
    pv.endWidth = v->endWidth();
    d.vertices.push_back(pv);
  }
  return d;
}

// Live vertices are reused in order and keep their ids. With five vertices and a record of three,
// the first three are overwritten and the last two erased; with three and a record of five, i ends
// at 3 and the loop below appends records 3 and 4.
Zcad::ErrorStatus ZcDb2dPolyline::setCurveData(const ZcGeCurveData& data) {
  const auto* d = std::get_if<ZcGePolylineData>(&data);
  if (!d) return Zcad::eWrongObjectType;
  assertWriteEnabled();
  m_closed = d->closed;
  m_elevation = d->elevation;
  m_normal = d->normal;
  invalidateCurve();
  size_t i = 0;
  forEachSubentity([&](ZcDbEntity* e) {
    auto* v = ZcDb2dVertex::cast(e);
    // Returning before ++i keeps an already erased vertex from using up a record.
    if (!v || v->isErased()) return;
    if (i < d->vertices.size()) v->setFromRecord(d->vertices[i], d->elevation);
    else v->setErasedFlag(true);  // fewer vertices now: the rest go
    ++i;
  });
  for (; i < d->vertices.size(); ++i) {
    auto* v = new ZcDb2dVertex;
    v->setFromRecord(d->vertices[i], d->elevation);
    ZcDbObjectId id;
    appendVertex(id, v);
    // A non-null id means the vertex became resident and was left open by appendVertex(); a
    // pending one has nothing to close.
    if (!id.isNull()) v->close();
  }
  return Zcad::eOk;
}

void ZcDb2dPolyline::forEachSubentity(const std::function<void(ZcDbEntity*)>& fn) {
  for (auto& v : m_pending.items) fn(v.get());
  for (const ZcDbObjectId& id : m_vertices) {
    if (!id.isValid()) continue;
    auto* v = static_cast<ZcDbEntity*>(ZcDbDatabase::objectOf(id));
    // Recorded before fn runs, so that undo has the state from before the change.
    database()->undoJournal().recordChange(id.stub());
    // Only a vertex opened here is closed here; one the caller already had open for write stays
    // open.
    bool wasOpen = v->isWriteEnabled();
    if (!wasOpen) v->setOpenForWriteByDatabase();
    fn(v);
    if (!wasOpen) v->close();
  }
}

ZcRxObject* ZcDb2dPolyline::clone() const {
  auto* copy = static_cast<ZcDb2dPolyline*>(ZcDbEntity::clone());
  // The copied ids would still name the source's vertices, so they are dropped and live vertices
  // are cloned into the pending list, ready for subAddedToDatabase().
  copy->m_vertices.removeAll();
  for (const ZcDbObjectId& id : m_vertices)
    if (id.isValid() && !id.isErased())
      copy->m_pending.items.emplace_back(static_cast<ZcDb2dVertex*>(ZcDbDatabase::objectOf(id)->clone()));
  return copy;
}

void ZcDb2dPolyline::subAddedToDatabase() {
  for (auto& v : m_pending.items) {
    ZcDbObjectId id;
    // Ownership passes to the database here; the emptied pointers left in the list are cleared
    // after the loop.
    ZcDb2dVertex* vertex = v.release();
    database()->addZcDbObject(id, vertex);
    vertex->setOwnerId(objectId());
    vertex->close();
    m_vertices.append(id);
  }
  m_pending.items.clear();
}

Zcad::ErrorStatus ZcDb2dPolyline::explode(ZcDbVoidPtrArray& entities) const {
  // A temporary light polyline with the same curve and properties does the splitting, so both
  // kinds explode alike.
  ZcDbPolyline light;
  light.setCurveData(curveData());
  light.setPropertiesFrom(this);
  return light.explode(entities);
}

void ZcDb2dPolyline::subEntityIds(std::vector<ZcDbObjectId>& ids) const {
  for (const ZcDbObjectId& id : m_vertices)
    if (id.isValid() && !id.isErased()) ids.push_back(id);
}

bool ZcDb2dPolyline::appendSubEntityFromFile(const ZcDbObjectId& id) {
  // The class must match exactly; another kind of object is refused and the list stays unchanged.
  if (id.objectClass() != ZcDb2dVertex::desc()) return false;
  m_vertices.append(id);
  invalidateCurve();
  return true;
}

void ZcDb2dPolyline::getOwnedIds(std::vector<ZcDbObjectId>& ids) const {
  ZcDbEntity::getOwnedIds(ids);
  // Erased vertices are included here, unlike in subEntityIds().
  for (const ZcDbObjectId& id : m_vertices) ids.push_back(id);
}

void ZcDb2dPolyline::translateIds(const ZcDbIdTranslator& xlate) {
  ZcDbEntity::translateIds(xlate);
  ZcDbObjectIdArray kept;
  for (const ZcDbObjectId& id : m_vertices) {
    ZcDbObjectId t = xlate(id);
    // A vertex without a counterpart is dropped and the others keep their order.
    if (!t.isNull()) kept.append(t);
  }
  m_vertices = kept;
  invalidateCurve();
}

Zcad::ErrorStatus ZcDb2dPolyline::dxfOutFields(ZcDbDxfFiler* f) const {
  ZcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDb2dPolyline");
  f->writeInt16(66, 1);
  f->writePoint(10, 0, 0, m_elevation);
  f->writeInt16(70, m_closed ? 1 : 0);
  // The type is stored as 5 quadratic, 6 cubic or 8 fitted curve; a simple polyline writes
  // nothing, and dxfInFields() maps the same numbers back.
  if (m_type != ZcDb::k2dSimplePoly) f->writeInt16(75, m_type == ZcDb::k2dQuadSplinePoly ? 5 : m_type == ZcDb::k2dCubicSplinePoly ? 6 : 8);
  if (m_normal != ZcGeVector3d(0, 0, 1)) f->writePoint3d(210, m_normal);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDb2dPolyline::dxfInFields(ZcDbDxfFiler* f) {
  ZcDbEntity::dxfInFields(f);
  f->atSubclassData("AcDb2dPolyline");
  ZcDbDxfItem it;
  while (f->next(it)) {
    switch (it.code) {
      case 10: {
        double x, y;
        // Only z is of use: x and y are read to consume the point and then discarded.
        f->readPoint(it, x, y, m_elevation);
        break;
      }
      // Only the lowest bit means closed, so 129 reads as closed and 128 as open.
      case 70: m_closed = (f->asInt16(it) & 1) != 0; break;
      case 75: {
        int t = f->asInt16(it);
        m_type = t == 5 ? ZcDb::k2dQuadSplinePoly : t == 6 ? ZcDb::k2dCubicSplinePoly
                 : t == 8 ? ZcDb::k2dFitCurvePoly : ZcDb::k2dSimplePoly;
        break;
      }
      case 210: m_normal = f->asPoint3d<ZcGeVector3d>(it); break;
      default: break;
    }
  }
  invalidateCurve();
  return f->status();
}
