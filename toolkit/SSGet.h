// SSGet.h: one interactive or programmatic selection (ZWIds holds its result). While the object lives
// PICKSTYLE is 0, so that single members of groups (pattern pieces) can be picked.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "host/ge/ZcGePoint3d.h"
#include "host/rx/ZcResBuf.h"

class ZWIds {
 public:
  ZWIds() : ids(0, 8) {}
  virtual ~ZWIds() = default;

  ZcDbObjectIdArray ids;
};

class SSGet : public ZWIds {
 public:
  // Modes: 0 and 5 ask the user, 1 "X" (whole drawing), 2 "I" (pick-first), 3 "C" (crossing window),
  // 4 ":S" (single pick), 6 "L" (last entity), 7 "W" (window). Corners and filter are not owned.
  explicit SSGet(int mode = 0, const ZcGePoint3d* point1 = nullptr, const ZcGePoint3d* point2 = nullptr,
                 const resbuf* filter = nullptr);
  ~SSGet() override;
  SSGet(const SSGet&) = delete;
  SSGet& operator=(const SSGet&) = delete;

  // 180 when the user cancelled; otherwise 0, with what was selected appended to `ids` in order.
  int Run();
  // Zooms to the window of the two corners first when one of them is not visible, then selects with them.
  int RunInView(const ZcGePoint3d& corner1, const ZcGePoint3d& corner2);

  int mode;
  ZcGePoint3d pickPoint;  // where the first entity was picked, when the host tells
  const ZcGePoint3d* point1;
  const ZcGePoint3d* point2;
  const resbuf* filter;
  short savedPickstyle;
};

// Free selections, each through its own SSGet; they answer a new array of what was selected.
ZcDbObjectIdArray SelectAllInView(const ZcGePoint3d& corner1, const ZcGePoint3d& corner2);
// Crossing window between (x + h, y - h, z) and (x - h, y + h, z).
ZcDbObjectIdArray SelectAround(const ZcGePoint3d& point, double halfSize, const resbuf* filter);
ZcDbObjectIdArray SelectAroundAll(const ZcGePoint3d& point, double halfSize);
ZcDbObjectIdArray SelectPickFirst();
