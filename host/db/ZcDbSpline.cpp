// ZcDbSpline.cpp: spline NURBS and fit data, point edits, file fields.
#include "host/db/ZcDbSpline.h"

#include "host/db/dxf/ZcDbDxfFiler.h"

ZCRX_DEFINE_MEMBERS(ZcDbSpline, ZcDbCurve, L"SPLINE")

ZcDbSpline::ZcDbSpline(const ZcGePoint3dArray& fitPoints, int degree, double fitTolerance) {
  m_data.degree = degree;
  m_data.fitPoints.assign(fitPoints.begin(), fitPoints.end());
  m_data.fitTolerance = fitTolerance;
  completeFromFit();
}

const ZcGeSplineData& ZcDbSpline::nurbs() const {
  if (m_nurbsPending) {
    m_nurbsPending = false;
    zcgeCompleteSpline(m_data);
  }
  return m_data;
}

Zcad::ErrorStatus ZcDbSpline::getRoughExtents(ZcDbExtents& extents) const {
  if (cachedExtents(extents)) return Zcad::eOk;
  const std::vector<ZcGePoint3d>& points = m_nurbsPending ? m_data.fitPoints : m_data.controlPoints;
  if (points.empty()) return getGeomExtents(extents);
  ZcDbExtents box;
  for (const ZcGePoint3d& p : points) box.addPoint(p);
  extents = box;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSpline::completeFromFit() {
  m_nurbsPending = m_readFitOnly = false;
  m_data.controlPoints.clear();
  m_data.knots.clear();
  m_data.weights.clear();
  m_data.rational = false;
  invalidateCurve();
  return zcgeCompleteSpline(m_data);
}

Zcad::ErrorStatus ZcDbSpline::getControlPointAt(int i, ZcGePoint3d& p) const {
  if (i < 0 || i >= numControlPoints()) return Zcad::eInvalidIndex;
  p = nurbs().controlPoints[size_t(i)];
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSpline::setControlPointAt(int i, const ZcGePoint3d& p) {
  if (i < 0 || i >= numControlPoints()) return Zcad::eInvalidIndex;
  assertWriteEnabled();
  m_data.controlPoints[size_t(i)] = p;
  m_data.fitPoints.clear();
  invalidateCurve();
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSpline::getFitPointAt(int i, ZcGePoint3d& p) const {
  if (i < 0 || i >= numFitPoints()) return Zcad::eInvalidIndex;
  p = m_data.fitPoints[size_t(i)];
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSpline::setFitPointAt(int i, const ZcGePoint3d& p) {
  if (i < 0 || i >= numFitPoints()) return Zcad::eInvalidIndex;
  assertWriteEnabled();
  m_data.fitPoints[size_t(i)] = p;
  return completeFromFit();
}

Zcad::ErrorStatus ZcDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                           ZcGePoint3dArray& cps, ZcArray<double>& knots, ZcArray<double>& weights,
                                           double& cpTol, double& knotTol) const {
  nurbs();
  degree = m_data.degree;
  rational = m_data.rational;
  closed = m_data.closed;
  periodic = m_data.periodic;
  cps.removeAll();
  knots.removeAll();
  weights.removeAll();
  for (const auto& p : m_data.controlPoints) cps.append(p);
  for (double k : m_data.knots) knots.append(k);
  for (double w : m_data.weights) weights.append(w);
  cpTol = 1e-10;
  knotTol = 1e-10;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSpline::setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                           const ZcGePoint3dArray& cps, const ZcArray<double>& knots,
                                           const ZcArray<double>& weights, double, double) {
  if (degree < 1 || cps.length() < degree + 1 || knots.length() != cps.length() + degree + 1 ||
      (rational && weights.length() != cps.length()))
    return Zcad::eInvalidInput;
  assertWriteEnabled();
  m_data.degree = degree;
  m_data.rational = rational;
  m_data.closed = closed;
  m_data.periodic = periodic;
  m_data.controlPoints.assign(cps.begin(), cps.end());
  m_data.knots.assign(knots.begin(), knots.end());
  m_data.weights = rational ? std::vector<double>(weights.begin(), weights.end()) : std::vector<double>();
  m_data.fitPoints.clear();
  m_nurbsPending = m_readFitOnly = false;
  invalidateCurve();
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSpline::getFitData(ZcGePoint3dArray& fit, int& degree, double& tol, bool& tangentsExist,
                                         ZcGeVector3d& st, ZcGeVector3d& et) const {
  if (!hasFitData()) return Zcad::eNotApplicable;
  fit.removeAll();
  for (const auto& p : m_data.fitPoints) fit.append(p);
  degree = m_data.degree;
  tol = m_data.fitTolerance;
  st = m_data.startTangent;
  et = m_data.endTangent;
  tangentsExist = !st.isZeroLength() || !et.isZeroLength();
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSpline::setFitData(const ZcGePoint3dArray& fit, int degree, double tol,
                                         const ZcGeVector3d& st, const ZcGeVector3d& et) {
  if (fit.length() < 2) return Zcad::eInvalidInput;
  assertWriteEnabled();
  m_data.fitPoints.assign(fit.begin(), fit.end());
  m_data.degree = degree;
  m_data.fitTolerance = tol;
  m_data.startTangent = st;
  m_data.endTangent = et;
  return completeFromFit();
}

Zcad::ErrorStatus ZcDbSpline::setCurveData(const ZcGeCurveData& data) {
  const auto* d = std::get_if<ZcGeSplineData>(&data);
  if (!d) return Zcad::eWrongObjectType;
  assertWriteEnabled();
  m_data = *d;
  m_nurbsPending = m_readFitOnly = false;
  invalidateCurve();
  if (m_data.controlPoints.empty() && !m_data.fitPoints.empty()) return zcgeCompleteSpline(m_data);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSpline::dxfOutFields(ZcDbDxfFiler* f) const {
  ZcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDbSpline");
  f->writePoint(210, 0, 0, 1);
  int flags = (m_data.closed ? 1 : 0) | (m_data.periodic ? 2 : 0) | (m_data.rational ? 4 : 0) | 8;
  f->writeInt16(70, flags);
  f->writeInt16(71, m_data.degree);
  // A spline read with fit points only goes back the same way: its interpolation is ours, not the file's.
  const bool fitOnly = m_readFitOnly && !m_data.fitPoints.empty();
  const std::vector<double> none;
  const std::vector<ZcGePoint3d> noPoints;
  const std::vector<double>& knots = fitOnly ? none : m_data.knots;
  const std::vector<double>& weights = fitOnly ? none : m_data.weights;
  const std::vector<ZcGePoint3d>& controls = fitOnly ? noPoints : m_data.controlPoints;
  f->writeInt16(72, static_cast<int>(knots.size()));
  f->writeInt16(73, static_cast<int>(controls.size()));
  f->writeInt16(74, static_cast<int>(m_data.fitPoints.size()));
  f->writeDouble(42, 1e-10);
  f->writeDouble(43, 1e-10);
  if (!m_data.fitPoints.empty()) f->writeDouble(44, m_data.fitTolerance);
  if (!m_data.startTangent.isZeroLength()) f->writePoint3d(12, m_data.startTangent);
  if (!m_data.endTangent.isZeroLength()) f->writePoint3d(13, m_data.endTangent);
  for (double k : knots) f->writeDouble(40, k);
  for (double w : weights) f->writeDouble(41, w);
  for (const auto& p : controls) f->writePoint3d(10, p);
  for (const auto& p : m_data.fitPoints) f->writePoint3d(11, p);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSpline::dxfInFields(ZcDbDxfFiler* f) {
  ZcDbEntity::dxfInFields(f);
  f->atSubclassData("AcDbSpline");
  m_data = ZcGeSplineData();
  ZcDbDxfItem it;
  while (f->next(it)) {
    switch (it.code) {
      case 70: {
        int flags = f->asInt16(it);
        m_data.closed = (flags & 1) != 0;
        m_data.periodic = (flags & 2) != 0;
        m_data.rational = (flags & 4) != 0;
        break;
      }
      case 71: m_data.degree = f->asInt16(it); break;
      case 44: m_data.fitTolerance = f->asDouble(it); break;
      case 12: m_data.startTangent = f->asPoint3d<ZcGeVector3d>(it); break;
      case 13: m_data.endTangent = f->asPoint3d<ZcGeVector3d>(it); break;
      case 40: m_data.knots.push_back(f->asDouble(it)); break;
      case 41: m_data.weights.push_back(f->asDouble(it)); break;
      case 10: m_data.controlPoints.push_back(f->asPoint3d<ZcGePoint3d>(it)); break;
      case 11: m_data.fitPoints.push_back(f->asPoint3d<ZcGePoint3d>(it)); break;
      default: break;
    }
  }
  if (!m_data.rational) m_data.weights.clear();
  m_nurbsPending = m_readFitOnly = m_data.controlPoints.empty() && !m_data.fitPoints.empty();
  invalidateCurve();
  return f->status();
}
