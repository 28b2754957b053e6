// Kroja_Point_Gradable.cpp: moving grade-point copies.
#include "grading/Kroja_Point_Gradable.h"

#include "host/db/ZcDbBlockReference.h"
#include "toolkit/ToolkitStatus.h"

namespace {

// Moves one grade-point copy by setting the position of its block reference. MoveRelative only
// works out the target and hands it to the virtual MoveTo, so a derived copy can move in its own
// way without repeating the arithmetic.
bool PositionOf(const ZcDbObjectId& id, ZcGePoint3d& at) {
  ZcDbBlockReference* ref = nullptr;
  if (id.isNull() || zcdbOpenObject(ref, id, ZcDb::kForRead) != Zcad::eOk) return false;
  at = ref->position();
  ref->close();
  return true;
}

}  // namespace

int Kroja_Point_Gradable::MoveRelative(bool applyX, bool applyY, double dx, double dy,
                                       const ZcDbObjectId& reference) {
  ZcGePoint3d base, current;
  if (!PositionOf(reference, base) || !PositionOf(id, current)) return ToolkitStatus::kInvalidId;
  // With the base at (100, 50), this copy at (90, 40), dx = 3 and only x applied, the target is
  // (103, 40).
  const double x = applyX ? base.x + dx : current.x;
  const double y = applyY ? base.y + dy : current.y;
  return MoveTo(x, y, base.z);
}

int Kroja_Point_Gradable::MoveTo(double x, double y, double z) {
  ZcDbBlockReference* ref = nullptr;
  if (id.isNull() || zcdbOpenObject(ref, id, ZcDb::kForWrite) != Zcad::eOk) return ToolkitStatus::kInvalidId;
  const Zcad::ErrorStatus es = ref->setPosition(ZcGePoint3d(x, y, z));
  ref->close();
  return es;
}
