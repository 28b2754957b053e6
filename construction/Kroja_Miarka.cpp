// Kroja_Miarka.cpp: the measuring tape's start, its end following the cursor or a typed length, the
// choice of the curve it follows, and its length and direction.
#include "construction/Kroja_Miarka.h"

#include <cmath>

#include "host/db/ZcDbCurve.h"
#include "host/ed/ZcEdOsnap.h"
#include "module/LoadText.h"
#include "toolkit/NumberText.h"
#include "toolkit/PointFunctions.h"
#include "toolkit/Printer.h"
#include "toolkit/SSGet.h"
#include "toolkit/UI_Curve.h"
#include "toolkit/ZWUserInput.h"

namespace {

ZcGePoint3d Snapped(const ZcGePoint3d& cursor) {
  ads_point in = {cursor.x, cursor.y, cursor.z}, out = {0, 0, 0};
  if (zcedOsnap(in, L"_nea", out) != RTNORM) return cursor;
  return ZcGePoint3d(out[0], out[1], out[2]);
}

// The perpendicular of the direction in the XY plane.
ZcGeVector3d Perpendicular(const ZcGeVector3d& v) { return ZcGeVector3d(-v.y, v.x, 0); }

// True for a closed curve, with its whole length.
bool ClosedLength(const ZcDbObjectId& id, double& length) {
  ZcDbCurve* curve = nullptr;
  if (zcdbOpenObject(curve, id, ZcDb::kForRead) != Zcad::eOk) return false;
  double end = 0;
  const bool closed = curve->isClosed() && curve->getEndParam(end) == Zcad::eOk &&
                      curve->getDistAtParam(end, length) == Zcad::eOk && length > 0;
  curve->close();
  return closed;
}

// The remainder of x after whole multiples of m, in [0, m).
double Wrap(double x, double m) {
  if (m <= 0) return x;
  const double r = std::fmod(x, m);
  return r < 0 ? r + m : r;
}

}  // namespace

int Kroja_Miarka::Start() {
  ZcGePoint3d point;
  if (GetPoint(nullptr, LoadText(40005), /*toWorld=*/true, point) != RTNORM) return TrackingStatus::kCancelled;
  startPoint = endPoint = lastCursor = point;
  return 0;
}

int Kroja_Miarka::PointerMoved() {
  endPoint = Snapped(lastCursor);
  ChooseBaseCurve();
  if (baseClosed) SignedTravel();
  NotifyUpdate();
  return 0;
}

int Kroja_Miarka::TextTyped() {
  double distance = 0;
  if (!ParseReal(keyboard, distance)) return 0;
  const bool forward = (baseClosed ? travel : SignedTravel()) >= 0;
  endPoint = PointAtDistance(distance);
  if (baseClosed) travel = forward ? distance : -distance;
  NotifyUpdate();
  return 0;
}

void Kroja_Miarka::SetBaseCurve(const ZcDbObjectId& curve) {
  baseCurve = curve;
  startDistance = DistAlongBase(startPoint);
  baseLength = 0;
  baseClosed = ClosedLength(curve, baseLength);
  travel = EndDistance() - startDistance;
  if (baseClosed) travel = Wrap(travel + baseLength / 2, baseLength) - baseLength / 2;
}

// Only curves can be followed: the nearest of the curves crossing the square wins over the current one.
// The current curve's distance is taken only when another curve is near, so a tape alone on its curve
// measures once per move.
void Kroja_Miarka::ChooseBaseCurve() {
  const ZcDbObjectIdArray near = SelectAroundAll(endPoint, kCurveSearchHalfSize);
  ZcDbObjectId best = baseCurve;
  double bestDistance = -1;
  bool measuredBest = best.isNull();
  for (const ZcDbObjectId& id : near) {
    if (id == best) continue;
    UI_Curve candidate(id);
    if (candidate.isEmpty()) continue;
    const double d = candidate.DistanceTo(endPoint);
    if (d < 0) continue;
    if (!measuredBest) bestDistance = UI_Curve(best).DistanceTo(endPoint), measuredBest = true;
    if (bestDistance < 0 || d < bestDistance) best = id, bestDistance = d;
  }
  if (best != baseCurve) SetBaseCurve(best);
}

double Kroja_Miarka::DistAlongBase(const ZcGePoint3d& point) { return UI_Curve(baseCurve).DistAlong(point); }

// The end moves only here and in TextTyped; the distance of the end is read again only after it moved.
double Kroja_Miarka::EndDistance() {
  if (endDistanceOf != endPoint || endDistanceCurve != baseCurve) {
    endDistance = DistAlongBase(endPoint);
    endDistanceOf = endPoint;
    endDistanceCurve = baseCurve;
  }
  return endDistance;
}

double Kroja_Miarka::SignedTravel() {
  if (baseCurve.isNull()) return 0;
  const double naive = EndDistance() - startDistance;
  if (!baseClosed || baseLength <= 0) return naive;
  // The step since the last move is the shorter way round; the cursor does not jump half a curve.
  const double step = Wrap(naive - travel + baseLength / 2, baseLength) - baseLength / 2;
  travel += step;
  return travel;
}

ZcGePoint3d Kroja_Miarka::PointAtDistance(double distance) {
  if (baseCurve.isNull()) {
    const double straight = startPoint.distanceTo(endPoint);
    return straight > 0 ? PointAlong(startPoint, endPoint, distance) : startPoint;
  }
  const double way = baseClosed ? travel : EndDistance() - startDistance;
  const double sign = way > 0 ? 1.0 : (way < 0 ? -1.0 : 0.0);
  double target = startDistance + sign * distance;
  if (baseClosed) target = Wrap(target, baseLength);
  ZcGePoint3d point = endPoint;
  UI_Curve(baseCurve).PointAtDist(target, point);
  return point;
}

ZcGeVector3d Kroja_Miarka::DirectionAtDistance(double distance) { return DirectionAtPoint(PointAtDistance(distance)); }

ZcGePoint3d Kroja_Miarka::CurrentPoint() {
  if (baseCurve.isNull()) return endPoint;
  ZcGePoint3d closest;
  if (UI_Curve(baseCurve).ClosestPoint(endPoint, closest) != 0) {
    PrintText(L"\n_BaseCurve is not initialized yet");
    return endPoint;
  }
  return closest;
}

ZcGeVector3d Kroja_Miarka::CurrentDirection() { return DirectionAtPoint(CurrentPoint()); }

double Kroja_Miarka::MeasuredLength() {
  if (baseCurve.isNull()) return startPoint.distanceTo(endPoint);
  if (baseClosed) return std::fabs(travel);
  return std::fabs(EndDistance() - startDistance);
}

ZcGeVector3d Kroja_Miarka::DirectionAtPoint(const ZcGePoint3d& point) {
  if (baseCurve.isNull()) return Perpendicular(endPoint - startPoint);
  UI_Curve base(baseCurve);
  ZcGePoint3d closest;
  ZcGeVector3d normal;
  if (base.NormalAt(point, closest, normal) != 0) return Perpendicular(endPoint - startPoint);
  if (normal.dotProduct(endPoint - closest) < 0) normal = -normal;
  return normal;
}
