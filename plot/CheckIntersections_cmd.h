// CheckIntersections_cmd.h: "Kroja:Layout:CheckIntersections" — a point entity at every place where a
// layout piece meets another entity of the drawing (another piece, the border, the closing line, a label).
#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/db/ZcDbExtents.h"
#include "host/ge/ZcGePoint3d.h"
#include "module/cmd.h"
#include "toolkit/IntersectionsDefault.h"

// The intersection search of the layout: the other entities of a piece are those crossing its extents,
// found through the host's crossing selection (nothing farther away can meet it). A layout piece meets
// others with the parts of its block as placed, less its region: the region's edges are curves of the
// block already, and a region moved into place is rebuilt at great cost for every comparison.
class LayoutIntersections : public IntersectionsDefault {
 public:
  struct Part {
    std::unique_ptr<ZcDbEntity> entity;
    ZcDbExtents box;  // grown a little: two parts whose boxes do not meet cannot meet
  };
  using Parts = std::vector<Part>;

  bool Check(const ZcDbObjectId& id) override;

 private:
  // The placed parts of a layout piece (made once per piece); null for any other entity.
  const Parts* PartsOf(const ZcDbObjectId& id);
  void Intersect(const Parts& piece, const ZcDbObjectId& other);

  std::unordered_map<ZcDbObjectId, Parts> parts_;
  std::unordered_set<ZcDbObjectId> pieces_;  // the ids to check, looked up
};

class CheckIntersections_cmd : public cmd {
 public:
  // Points closer than this to a point kept before are the same crossing found again.
  static constexpr double kSamePoint = 0.000000001;

  CheckIntersections_cmd() : cmd(L"Kroja:Layout:CheckIntersections", L"Kroja:Układ:SprawdźNałożenia", 1) {}
  void Execute() override;

  // The points in order with every point closer than kSamePoint to an earlier kept one left out.
  static ZcGePoint3dArray WithoutDuplicates(const ZcGePoint3dArray& points);

  ZcGePoint3dArray found = ZcGePoint3dArray(0, 8);
  ZcDbObjectIdArray pieces = ZcDbObjectIdArray(0, 8);
  int status = 374;
};
