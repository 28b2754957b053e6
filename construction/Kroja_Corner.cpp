// Kroja_Corner.cpp: the join base's checks and the corner point of two curves.
#include "construction/Kroja_Corner.h"

#include <limits>

#include "construction/Kroja_Form.h"
#include "construction/PieceCurves.h"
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

// The grade points of the members nearest to the curve's start and end; false when it cannot be opened.
bool EndNumbers(const ZcDbObjectIdArray& members, const ZcDbObjectId& id, int ends[2]) {
  ZcDbObjectPointer<ZcDbCurve> curve(id, ZcDb::kForRead);
  if (curve.openStatus() != Zcad::eOk) return false;
  ZcGePoint3d start, end;
  curve->getStartPoint(start), curve->getEndPoint(end);
  curve.close();
  ends[0] = NearestGradePoint(members, start), ends[1] = NearestGradePoint(members, end);
  return ends[0] > 0 && ends[1] > 0;
}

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

int Kroja_Corner::CornerNumbers(CornerGradePoints& numbers) const {
  Kroja_Form form;
  if (form.FromEntity(first) != 0 || form.pieceName.IsEmpty()) return kNoCorner;
  const ZcDbObjectIdArray members = PieceMembers(form.pieceName, form.sizeName);
  int a[2], b[2];
  if (!EndNumbers(members, first, a) || !EndNumbers(members, second, b)) return kNoCorner;
  const int shared = a[0] == b[0] || a[0] == b[1] ? 0 : a[1] == b[0] || a[1] == b[1] ? 1 : -1;
  if (shared < 0 || a[0] == a[1]) return kNoCorner;
  numbers.corner = a[shared];
  numbers.firstEnd = a[1 - shared];
  numbers.secondEnd = b[0] == numbers.corner ? b[1] : b[0];
  numbers.outlineEnd = 0;
  int o[2];
  if (outline.isValid() && EndNumbers(members, outline, o)) numbers.outlineEnd = o[0] == numbers.corner ? o[1] : o[0];
  return 0;
}

int Kroja_Corner::Connect(const ZcGePoint3d& p, const ZcGePoint3d& q) {
  const CString layer = UI_Entity(first).getLayer();
  ZcDbObjectId line;
  const ZcGePoint3d from = UI_Curve(first).NearerEnd(p), to = UI_Curve(second).NearerEnd(q);
  if (const int rc = ZWDrawer::Add(new ZcDbLine(from, to), line); rc != 0) return rc;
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
