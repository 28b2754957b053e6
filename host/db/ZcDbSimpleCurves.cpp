// ZcDbSimpleCurves.cpp: lines, circles, arcs and ellipses — their records, setters and file fields.
#include <cmath>
#include <numbers>

#include "host/db/ZcDbArc.h"
#include "host/db/ZcDbCircle.h"
#include "host/db/ZcDbEllipse.h"
#include "host/db/ZcDbLine.h"
#include "host/db/dxf/ZcDbDxfFiler.h"

ZCRX_DEFINE_MEMBERS(ZcDbLine, ZcDbCurve, L"LINE")
ZCRX_DEFINE_MEMBERS(ZcDbCircle, ZcDbCurve, L"CIRCLE")
ZCRX_DEFINE_MEMBERS(ZcDbArc, ZcDbCurve, L"ARC")
ZCRX_DEFINE_MEMBERS(ZcDbEllipse, ZcDbCurve, L"ELLIPSE")

namespace {
constexpr double kDeg = 180.0 / std::numbers::pi;

// Sets a curve record of kind T from a variant; eWrongObjectType for another kind.
template <class T, class Owner>
Zcad::ErrorStatus assignData(Owner* owner, T& member, const ZcGeCurveData& data) {
  const T* d = std::get_if<T>(&data);
  if (!d) return Zcad::eWrongObjectType;
  owner->assertWriteEnabled();
  member = *d;
  return Zcad::eOk;
}
}  // namespace

