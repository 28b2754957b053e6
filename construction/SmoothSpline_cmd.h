// SmoothSpline_cmd.h: "Kroja:SmoothSpline" — the control point of a spline nearest to a picked place is
// removed, which smooths the curve there.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "host/ge/ZcGePoint3d.h"
#include "module/cmd.h"

class SmoothSpline_cmd : public cmd {
 public:
  // Statuses besides the host's.
  static constexpr int kInvalidId = 600;  // the id names no object
  static constexpr int kNotSpline = 374;  // the entity is not a spline

  SmoothSpline_cmd() : cmd(L"Kroja:SmoothSpline", L"Kroja:WygładźSplajn", 7) {}
  void Execute() override;
  // Removes the control point nearest to `point`, inside one undo step; 0 or the status.
  int Smooth();

  ZcDbObjectId spline;
  ZcGePoint3d point;
};
