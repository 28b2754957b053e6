// CurveFunctions.cpp: MakeEndAt and FootOnCurve over UI_Curve and UI_Spline.
#include "toolkit/CurveFunctions.h"

#include "host/db/ZcDbSpline.h"
#include "toolkit/PointFunctions.h"
#include "toolkit/Printer.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/UI_Curve.h"
#include "toolkit/UI_Spline.h"

namespace {

constexpr double kAtPoint = 1e-6;

// Moves the spline's nearer end onto the point: through its end fit point when it has fit points, else by
// moving the last two control points at that end by the same step, which keeps the end's tangent when the
// point lies on it (the corner point of an extended end does).
int ExtendSpline(const ZcDbObjectId& id, UI_Curve& curve, const ZcGePoint3d& point) {
  UI_Spline spline(id);
  ZcGePoint3dArray fit;
  if (spline.GetFitPoints(fit) == 0 && fit.length() >= 2) return spline.MoveEndTo(point);
  const ZcGePoint3d end = curve.NearerEnd(point);
  ZcGePoint3d start;
  {
    ZcDbObjectPointer<ZcDbSpline> open(id, ZcDb::kForRead);
    if (open.openStatus() != Zcad::eOk) return ToolkitStatus::kInvalidId;
    open->getStartPoint(start);
  }
  ZcGePoint3dArray controls;
  if (const int rc = spline.GetControlPoints(controls); rc != 0) return rc;
  if (controls.length() < 2) return ToolkitStatus::kNothingHeld;
  const ZcGeVector3d step = point - end;
  const bool atStart = end.distanceTo(start) < kAtPoint;
  const int a = atStart ? 0 : controls.length() - 1, b = atStart ? 1 : controls.length() - 2;
  if (const int rc = spline.SetControlPointAt(a, controls[a] + step); rc != 0) return rc;
  return spline.SetControlPointAt(b, controls[b] + step);
}

int endAt(ZcDbObjectId& id, UI_Curve& curve, const ZcGePoint3d& point) {
  if (curve.LiesAlong(point)) {
    int rc = curve.SplitKeepLonger(point);
    if (rc == 0 && curve.GetId() != id) {
      UI_Curve(id).Erase();
      id = curve.GetId();
    }
    return rc;
  }
  if (ZcDbSpline::cast(curve.curve)) return ExtendSpline(id, curve, point);
  return curve.ExtendToPoint(point);
}

}  // namespace

int MakeEndAt(ZcDbObjectId& id, const ZcGePoint3d& point) {
  UI_Curve curve(id);
  if (curve.isEmpty()) return ToolkitStatus::kInvalidId;
  int rc = endAt(id, curve, point);
  if (rc != 0) PrintStatus(rc);
  return rc;
}

int FootOnCurve(const ZcGePoint3d& point, const ZcDbObjectId& id, ZcGePoint3d& foot) {
  UI_Curve curve(id);
  if (curve.isEmpty()) return ToolkitStatus::kInvalidId;
  ZcGePoint3d closest;
  int rc = curve.ClosestPoint(point, closest);
  if (rc != 0) return rc;
  if (curve.LiesAlong(point)) {
    foot = closest;
    return 0;
  }
  ZcGeVector3d tangent;
  if ((rc = curve.TangentAt(point, tangent)) != 0) return rc;
  foot = ProjectOntoLine(closest, closest + tangent, point);
  return 0;
}