// ---- line
Zcad::ErrorStatus ZcDbLine::setStartPoint(const ZcGePoint3d& p) {
  assertWriteEnabled();
  m_data.start = p;
  invalidateCurve();
  return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbLine::setEndPoint(const ZcGePoint3d& p) {
  assertWriteEnabled();
  m_data.end = p;
  invalidateCurve();
  return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbLine::setCurveData(const ZcGeCurveData& data) {
  invalidateCurve();
  return assignData(this, m_data, data);
}
Zcad::ErrorStatus ZcDbLine::dxfOutFields(ZcDbDxfFiler* f) const {
  ZcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDbLine");
  if (m_thickness != 0.0) f->writeDouble(39, m_thickness);
  f->writePoint3d(10, m_data.start);
  f->writePoint3d(11, m_data.end);
  if (m_normal != ZcGeVector3d(0, 0, 1)) f->writePoint3d(210, m_normal);
  return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbLine::dxfInFields(ZcDbDxfFiler* f) {
  ZcDbEntity::dxfInFields(f);
  f->atSubclassData("AcDbLine");
  ZcDbDxfItem it;
  while (f->next(it)) {
    switch (it.code) {
      case 39: m_thickness = f->asDouble(it); break;
      case 10: m_data.start = f->asPoint3d<ZcGePoint3d>(it); break;
      case 11: m_data.end = f->asPoint3d<ZcGePoint3d>(it); break;
      case 210: m_normal = f->asPoint3d<ZcGeVector3d>(it); break;
      default: break;
    }
  }
  invalidateCurve();
  return f->status();
}

// ---- circle
Zcad::ErrorStatus ZcDbCircle::setCenter(const ZcGePoint3d& p) {
  assertWriteEnabled();
  m_data.center = p;
  invalidateCurve();
  return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbCircle::setRadius(double r) {
  if (!(r > 0)) return Zcad::eInvalidInput;
  assertWriteEnabled();
  m_data.radius = r;
  invalidateCurve();
  return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbCircle::setCurveData(const ZcGeCurveData& data) {
  invalidateCurve();
  return assignData(this, m_data, data);
}
Zcad::ErrorStatus ZcDbCircle::dxfOutFields(ZcDbDxfFiler* f) const {
  ZcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDbCircle");
  if (m_thickness != 0.0) f->writeDouble(39, m_thickness);
  f->writePoint3d(10, m_data.center);
  f->writeDouble(40, m_data.radius);
  if (m_data.normal != ZcGeVector3d(0, 0, 1)) f->writePoint3d(210, m_data.normal);
  return Zcad::eOk;
}
// Reads the circle part shared by circles and arcs.
static void readCircleItems(ZcDbDxfFiler* f, ZcGePoint3d& c, double& r, ZcGeVector3d& n, double& thick,
                            bool stopAtSubclass) {
  ZcDbDxfItem it;
  while (stopAtSubclass ? f->nextInSubclass(it) : f->next(it)) {
    switch (it.code) {
      case 39: thick = f->asDouble(it); break;
      case 10: c = f->asPoint3d<ZcGePoint3d>(it); break;
      case 40: r = f->asDouble(it); break;
      case 210: n = f->asPoint3d<ZcGeVector3d>(it); break;
      default: break;
    }
  }
}
Zcad::ErrorStatus ZcDbCircle::dxfInFields(ZcDbDxfFiler* f) {
  ZcDbEntity::dxfInFields(f);
  f->atSubclassData("AcDbCircle");
  readCircleItems(f, m_data.center, m_data.radius, m_data.normal, m_thickness, /*stopAtSubclass=*/false);
  invalidateCurve();
  return f->status();
}

// ---- arc
Zcad::ErrorStatus ZcDbArc::setCenter(const ZcGePoint3d& p) {
  assertWriteEnabled();
  m_data.center = p;
  invalidateCurve();
  return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbArc::setRadius(double r) {
  if (!(r > 0)) return Zcad::eInvalidInput;
  assertWriteEnabled();
  m_data.radius = r;
  invalidateCurve();
  return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbArc::setStartAngle(double a) {
  assertWriteEnabled();
  m_data.startAngle = a;
  invalidateCurve();
  return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbArc::setEndAngle(double a) {
  assertWriteEnabled();
  m_data.endAngle = a;
  invalidateCurve();
  return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbArc::setCurveData(const ZcGeCurveData& data) {
  invalidateCurve();
  return assignData(this, m_data, data);
}
Zcad::ErrorStatus ZcDbArc::dxfOutFields(ZcDbDxfFiler* f) const {
  ZcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDbCircle");
  if (m_thickness != 0.0) f->writeDouble(39, m_thickness);
  f->writePoint3d(10, m_data.center);
  f->writeDouble(40, m_data.radius);
  if (m_data.normal != ZcGeVector3d(0, 0, 1)) f->writePoint3d(210, m_data.normal);
  f->writeString(100, L"AcDbArc");
  f->writeDouble(50, m_data.startAngle * kDeg);
  f->writeDouble(51, m_data.endAngle * kDeg);
  return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbArc::dxfInFields(ZcDbDxfFiler* f) {
  ZcDbEntity::dxfInFields(f);
  f->atSubclassData("AcDbCircle");
  readCircleItems(f, m_data.center, m_data.radius, m_data.normal, m_thickness, /*stopAtSubclass=*/true);
  f->atSubclassData("AcDbArc");
  ZcDbDxfItem it;
  while (f->next(it)) {
    if (it.code == 50) m_data.startAngle = f->asDouble(it) / kDeg;
    else if (it.code == 51) m_data.endAngle = f->asDouble(it) / kDeg;
  }
  invalidateCurve();
  return f->status();
}

// ---- ellipse
Zcad::ErrorStatus ZcDbEllipse::set(const ZcGePoint3d& center, const ZcGeVector3d& normal,
                                   const ZcGeVector3d& majorAxis, double ratio, double startParam, double endParam) {
  if (!(ratio > 0 && ratio <= 1) || majorAxis.isZeroLength()) return Zcad::eInvalidInput;
  assertWriteEnabled();
  m_data = {center, majorAxis, ratio, startParam, endParam, normal};
  invalidateCurve();
  return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbEllipse::setCurveData(const ZcGeCurveData& data) {
  invalidateCurve();
  return assignData(this, m_data, data);
}
Zcad::ErrorStatus ZcDbEllipse::dxfOutFields(ZcDbDxfFiler* f) const {
  ZcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDbEllipse");
  f->writePoint3d(10, m_data.center);
  f->writePoint3d(11, m_data.majorAxis);
  f->writePoint3d(210, m_data.normal);
  f->writeDouble(40, m_data.radiusRatio);
  f->writeDouble(41, m_data.startParam);
  f->writeDouble(42, m_data.endParam);
  return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbEllipse::dxfInFields(ZcDbDxfFiler* f) {
  ZcDbEntity::dxfInFields(f);
  f->atSubclassData("AcDbEllipse");
  ZcDbDxfItem it;
  while (f->next(it)) {
    switch (it.code) {
      case 10: m_data.center = f->asPoint3d<ZcGePoint3d>(it); break;
      case 11: m_data.majorAxis = f->asPoint3d<ZcGeVector3d>(it); break;
      case 210: m_data.normal = f->asPoint3d<ZcGeVector3d>(it); break;
      case 40: m_data.radiusRatio = f->asDouble(it); break;
      case 41: m_data.startParam = f->asDouble(it); break;
      case 42: m_data.endParam = f->asDouble(it); break;
      default: break;
    }
  }
  invalidateCurve();
  return f->status();
}
