// UI_Curve.h: one host curve behind the open-use-close rule — lengths, distances and points along it,
// tangents and normals, and the edits pattern construction needs (offset to a side, split, extend).
#pragma once

#include "host/db/ZcDbCurve.h"
#include "host/win/CString.h"

class UI_Curve {
 public:
  UI_Curve() = default;
  explicit UI_Curve(const ZcDbObjectId& id) { Open(id); }

  // Holds the entity when it is a curve, otherwise nothing.
  void Open(const ZcDbObjectId& id);
  // Asks for an entity until a curve is picked (true); Escape or an entity that cannot be opened: false.
  bool Pick(const CString& prompt);
  ZcDbObjectId GetId() const { return curve ? curve->objectId() : ZcDbObjectId::kNull; }
  bool isEmpty() const { return curve == nullptr; }

  // Circles and whole ellipses by formula, other periodic curves -1, others the distance at the end.
  double Length();
  int ClosestPoint(const ZcGePoint3d& point, ZcGePoint3d& closest);
  double DistanceTo(const ZcGePoint3d& point);  // -1 when empty or on failure
  double DistAlong(const ZcGePoint3d& point);   // from the start to the closest point; -1 on failure
  // Distances within 1 of the end are taken as 0.01 before the end.
  int PointAtDist(double dist, ZcGePoint3d& point);
  int TangentAt(const ZcGePoint3d& point, ZcGeVector3d& tangent);
  int NormalAt(const ZcGePoint3d& point, ZcGePoint3d& closest, ZcGeVector3d& normal);
  // Whether the point projects into the curve's span (or lies on it).
  bool LiesAlong(const ZcGePoint3d& point);
  // A positive distance on the side of sidePoint, a negative one on the other; the offsets join model space.
  int Offset(double distance, const ZcGePoint3d& sidePoint, ZcDbObjectIdArray& ids);
  // The pieces join model space (and the source's group); the source stays. Nothing happens at an end.
  int SplitAt(const ZcGePoint3d& point, ZcDbObjectIdArray& ids);
  // Splits and erases the shorter of the first two pieces; the wrapper then holds the longer.
  int SplitKeepLonger(const ZcGePoint3d& point);
  // Extends the end when the point is at the end along the curve, otherwise the start.
  int ExtendToPoint(const ZcGePoint3d& point);
  ZcGePoint3d NearerEnd(const ZcGePoint3d& point);
  int Erase();
  int Highlight(bool on);
  int Hide();

  bool touched = false;  // set whenever an operation reopens the curve
  int status = 0;        // the last host status of an operation
  ZcDbCurve* curve = nullptr;  // kept closed between operations

 private:
  int reopen(ZcDb::OpenMode mode);
  void closeCurve();
  int offsetTry(double signedDistance, double distance, const ZcGePoint3d& sidePoint, ZcDbObjectIdArray& ids);
};
