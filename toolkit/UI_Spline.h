// UI_Spline.h: one spline of the drawing — its control and fit points read and moved one at a time, a
// control point removed, and an end moved onto a point through the host's spline editing.
#pragma once

#include "host/db/ZcDbSpline.h"

class UI_Spline {
 public:
  // Keeps the id only when it names a spline.
  explicit UI_Spline(const ZcDbObjectId& id);
  virtual ~UI_Spline() = default;

  // 20 when the id names no spline, 374 when it cannot be opened.
  int GetControlPoints(ZcGePoint3dArray& points) const;
  int GetFitPoints(ZcGePoint3dArray& points) const;
  int SetControlPointAt(int index, const ZcGePoint3d& point);
  int SetFitPointAt(int index, const ZcGePoint3d& point);
  // Removes the control point nearest to the point and one knot with it.
  int RemoveControlPointNear(const ZcGePoint3d& point);
  // Moves the nearer end fit point onto the point (object snap off meanwhile); answers 0.
  int MoveEndTo(const ZcGePoint3d& point);

  ZcDbObjectId splineId;

 private:
  template <class F>
  int withSpline(ZcDb::OpenMode mode, F&& use) const;
};

// 130 for an empty list; otherwise 0 and the index of the nearest point (the first of equally near ones).
int NearestIndex(const ZcGePoint3dArray& points, const ZcGePoint3d& point, int& index);
