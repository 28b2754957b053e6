// StretchByDataBase.h: stretching the entities of the drawing by their kind — line ends, arcs rebuilt on
// three points, polyline vertices, splines through a spline stretcher, and block references that follow.
#pragma once

#include <memory>

#include "grading/SplineStretcher.h"
#include "grading/Stretch.h"
#include "toolkit/ArcCalculator.h"

class ZcDb2dPolyline;
class ZcDbArc;
class ZcDbBlockReference;
class ZcDbEntity;
class ZcDbLine;
class ZcDbPolyline;

class StretchByDataBase : public Stretch {
 public:
  StretchByDataBase() = default;
  explicit StretchByDataBase(const ZcDbObjectIdArray& ids, std::unique_ptr<ArcCalculator> arcs = nullptr,
                             std::unique_ptr<SplineStretcher> splines = nullptr)
      : Stretch(ids), arcCalculator(std::move(arcs)), splineStretcher(std::move(splines)) {}
  // Opens the entity for write and stretches it by its kind: 0, the host's status, or 1 for a kind that
  // cannot be stretched (reported) and for a lightweight polyline with no end at the from-point.
  int stretch(const ZcDbObjectId& id) override;

  virtual int stretchSpline(const ZcDbObjectId& id);
  virtual int stretchArc(ZcDbArc* arc);
  virtual int stretchLine(ZcDbLine* line);
  virtual int stretch2dPolyline(ZcDb2dPolyline* polyline);
  virtual int stretchPolyline(ZcDbPolyline* polyline);
  virtual int stretchBlockReference(ZcDbBlockReference* reference);

  std::unique_ptr<ArcCalculator> arcCalculator;  // made on first use when none was given
  std::unique_ptr<SplineStretcher> splineStretcher;

 private:
  int stretchOpened(ZcDbEntity* entity);
  bool atFrom(const ZcGePoint3d& p) const { return p.distanceTo(fromPoint) <= kStretchEndTolerance; }
};

// The status of an entity that cannot be stretched.
constexpr int kCannotStretch = 1;
