// PieceCurves.cpp: grade points by number or position and curves near them, among one group's members.
#include "construction/PieceCurves.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "construction/Kroja_Form.h"
#include "grading/GradePointBlock.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "toolkit/UI_Curve.h"

namespace {

// Calls fn(id, position) for every member that is a reference of the grade-point block; fn answers
// whether to go on.
template <class F>
void ForEachGradePoint(const ZcDbObjectIdArray& members, F&& fn) {
  const CString block = GradePointBlockName();
  for (const ZcDbObjectId& id : members) {
    ZcDbObjectPointer<ZcDbBlockReference> ref(id, ZcDb::kForRead);
    // A member that cannot be opened as a block reference is passed over, and the walk goes on.
    if (ref.openStatus() != Zcad::eOk) continue;
    ZcDbObjectPointer<ZcDbBlockTableRecord> record(ref->blockTableRecord(), ZcDb::kForRead);
    if (record.openStatus() != Zcad::eOk || CString(record->getName()).CompareNoCase(block) != 0) continue;
    const ZcGePoint3d position = ref->position();
    // Both objects are closed before fn runs, so that fn can open the same id itself.
    record.close();
    ref.close();
    if (!fn(id, position)) return;
  }
}

// An entity that cannot be opened gives an empty name, which matches no named layer.
std::wstring LayerOf(const ZcDbObjectId& id) {
  ZcDbObjectPointer<ZcDbEntity> e(id, ZcDb::kForRead);
  return e.openStatus() == Zcad::eOk ? e->layer() : std::wstring();
}

bool CrossesSquare(const ZcDbObjectId& id, const ZcGePoint3d& at, double halfSize) {
  ZcGePoint3d closest;
  if (UI_Curve(id).ClosestPoint(at, closest) != 0) return false;
  // Only the curve's closest point is tested, per axis and without z: with half-size 5, an offset
  // of (4, 4) counts although it is 5.66 away.
  return std::fabs(closest.x - at.x) <= halfSize && std::fabs(closest.y - at.y) <= halfSize;
}

}  // namespace

ZcDbObjectIdArray PieceMembers(const CString& piece, const CString& size) {
  ZcDbObjectIdArray ids;
  Kroja_Form(piece, size).Members(ids);
  return ids;
}

bool FindGradePoint(const ZcDbObjectIdArray& members, int& number, ZcGePoint3d& at, const ZcGePoint3d& near) {
  double best = Kroja_Form::kMergeDistance;
  bool found = false;
  ForEachGradePoint(members, [&](const ZcDbObjectId& id, const ZcGePoint3d& position) {
    // For a number given by the caller, `near` plays no part, and the first member carrying that
    // number ends the walk.
    if (number > 0) {
      if (GetNumber(id) != number) return true;
      at = position;
      found = true;
      return false;
    }
    const double distance = position.distanceTo(near);
    if (distance <= best) best = distance, at = position, found = true, number = GetNumber(id);
    return true;
  });
  // A grade point without a positive number counts as not found. `at` may have been changed by
  // then, so use it only when the answer is true.
  return found && number > 0;
}

int NearestGradePoint(const ZcDbObjectIdArray& members, const ZcGePoint3d& point) {
  double best = std::numeric_limits<double>::max();
  int number = 0;
  ForEachGradePoint(members, [&](const ZcDbObjectId& id, const ZcGePoint3d& position) {
    // The strict comparison keeps the earlier member when two are equally near.
    if (const double distance = position.distanceTo(point); distance < best) best = distance, number = GetNumber(id);
    return true;
  });
  return number;
}

int LargestGradePoint(const ZcDbObjectIdArray& members) {
  // Starting at 0 makes an empty list, or one without positive numbers, answer 0.
  int largest = 0;
  ForEachGradePoint(members, [&](const ZcDbObjectId& id, const ZcGePoint3d&) {
    largest = std::max(largest, GetNumber(id));
    return true;
  });
  return largest;
}

ZcDbObjectIdArray CurvesNear(const ZcDbObjectIdArray& members, const CString& layer, const ZcGePoint3d& at,
                             double halfSize) {
  ZcDbObjectIdArray near;
  for (const ZcDbObjectId& id : members) {
    // The layer is compared first, so the closest-point search runs just for members on the wanted
    // layer.
    if (CString(LayerOf(id).c_str()).CompareNoCase(layer) != 0) continue;
    if (!UI_Curve(id).isEmpty() && CrossesSquare(id, at, halfSize)) near.append(id);
  }
  return near;
}

ZcDbObjectIdArray CurvesBetween(const ZcDbObjectIdArray& members, const CString& layer, int g1, int g2,
                                double halfSize) {
  ZcDbObjectIdArray common;
  ZcGePoint3d at1, at2;
  // Both numbers must be positive: with 0, FindGradePoint would search by position around its
  // default, the origin. If either point is missing, the answer is empty.
  if (!FindGradePoint(members, g1, at1) || !FindGradePoint(members, g2, at2)) return common;
  const ZcDbObjectIdArray near2 = CurvesNear(members, layer, at2, halfSize);
  // Walking the first list keeps the members' order: with A, C, D near g1 and B, C, D near g2, the
  // result is C, D.
  for (const ZcDbObjectId& id : CurvesNear(members, layer, at1, halfSize))
    if (near2.contains(id)) common.append(id);
  return common;
}
