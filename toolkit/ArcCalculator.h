// ArcCalculator.h: a circular arc in angle form (centre, normal, radius, start and end angles) and its
// middle angle and point; arcs about -Z are held mirrored.
#pragma once

#include "host/ge/ZcGePoint3d.h"
#include "host/ge/ZcGeVector3d.h"

class ArcCalculator {
 public:
  ArcCalculator() = default;
  // The arc from `start` through `onArc` to `end`, seen along `normal`.
  ArcCalculator(const ZcGePoint3d& start, const ZcGePoint3d& onArc, const ZcGePoint3d& end,
                const ZcGeVector3d& normal);
  virtual double MiddleAngle();
  virtual ~ArcCalculator() = default;

  void SetStartAngle(double x) { startAngle = mirrored(x); }
  void SetEndAngle(double x) { endAngle = mirrored(x); }
  ZcGePoint3d MiddlePoint();

  ZcGePoint3d centre = ZcGePoint3d::kOrigin;
  ZcGeVector3d normal = ZcGeVector3d::kZAxis;
  double radius = 0;
  double startAngle = 0;
  double endAngle = 0;

 protected:
  bool aboutPlusZ() const;
  // pi - x below pi, else 3 pi - x, for arcs not about +Z.
  double mirrored(double x) const;
};
