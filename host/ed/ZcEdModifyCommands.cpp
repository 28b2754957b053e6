// ZcEdModifyCommands.cpp: MOVE, ROTATE, ERASE and SPLINEDIT (moving fit points).
#include <cmath>
#include <numbers>
#include <vector>

#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbEntity.h"
#include "host/db/ZcDbEntityNames.h"
#include "host/db/ZcDbSpline.h"
#include "host/ed/ZcEdCommand.h"
#include "host/ed/ZcEdCommandKit.h"
#include "host/ed/ZcEdConsole.h"
#include "host/ed/ZcEdHostCommands.h"
#include "host/ed/ZcEdInput.h"
#include "host/ed/ZcEdSelection.h"
#include "host/rx/ZcEdCommandStack.h"

namespace {

using namespace zced_kit;

// Runs the editing commands as dialogues: objects are chosen first, then points, angles or options
// are asked for, and the change is applied at the end or, for a spline, after each answer. The
// return code steers each step: RTCAN cancels, RTNONE stands for Enter and takes the default, and
// RTKWORD means a keyword was given. zcedInitGet serves one input call, so it has to come right
// before the prompt whose keywords it sets. Objects are opened briefly and closed again, since a
// spline held for read would stand in the way of the write that moves its fit point.
void moveCommand() {
  std::vector<ZcDbObjectId> ids;
  if (!selectObjects(ids)) return;
  zcedInitGet(0, L"Displacement");
  ads_point base;
  int rc = zcedGetPoint(nullptr, L"\nSpecify base point or [Displacement] <Displacement>: ", base);
  if (rc == RTCAN) return cancelled();
  ZcGeVector3d shift;
  if (rc == RTNORM) {
    ads_point second;
    rc = zcedGetPoint(base, L"\nSpecify second point or <use first point as displacement>: ", second);
    if (rc == RTCAN) return cancelled();
    // From base (2,3,0) to second point (5,7,0) the shift is (3,4,0); with Enter at the second
    // prompt the base itself is the shift, (2,3,0).
    shift = rc == RTNORM ? toPoint(second) - toPoint(base) : toPoint(base).asVector();
  } else {
    ads_point d;
    // Both Enter and the Displacement keyword lead here; measuring from the origin makes the
    // answered point equal to the displacement.
    const ads_point origin = {0, 0, 0};
    rc = zcedGetPoint(origin, L"\nSpecify displacement <0,0,0>: ", d);
    if (rc == RTCAN) return cancelled();
    if (rc == RTNORM) shift = ZcGeVector3d(d[0], d[1], d[2]);
  }
  transformAll(ids, ZcGeMatrix3d::translation(shift));
}

// An angle typed in degrees, or a point whose direction from `base` gives it.
int askAngle(const ads_point base, const wchar_t* prompt, double defaultAngle, double& angle) {
  int rc = zcedGetAngle(base, prompt, &angle);
  // Enter is turned into RTNORM with the default, so callers need to test for one success code.
  if (rc == RTNONE) angle = defaultAngle, rc = RTNORM;
  return rc;
}

void rotateCommand() {
  std::vector<ZcDbObjectId> ids;
  if (!selectObjects(ids)) return;
  ads_point base;
  if (zcedGetPoint(nullptr, L"\nSpecify base point: ", base) != RTNORM) return cancelled();
  zcedInitGet(0, L"Reference");
  double angle = 0.0;
  int rc = zcedGetAngle(base, L"\nSpecify rotation angle or [Reference] <0>: ", &angle);
  if (rc == RTCAN) return cancelled();
  if (rc == RTNONE) angle = 0.0;
  if (rc == RTKWORD) {
    // The reference angle is typed or given by two points (the second one asked for after the first).
    double reference = 0.0, target = 0.0;
    if (zcedGetAngle(nullptr, L"\nSpecify the reference angle <0>: ", &reference) == RTCAN) return cancelled();
    if (askAngle(base, L"\nSpecify the new angle <0>: ", 0.0, target) != RTNORM) return cancelled();
    // The selection turns by the difference: a reference of 30 degrees and a new angle of 90
    // rotate it by 60.
    angle = target - reference;
  }
  transformAll(ids, ZcGeMatrix3d::rotation(angle, ZcGeVector3d::kZAxis, toPoint(base)));
}

void eraseCommand() {
  std::vector<ZcDbObjectId> ids;
  if (!selectObjects(ids)) return;
  for (const auto& id : ids) {
    ZcDbObject* obj = nullptr;
    // An object that cannot be opened for write is skipped, and the rest are still erased.
    if (zcdbOpenObject(obj, id, ZcDb::kForWrite) != Zcad::eOk) continue;
    obj->erase();
    obj->close();
  }
}

// Distance is measured in the XY plane, ignoring z. Of equally near points the lowest index wins,
// and -1 means that no fit point could be read.
int nearestFitPoint(const ZcDbSpline* spline, const ads_point p) {
  int best = -1;
  double bestD = INFINITY;
  for (int i = 0; i < spline->numFitPoints(); ++i) {
    ZcGePoint3d q;
    if (spline->getFitPointAt(i, q) != Zcad::eOk) continue;
    double d = std::hypot(q.x - p[0], q.y - p[1]);
    if (d < bestD) best = i, bestD = d;
  }
  return best;
}

// Opens the spline for write by itself, so the caller must have closed it first.
bool moveFitPoint(const ZcDbObjectId& id, int index, const ads_point to) {
  ZcDbSpline* spline = nullptr;
  if (zcdbOpenObject(spline, id, ZcDb::kForWrite) != Zcad::eOk) return false;
  Zcad::ErrorStatus es = spline->setFitPointAt(index, toPoint(to));
  spline->close();
  return es == Zcad::eOk;
}

// "Move vertex": walks the fit points (Next, Previous), picks one by a point (Select point) and moves it.
bool moveVertexLoop(const ZcDbObjectId& id) {
  // The current fit point, kept between prompts. Returning false means cancelled and ends
  // SPLINEDIT; true goes back to its option prompt.
  int index = 0;
  for (;;) {
    zcedInitGet(0, L"Next Previous Select eXit");
    ads_point p;
    int rc = zcedGetPoint(nullptr, L"\nSpecify new location or [Next/Previous/Select point/eXit] <N>: ", p);
    if (rc == RTCAN) return false;
    ZcDbSpline* spline = nullptr;
    // Opened anew after each answer, so the count is current and the spline is not held during the
    // main prompt.
    if (zcdbOpenObject(spline, id, ZcDb::kForRead) != Zcad::eOk) return false;
    int count = spline->numFitPoints();
    std::wstring option;
    if (rc == RTKWORD) zcedGetInput(option);
    if (rc == RTKWORD && option == L"Select") {
      ads_point near;
      if (zcedGetPoint(nullptr, L"\nSpecify point: ", near) != RTNORM) {
        spline->close();
        return false;
      }
      // The -1 of a spline without readable fit points becomes 0, keeping the index usable.
      index = std::max(0, nearestFitPoint(spline, near));
    }
    spline->close();
    // Without fit points there is nothing to walk, and the modulo below would divide by zero.
    if (count == 0) return true;
    // A move keeps the index. With 4 points, Next from 3 gives (3 + 1) % 4 = 0 and Previous from 0
    // gives (0 + 4 - 1) % 4 = 3; adding count keeps the result from going negative.
    if (rc == RTNORM) moveFitPoint(id, index, p);
    else if (rc == RTNONE || option == L"Next") index = (index + 1) % count;
    else if (option == L"Previous") index = (index + count - 1) % count;
    else if (option == L"eXit") return true;
  }
}

void splineditCommand() {
  ads_name name;
  ads_point pick;
  if (zcedEntSel(L"\nSelect spline: ", name, pick) != RTNORM) return;
  ZcDbObjectId id;
  zcdbGetObjectId(id, name);
  ZcDbSpline* spline = nullptr;
  // Opened merely to check the type, since the typed open fails for any other entity.
  if (zcdbOpenObject(spline, id, ZcDb::kForRead) != Zcad::eOk) {
    zcutPrintf(L"\nObject is not a spline.");
    return;
  }
  spline->close();
  for (;;) {
    zcedInitGet(0, L"Move eXit");
    std::wstring option;
    int rc = zcedGetKword(L"\nEnter an option [Move vertex/eXit] <eXit>: ", option);
    if (rc == RTCAN) return cancelled();
    if (rc == RTNONE || option == L"eXit") return;
    if (!moveVertexLoop(id)) return cancelled();
  }
}

}  // namespace

namespace zced_kit {

void registerModifyCommands(ZcEdCommandStack* stack) {
  // The three commands that choose through selectObjects carry ZCRX_CMD_USEPICKSET; SPLINEDIT
  // picks its single entity with zcedEntSel and does not.
  stack->addCommand(kZcEdHostGroup, L"MOVE", L"MOVE", ZCRX_CMD_USEPICKSET, moveCommand);
  stack->addCommand(kZcEdHostGroup, L"ROTATE", L"ROTATE", ZCRX_CMD_USEPICKSET, rotateCommand);
  stack->addCommand(kZcEdHostGroup, L"ERASE", L"ERASE", ZCRX_CMD_USEPICKSET, eraseCommand);
  stack->addCommand(kZcEdHostGroup, L"SPLINEDIT", L"SPLINEDIT", 0, splineditCommand);
}

}  // namespace zced_kit
