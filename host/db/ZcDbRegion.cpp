// ZcDbRegion.cpp: regions over the kernel's region, and the text notation their loops are filed in.
#include "host/db/ZcDbRegion.h"

#include <charconv>
#include <cstdio>
#include <sstream>
#include <string>

#include "host/db/ZcDbCurve.h"
#include "host/db/dxf/ZcDbDxfFiler.h"

ZCRX_DEFINE_MEMBERS(ZcDbRegion, ZcDbEntity, L"REGION")

Zcad::ErrorStatus ZcDbRegion::createFromCurves(const ZcDbVoidPtrArray& curves, ZcDbVoidPtrArray& regions) {
  std::vector<ZcGeCurveData> data;
  for (void* p : curves) {
    const ZcDbCurve* c = ZcDbCurve::cast(static_cast<ZcRxObject*>(p));
    if (!c) return Zcad::eNotThatKindOfClass;
    data.push_back(c->curveData());
  }
  if (data.empty()) return Zcad::eInvalidInput;
  std::vector<ZcGeRegion> made;
  Zcad::ErrorStatus es = ZcGeRegion::createFromCurves(data, made);
  if (es != Zcad::eOk) return es;
  for (ZcGeRegion& r : made) {
    auto* region = new ZcDbRegion;
    region->setLoops(r.data());
    regions.append(region);
  }
  return Zcad::eOk;
}

void ZcDbRegion::setLoops(ZcGeRegionData data) {
  m_loops = std::move(data);
  m_built = false;
  m_extentsKnown = false;
}

const ZcGeRegion& ZcDbRegion::geRegion() const {
  if (!m_built) {
    m_region = m_loops.loops.empty() ? ZcGeRegion() : ZcGeRegion(m_loops);
    m_built = true;
  }
  return m_region;
}

