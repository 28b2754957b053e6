// Kroja_Corner.cpp: the join base's checks and the corner point of two curves.
#include "construction/Kroja_Corner.h"

#include <limits>

#include "construction/Kroja_Form.h"
#include "host/db/ZcDbCurve.h"
#include "host/db/ZcDbLine.h"
#include "toolkit/ZWDrawer.h"
#include "toolkit/UI_Curve.h"
#include "toolkit/UI_Entity.h"

int Kroja_Corner::Validate() const {
  if (!outline.isValid() || !first.isValid() || !second.isValid()) return kInvalidCurves;
  if (outline == first || outline == second || first == second) return kSameCurves;
  return 0;
}

namespace {

constexpr double kTouching = 1e-6;

bool TouchingEnds(const ZcDbObjectId& x, const ZcDbObjectId& y, ZcGePoint3d& point) {
  ZcDbObjectPointer<ZcDbCurve> cx(x, ZcDb::kForRead), cy(y, ZcDb::kForRead);
  if (cx.openStatus() != Zcad::eOk || cy.openStatus() != Zcad::eOk) return false;
  ZcGePoint3d ends[4];
  cx->getStartPoint(ends[0]), cx->getEndPoint(ends[1]), cy->getStartPoint(ends[2]), cy->getEndPoint(ends[3]);
  for (int i = 0; i < 2; ++i)
    for (int j = 2; j < 4; ++j)
      if (ends[i].distanceTo(ends[j]) < kTouching) {
        point = ends[i];
        return true;
      }
  return false;
}

constexpr double kTangentReach = 1e4;

// The line along the curve's tangent at its end nearer to the point, reaching far beyond it both ways:
// stands in for a curve that the host does not extend (a spline).
bool TangentAtNearerEnd(const ZcDbObjectId& id, const ZcGePoint3d& toward, ZcDbLine& tangentLine) {
  UI_Curve curve(id);
  if (curve.isEmpty()) return false;
  const ZcGePoint3d end = curve.NearerEnd(toward);
  ZcGeVector3d tangent;
  if (curve.TangentAt(end, tangent) != 0 || tangent.length() == 0) return false;
  tangent.normalize();
  tangentLine.setStartPoint(end - tangent * kTangentReach);
  tangentLine.setEndPoint(end + tangent * kTangentReach);
  return true;
}

// Where each curve meets the other's end tangent, or the two end tangents meet.
void CrossingsOfEndTangents(const ZcDbObjectId& x, const ZcDbObjectId& y, ZcGePoint3dArray& crossings) {
  ZcDbObjectPointer<ZcDbCurve> cx(x, ZcDb::kForRead), cy(y, ZcDb::kForRead);
  if (cx.openStatus() != Zcad::eOk || cy.openStatus() != Zcad::eOk) return;
  ZcGePoint3d sx, sy;
  cx->getStartPoint(sx), cy->getStartPoint(sy);
  cx.close(), cy.close();
  ZcDbLine tx, ty;
  const bool haveX = TangentAtNearerEnd(x, UI_Curve(y).NearerEnd(sx), tx);
  const bool haveY = TangentAtNearerEnd(y, UI_Curve(x).NearerEnd(sy), ty);
  if (haveX && haveY) tx.intersectWith(&ty, ZcDb::kOnBothOperands, crossings);
  ZcDbObjectPointer<ZcDbCurve> ox(x, ZcDb::kForRead);
  if (haveY && ox.openStatus() == Zcad::eOk) ox->intersectWith(&ty, ZcDb::kExtendThis, crossings);
  ox.close();
  ZcDbObjectPointer<ZcDbCurve> oy(y, ZcDb::kForRead);
  if (haveX && oy.openStatus() == Zcad::eOk) oy->intersectWith(&tx, ZcDb::kExtendThis, crossings);
}

}  // namespace

int Kroja_Corner::Connect(const ZcGePoint3d& p, const ZcGePoint3d& q) {
  const CString layer = UI_Entity(first).getLayer();
  ZcDbObjectId line;
  if (const int rc = ZWDrawer::Add(new ZcDbLine(p, q), line); rc != 0) return rc;
  made.ids.append(line);
  Kroja_Form form;
  if (form.FromEntity(first) == 0) form.AddEntities(ZcDbObjectIdArray{line});
  return UI_Entity(line).setLayer(layer);
}

int CornerPoint(const ZcDbObjectId& x, const ZcDbObjectId& y, ZcGePoint3d& point) {
  // Curves whose ends touch meet there already: so do the cut lines of a straight seam split by a grade
  // point, which run on in one line and whose crossing, extended, is no single point.
  if (TouchingEnds(x, y, point)) return 0;
  ZcGePoint3dArray crossings;
  UI_Entity(x).intersectWith(y, ZcDb::kExtendBoth, crossings);
  // A spline is not extended by the host: its end tangent stands in for its extension.
  if (crossings.isEmpty()) CrossingsOfEndTangents(x, y, crossings);
  if (crossings.isEmpty()) return Kroja_Corner::kCurvesDoNotMeet;
  UI_Curve curveX(x), curveY(y);
  double best = std::numeric_limits<double>::max();
  for (const ZcGePoint3d& p : crossings) {
    const double sum = curveX.DistanceTo(p) + curveY.DistanceTo(p);
    if (sum < best) best = sum, point = p;
  }
  return 0;
}
