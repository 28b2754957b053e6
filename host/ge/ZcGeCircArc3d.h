// ZcGeCircArc3d.h: a circular arc in space: center, radius, normal, reference vector, start and end angles.
// Angles are measured from the reference vector counterclockwise about the normal; end >= start.
#pragma once

#include "host/ge/ZcGePoint3d.h"
#include "host/ge/ZcGeVector3d.h"
#include "host/rx/ZcadErrorStatus.h"

class ZcGeCircArc3d {
 public:
  ZcGeCircArc3d() = default;
  // The arc through three points (see set).
  ZcGeCircArc3d(const ZcGePoint3d& start, const ZcGePoint3d& middle, const ZcGePoint3d& end);
  ZcGeCircArc3d(const ZcGePoint3d& center, const ZcGeVector3d& normal, double radius, double startAngle,
                double endAngle);

  // The arc that starts at start, passes through middle and ends at end. The normal follows the turn of the
  // points (counterclockwise seen from +Z gives +Z); the reference vector points from the center to start, so
  // the start angle is 0 and the end angle is the sweep. eDegenerateGeometry for collinear or equal points
  // (the arc is left unchanged).
  Zcad::ErrorStatus set(const ZcGePoint3d& start, const ZcGePoint3d& middle, const ZcGePoint3d& end);
  // An arc from angles about the normal's own reference axis (the arbitrary-axis rule of drawing files).
  void set(const ZcGePoint3d& center, const ZcGeVector3d& normal, double radius, double startAngle,
           double endAngle);

  ZcGePoint3d center() const { return center_; }
  ZcGeVector3d normal() const { return normal_; }
  ZcGeVector3d refVec() const { return refVec_; }
  double radius() const { return radius_; }
  double startAng() const { return startAngle_; }
  double endAng() const { return endAngle_; }
  ZcGePoint3d startPoint() const { return pointAt(startAngle_); }
  ZcGePoint3d endPoint() const { return pointAt(endAngle_); }
  ZcGePoint3d pointAt(double angle) const;
  bool isValid() const { return radius_ > 0.0; }

 private:
  ZcGePoint3d center_;
  ZcGeVector3d normal_{0, 0, 1};
  ZcGeVector3d refVec_{1, 0, 0};
  double radius_ = 0.0;
  double startAngle_ = 0.0;
  double endAngle_ = 0.0;
};

// The x axis of the coordinate system of a plane normal (the arbitrary-axis rule of drawing files).
ZcGeVector3d zcgeArbitraryXAxis(const ZcGeVector3d& normal);
