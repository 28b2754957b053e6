// CurveFunctions.cpp: MakeEndAt and FootOnCurve over UI_Curve and UI_Spline.
#include "toolkit/CurveFunctions.h"

#include "host/db/ZcDbSpline.h"
#include "toolkit/PointFunctions.h"
#include "toolkit/Printer.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/UI_Curve.h"
#include "toolkit/UI_Spline.h"

namespace {

int endAt(ZcDbObjectId& id, UI_Curve& curve, const ZcGePoint3d& point) {
  if (curve.LiesAlong(point)) {
    int rc = curve.SplitKeepLonger(point);
    if (rc == 0 && curve.GetId() != id) {
      UI_Curve(id).Erase();
      id = curve.GetId();
    }
    return rc;
  }
  if (ZcDbSpline::cast(curve.curve)) return UI_Spline(id).MoveEndTo(point);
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
