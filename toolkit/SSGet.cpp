// SSGet.cpp: selections through zcedSSGet, with PICKSTYLE held at 0 for the life of the object.
#include "toolkit/SSGet.h"

#include "host/db/ZcDbEntityNames.h"
#include "host/ed/ZcEdSelection.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/ZWVariable.h"
#include "toolkit/ZW_View.h"

namespace {

// Null is the mode string for 0 and 5, and also for a number outside 0 to 7, which therefore
// behaves like mode 0.
const wchar_t* ModeString(int mode) {
  static const wchar_t* const kModes[] = {nullptr, L"X", L"I", L"C", L":S", nullptr, L"L", L"W"};
  return mode >= 0 && mode < 8 ? kModes[mode] : nullptr;
}

void AppendMembers(const ads_name ss, ZcDbObjectIdArray& ids) {
  // Starts at 0 so that a failed length call leaves the loop with nothing to do.
  int32_t length = 0;
  zcedSSLength(ss, &length);
  for (int32_t i = 0; i < length; ++i) {
    ads_name name;
    ZcDbObjectId id;
    // A member whose name or id cannot be had is skipped; the others keep their order.
    if (zcedSSName(ss, i, name) == RTNORM && zcdbGetObjectId(id, name) == Zcad::eOk) ids.append(id);
  }
}

// The first 3D point of the host's description of the first member; false when there is none.
bool FirstPickPoint(const ads_name ss, ZcGePoint3d& point) {
  resbuf* description = nullptr;
  if (zcedSSNameX(&description, ss, 0) != RTNORM) return false;
  bool found = false;
  for (const resbuf* rb = description; rb && !found; rb = rb->rbnext)
    if (rb->restype == RT3DPOINT) {
      point = ZcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
      found = true;
    }
  // The description chain is freed whether or not it held a point. Without one, point is left as
  // it was.
  zcutRelRb(description);
  return found;
}

}  // namespace

// The initialiser reads PICKSTYLE before the body sets it to 0. Objects that nest restore
// correctly: the inner one saves 0 and puts 0 back, the outer one puts back the user's value. The
// corners and the filter are kept as pointers and must stay alive until Run has finished.
SSGet::SSGet(int mode, const ZcGePoint3d* point1, const ZcGePoint3d* point2, const resbuf* filter)
    : mode(mode), point1(point1), point2(point2), filter(filter), savedPickstyle(GetIntVar(L"PICKSTYLE")) {
  SetIntVar(L"PICKSTYLE", 0);
}

SSGet::~SSGet() { SetIntVar(L"PICKSTYLE", savedPickstyle); }

int SSGet::Run() {
  ads_point a = {0, 0, 0}, b = {0, 0, 0};
  if (point1) a[0] = point1->x, a[1] = point1->y, a[2] = point1->z;
  if (point2) b[0] = point2->x, b[1] = point2->y, b[2] = point2->z;
  ads_name ss;
  // A corner that was not given goes to the host as null, not as the point 0,0,0.
  int rc = zcedSSGet(ModeString(mode), point1 ? a : nullptr, point2 ? b : nullptr, filter, ss);
  if (rc == RTCAN) return ToolkitStatus::kSelectionCancelled;
  // Every other outcome, such as nothing found, answers 0 with ids unchanged, so callers must look
  // at ids to learn whether there was a selection.
  if (rc != RTNORM) return 0;
  AppendMembers(ss, ids);
  FirstPickPoint(ss, pickPoint);
  // The ids have been copied out by now, so the host's selection set can be released.
  zcedSSFree(ss);
  return 0;
}

int SSGet::RunInView(const ZcGePoint3d& corner1, const ZcGePoint3d& corner2) {
  ZW_View view;
  if (!view.isPointInView(corner1) || !view.isPointInView(corner2)) view.zoomWindow(corner1, corner2);
  // The object keeps these addresses after the call, so a later Run on it needs the caller's two
  // points to be still alive.
  point1 = &corner1;
  point2 = &corner2;
  return Run();
}

// The status is dropped: a cancelled selection comes back as an empty array.
ZcDbObjectIdArray SelectAllInView(const ZcGePoint3d& corner1, const ZcGePoint3d& corner2) {
  SSGet selection(1);
  selection.RunInView(corner1, corner2);
  return selection.ids;
}

ZcDbObjectIdArray SelectAround(const ZcGePoint3d& point, double halfSize, const resbuf* filter) {
  // For the point (10, 20) and a half size of 2 the corners are (12, 18) and (8, 22). Both are
  // locals that outlive the Run below.
  const ZcGePoint3d a(point.x + halfSize, point.y - halfSize, point.z);
  const ZcGePoint3d b(point.x - halfSize, point.y + halfSize, point.z);
  SSGet selection(3, &a, &b, filter);
  selection.Run();
  return selection.ids;
}

ZcDbObjectIdArray SelectAroundAll(const ZcGePoint3d& point, double halfSize) {
  return SelectAround(point, halfSize, nullptr);
}

ZcDbObjectIdArray SelectPickFirst() {
  ZcDbObjectIdArray ids(0, 8);
  resbuf* grips = nullptr;
  resbuf* picks = nullptr;
  if (zcedSSGetFirst(&grips, &picks) == RTNORM && picks) {
    AppendMembers(picks->resval.rlname, ids);
    // The set's name is stored inside the picks chain, so the set is freed before the chain is
    // released.
    zcedSSFree(picks->resval.rlname);
  }
  zcutRelRb(grips);
  zcutRelRb(picks);
  return ids;
}
