// Rotation_UserSelector.cpp: ROTATE sent with the entities and the base point; the angle is the user's.
#include "toolkit/Rotation_UserSelector.h"

#include "toolkit/Coordinates.h"
#include "toolkit/HostStateGuards.h"
#include "toolkit/ResBuf.h"
#include "toolkit/ToolkitStatus.h"

int Rotation_UserSelector::Execute() {
  if (ids.isEmpty()) return ToolkitStatus::kNoEntities;
  PickStyle pickstyle(/*value=*/0);
  const ZcGePoint3d base = ToUcs(basePoint);
  ResBuf list;
  list.addString(L"_ROTATE");
  list.addIds(ids);
  list.addString(L"");
  list.addPoint(base.x, base.y, base.z);
  if (referenceVector.length() > 0.00001) {
    const ZcGePoint3d tip = base + referenceVector;
    list.addString(L"_R");
    list.addPoint(base.x, base.y, base.z);
    list.addPoint(tip.x, tip.y, tip.z);
  }
  list.addString(L"\\");
  return list.RunCommand() == RTNORM ? 0 : ToolkitStatus::kRotateFailed;
}