Zcad::ErrorStatus ZcDbRegion::setGeRegion(const ZcGeRegion& region) {
  assertWriteEnabled();
  setLoops(region.isNull() ? ZcGeRegionData() : region.data());
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbRegion::booleanOper(ZcGe::BoolOperType op, ZcDbRegion* other) {
  if (!other) return Zcad::eNullEntityPointer;
  assertWriteEnabled();
  ZcGeRegion result = geRegion();
  Zcad::ErrorStatus es = result.booleanOper(op, other->geRegion());
  if (es != Zcad::eOk) return es;
  setLoops(result.isNull() ? ZcGeRegionData() : result.data());
  other->assertWriteEnabled();
  other->setLoops(ZcGeRegionData());
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbRegion::getArea(double& area) const { return geRegion().getArea(area); }
Zcad::ErrorStatus ZcDbRegion::getPerimeter(double& p) const { return geRegion().getPerimeter(p); }

Zcad::ErrorStatus ZcDbRegion::getGeomExtents(ZcDbExtents& extents) const {
  if (!m_extentsKnown) {
    m_extents = ZcGeExtents3d();
    m_extentsStatus = geRegion().getGeomExtents(m_extents);
    m_extentsKnown = true;
  }
  if (m_extentsStatus == Zcad::eOk) extents = ZcDbExtents(m_extents);
  return m_extentsStatus;
}

Zcad::ErrorStatus ZcDbRegion::transformBy(const ZcGeMatrix3d& m) {
  assertWriteEnabled();
  ZcGeRegion moved = geRegion();
  Zcad::ErrorStatus es = moved.transformBy(m);
  if (es == Zcad::eOk) setLoops(moved.data());
  return es;
}

Zcad::ErrorStatus ZcDbRegion::explode(ZcDbVoidPtrArray& entities) const {
  std::vector<ZcGeCurveData> pieces;
  Zcad::ErrorStatus es = geRegion().explode(pieces);
  if (es != Zcad::eOk) return es;
  for (const ZcGeCurveData& d : pieces) {
    ZcDbCurve* c = zcdbCurveFromData(d);
    c->setPropertiesFrom(this);
    entities.append(c);
  }
  return Zcad::eOk;
}

// ---- the loop notation: words and numbers separated by blanks, numbers at round-trip precision.
namespace {

void put(std::string& out, double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.push_back(' ');
  out.append(buf, r.ptr);
}
void put(std::string& out, const ZcGePoint3d& p) {
  put(out, p.x);
  put(out, p.y);
  put(out, p.z);
}
void put(std::string& out, const ZcGeVector3d& v) {
  put(out, v.x);
  put(out, v.y);
  put(out, v.z);
}

std::string pieceLine(const ZcGeCurveData& data) {
  std::string s;
  struct Writer {
    std::string& s;
    void operator()(const ZcGeLineData& d) { s = "line"; put(s, d.start); put(s, d.end); }
    void operator()(const ZcGeCircleData& d) { s = "circle"; put(s, d.center); put(s, d.radius); put(s, d.normal); }
    void operator()(const ZcGeArcData& d) {
      s = "arc"; put(s, d.center); put(s, d.radius); put(s, d.startAngle); put(s, d.endAngle); put(s, d.normal);
    }
    void operator()(const ZcGeEllipseData& d) {
      s = "ellipse"; put(s, d.center); put(s, d.majorAxis); put(s, d.radiusRatio); put(s, d.startParam);
      put(s, d.endParam); put(s, d.normal);
    }
    void operator()(const ZcGePolylineData& d) {
      s = "pline"; put(s, d.closed ? 1.0 : 0.0); put(s, d.elevation); put(s, d.normal); put(s, double(d.vertices.size()));
      for (const auto& v : d.vertices) { put(s, v.point.x); put(s, v.point.y); put(s, v.bulge); }
    }
    void operator()(const ZcGeSplineData& d) {
      s = "spline"; put(s, double(d.degree)); put(s, d.rational ? 1.0 : 0.0); put(s, d.closed ? 1.0 : 0.0);
      put(s, d.periodic ? 1.0 : 0.0); put(s, double(d.controlPoints.size()));
      for (const auto& p : d.controlPoints) put(s, p);
      put(s, double(d.knots.size()));
      for (double k : d.knots) put(s, k);
      put(s, double(d.weights.size()));
      for (double w : d.weights) put(s, w);
    }
  };
  std::visit(Writer{s}, data);
  return s;
}

// Reads numbers one by one; any shortfall makes the whole piece unreadable.
class Numbers {
 public:
  explicit Numbers(std::string_view text) : m_text(text) {}
  bool ok() const { return m_ok; }
  double next() {
    while (!m_text.empty() && m_text.front() == ' ') m_text.remove_prefix(1);
    double v = 0;
    auto r = std::from_chars(m_text.data(), m_text.data() + m_text.size(), v);
    if (r.ec != std::errc()) {
      m_ok = false;
      return 0;
    }
    m_text.remove_prefix(size_t(r.ptr - m_text.data()));
    return v;
  }
  ZcGePoint3d point() { double x = next(), y = next(), z = next(); return {x, y, z}; }
  ZcGeVector3d vector() { double x = next(), y = next(), z = next(); return {x, y, z}; }
  // A count that the remaining text can hold (counts in files are not trusted).
  size_t count(size_t perItem) {
    double n = next();
    if (!(n >= 0) || n * double(perItem) > double(m_text.size())) {
      m_ok = false;
      return 0;
    }
    return size_t(n);
  }

 private:
  std::string_view m_text;
  bool m_ok = true;
};

bool parsePiece(std::string_view line, ZcGeCurveData& out) {
  size_t sp = line.find(' ');
  std::string_view kind = line.substr(0, sp);
  Numbers n(sp == std::string_view::npos ? std::string_view() : line.substr(sp));
  if (kind == "line") {
    ZcGeLineData d; d.start = n.point(); d.end = n.point(); out = d;
  } else if (kind == "circle") {
    ZcGeCircleData d; d.center = n.point(); d.radius = n.next(); d.normal = n.vector(); out = d;
  } else if (kind == "arc") {
    ZcGeArcData d; d.center = n.point(); d.radius = n.next(); d.startAngle = n.next(); d.endAngle = n.next();
    d.normal = n.vector(); out = d;
  } else if (kind == "ellipse") {
    ZcGeEllipseData d; d.center = n.point(); d.majorAxis = n.vector(); d.radiusRatio = n.next();
    d.startParam = n.next(); d.endParam = n.next(); d.normal = n.vector(); out = d;
  } else if (kind == "pline") {
    ZcGePolylineData d; d.closed = n.next() != 0; d.elevation = n.next(); d.normal = n.vector();
    size_t count = n.count(6);
    for (size_t i = 0; i < count && n.ok(); ++i) {
      ZcGePolylineVertex v; v.point.x = n.next(); v.point.y = n.next(); v.bulge = n.next();
      d.vertices.push_back(v);
    }
    out = d;
  } else if (kind == "spline") {
    ZcGeSplineData d; d.degree = int(n.next()); d.rational = n.next() != 0; d.closed = n.next() != 0;
    d.periodic = n.next() != 0;
    size_t cps = n.count(6);
    for (size_t i = 0; i < cps && n.ok(); ++i) d.controlPoints.push_back(n.point());
    size_t knots = n.count(2);
    for (size_t i = 0; i < knots && n.ok(); ++i) d.knots.push_back(n.next());
    size_t weights = n.count(2);
    for (size_t i = 0; i < weights && n.ok(); ++i) d.weights.push_back(n.next());
    out = d;
  } else {
    return false;
  }
  return n.ok();
}

}  // namespace

Zcad::ErrorStatus ZcDbRegion::dxfOutFields(ZcDbDxfFiler* f) const {
  ZcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDbModelerGeometry");
  f->writeInt16(70, 1);
  const ZcGeRegionData& data = m_loops;
  for (const ZcGeRegionLoop& loop : data.loops) {
    f->writeUtf8(1, "loop " + std::string(loop.isHole ? "1 " : "0 ") + std::to_string(loop.curves.size()));
    for (const ZcGeCurveData& piece : loop.curves) {
      std::string line = pieceLine(piece);
      // Items hold at most 255 characters: longer lines continue in code 3 items.
      f->writeUtf8(1, line.substr(0, 250));
      for (size_t at = 250; at < line.size(); at += 250) f->writeUtf8(3, line.substr(at, 250));
    }
  }
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbRegion::dxfInFields(ZcDbDxfFiler* f) {
  ZcDbEntity::dxfInFields(f);
  f->atSubclassData("AcDbModelerGeometry");
  std::vector<std::string> lines;
  ZcDbDxfItem it;
  while (f->next(it)) {
    if (it.code == 1) lines.emplace_back(it.text);
    else if (it.code == 3 && !lines.empty()) lines.back() += it.text;
  }
  ZcGeRegionData data;
  for (const std::string& line : lines) {
    if (line.rfind("loop ", 0) == 0) {
      data.loops.emplace_back();
      data.loops.back().isHole = line.size() > 5 && line[5] == '1';
      continue;
    }
    ZcGeCurveData piece;
    // Lines of other modellers' notations are not understood: such a region reads as empty.
    if (data.loops.empty() || !parsePiece(line, piece)) {
      data.loops.clear();
      break;
    }
    data.loops.back().curves.push_back(piece);
  }
  setLoops(std::move(data));
  return f->status();
}
