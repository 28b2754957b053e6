// ZcGeRegion.h: planar regions (faces with holes) over curve data, and boundary tracing around a point.
// Regions lie in the world XY plane; their loops come back as curve data for storing and exploding.
#pragma once

#include <memory>
#include <vector>

#include "host/ge/ZcGeCurveData.h"
#include "host/ge/ZcGeExtents3d.h"
#include "host/ge/ZcGeMatrix3d.h"
#include "host/ge/ZcGePoint3d.h"
#include "host/rx/ZcadErrorStatus.h"

// One closed loop of a region: its pieces in order, end to end.
struct ZcGeRegionLoop {
  std::vector<ZcGeCurveData> curves;
  bool isHole = false;
};

// What a region stores: the loops of all its faces (each outer loop followed by its holes).
struct ZcGeRegionData {
  std::vector<ZcGeRegionLoop> loops;
};

namespace ZcGe {
enum BoolOperType { kBoolUnite = 0, kBoolIntersect = 1, kBoolSubtract = 2 };
}  // namespace ZcGe

class ZcGeRegion {
 public:
  ZcGeRegion();  // empty
  // Rebuilds a region from stored or traced loops; holes are found again from the geometry, isHole is not
  // read (eInvalidInput in status() when the loops close no area).
  explicit ZcGeRegion(const ZcGeRegionData& data);
  ZcGeRegion(const ZcGeRegion& other);
  ZcGeRegion& operator=(const ZcGeRegion& other);
  ZcGeRegion(ZcGeRegion&&) noexcept;
  ZcGeRegion& operator=(ZcGeRegion&&) noexcept;
  ~ZcGeRegion();

  // One region per outer loop formed by the curves (crossing curves are cut where they cross); loops inside
  // an outer loop become its holes. Curves that close no loop, and records that make no curve, are left
  // out. eInvalidInput when no region is formed.
  static Zcad::ErrorStatus createFromCurves(const std::vector<ZcGeCurveData>& curves,
                                            std::vector<ZcGeRegion>& regions);

  Zcad::ErrorStatus status() const;
  bool isNull() const;  // no face at all (empty, or emptied by a boolean)
  ZcGeRegionData data() const;

  // this = this op other (a union of disjoint regions keeps both faces in one region).
  Zcad::ErrorStatus booleanOper(ZcGe::BoolOperType op, const ZcGeRegion& other);
  Zcad::ErrorStatus getArea(double& area) const;
  Zcad::ErrorStatus getPerimeter(double& perimeter) const;
  // Every boundary piece, outer loops and holes.
  Zcad::ErrorStatus explode(std::vector<ZcGeCurveData>& curves) const;
  Zcad::ErrorStatus getGeomExtents(ZcGeExtents3d& extents) const;
  Zcad::ErrorStatus transformBy(const ZcGeMatrix3d& m);
  // Strictly inside one of its faces (a point on the boundary is not).
  bool contains(const ZcGePoint3d& p) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// The boundary of the smallest area around seed formed by the curves (a drawing's boundary command): the
// outer loop first, then with detectIslands the loops of islands inside it (isHole). Dangling curves are
// ignored; curves are split where they cross. eNotApplicable ("no closed boundary") when the seed lies in no
// closed area. A gap tolerance above 0 closes gaps up to that size between curves (the loops then run
// through the points where the curves come within it). ZcGeRegion(ZcGeRegionData{loops}) makes the region.
Zcad::ErrorStatus zcgeTraceBoundary(const std::vector<ZcGeCurveData>& curves, const ZcGePoint3d& seed,
                                    bool detectIslands, std::vector<ZcGeRegionLoop>& loops,
                                    double gapTolerance = 0.0);
// The loop as a polyline record (lines and arcs only); eNotApplicable when it holds other kinds.
Zcad::ErrorStatus zcgeLoopToPolyline(const ZcGeRegionLoop& loop, ZcGePolylineData& polyline);
