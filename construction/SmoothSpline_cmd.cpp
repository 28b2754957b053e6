// SmoothSpline_cmd.cpp: "Kroja:SmoothSpline".
#include "construction/SmoothSpline_cmd.h"

#include "host/db/ZcDbEntityNames.h"
#include "host/ed/ZcEdSelection.h"
#include "module/LoadText.h"
#include "toolkit/HostStateGuards.h"
#include "toolkit/PreparedCommands.h"
#include "toolkit/Printer.h"
#include "toolkit/SSGet.h"
#include "toolkit/UI_Spline.h"
#include "toolkit/ZWUserInput.h"

namespace {

constexpr int kSelectSpline = 40126;
constexpr int kPickPlace = 40127;
constexpr int kNotASpline = 44600;
constexpr int kNothingPicked = 44601;

// Shows the entity highlighted as the host's current selection.
void MakeCurrentSelection(const ZcDbObjectId& id) {
  ads_name entity;
  ads_name set;
  if (zcdbGetAdsName(entity, id) != Zcad::eOk || zcedSSAdd(entity, nullptr, set) != RTNORM) return;
  zcedSSSetFirst(set, nullptr);
  // The set belongs to this function and would stay allocated in the host if it were not freed.
  zcedSSFree(set);
}

}  // namespace

void SmoothSpline_cmd::Execute() {
  const ZcDbObjectIdArray implied = SelectPickFirst();
  // Just a single preselected entity is taken; with none or several, the user is asked to pick.
  if (implied.length() == 1) {
    spline = implied[0];
  } else {
    ZWUserInput pick(LoadText(kSelectSpline));
    const int rc = pick.SelectEntity();
    if (rc != RTENTITYPICKED) {
      if (rc == RTERROR) PrintText(LoadText(kNothingPicked), /*newLineFirst=*/true);
      return;
    }
    spline = pick.id;
  }
  // Checked before the place is asked for, so that no point is picked in vain.
  if (!UI_Spline(spline).splineId.isValid()) {
    PrintText(LoadText(kNotASpline), /*newLineFirst=*/true);
    return;
  }
  MakeCurrentSelection(spline);
  int rc = 0;
  {
    // The braces end the guard's life with this one prompt.
    OSNAP osnap;
    rc = GetPoint(nullptr, LoadText(kPickPlace), /*toWorld=*/true, point);
  }
  // Cleared before the result is looked at, so a cancelled pick leaves no highlight either.
  zcedSSSetFirst(nullptr, nullptr);
  if (rc != RTNORM) return;
  if ((rc = Smooth()) != 0) PrintStatus(rc);
}

int SmoothSpline_cmd::Smooth() {
  // Smooth checks the spline itself, as it can be called without Execute; a refusal returns before
  // the undo step is opened.
  if (!spline.isValid()) return kInvalidId;
  UI_Spline curve(spline);
  if (!curve.splineId.isValid()) return kNotSpline;
  UndoBegin();
  UndoMark();
  const int rc = curve.RemoveControlPointNear(point);
  // The step is closed before the status is returned, so a failed removal leaves no open undo
  // group.
  UndoEnd();
  return rc;
}
