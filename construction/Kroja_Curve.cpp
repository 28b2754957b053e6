// Kroja_Curve.cpp: the near-curve search around a size's grade-point copies and the curve common to two.
#include "construction/Kroja_Curve.h"

#include "grading/Kroja_SizePoints.h"
#include "host/db/ZcDbBlockReference.h"
#include "toolkit/FilterBuffer.h"
#include "toolkit/NumberText.h"
#include "toolkit/SSGet.h"

// Looks up the size's own copy of the grade point and selects around its position. The result is
// empty when there is no copy or it cannot be opened, which Find reports as no curve near.
ZcDbObjectIdArray Kroja_Curve::Near(int g, const Kroja_Size& size) const {
  ZcDbObjectIdArray found;
  Kroja_SizePoints_Set copies(IntToString(g));
  ZcDbObjectId copy;
  if (!copies.FindOnSize(size.name, copy)) return found;
  ZcDbObjectPointer<ZcDbBlockReference> ref(copy, ZcDb::kForRead);
  if (ref.openStatus() != Zcad::eOk) return found;
  const ZcGePoint3d at = ref->position();
  ref.close();
  FilterBuffer filter;
  filter.addCoded(8, Layer(size));
  // Grade-point copies are block references themselves, so without this exclusion one could be
  // taken for a curve.
  filter.beginNot();
  filter.addString(L"INSERT");
  filter.endNot();
  return SelectAround(at, HalfSize(), filter.chain());
}

// Both numbers are checked before any selection is made. `id` changes only on success, so a caller
// must look at the status before using it.
int Kroja_Curve::Find(int g1, int g2, const Kroja_Size& size) {
  const int next = NextNumber();
  if (g1 < 1 || g1 >= next || g2 < 1 || g2 >= next) return kNumberOutOfRange;
  const ZcDbObjectIdArray near1 = Near(g1, size);
  if (near1.isEmpty()) return kNoCurveNear;
  const ZcDbObjectIdArray near2 = Near(g2, size);
  if (near2.isEmpty()) return kNoCurveNear;
  for (const ZcDbObjectId& candidate : near1) {
    if (near2.contains(candidate)) {
      id = candidate;
      return 0;
    }
  }
  return NoCommonCurve();
}

// Numbers are not range-checked here: one without a copy in the size simply gives an empty list.
ZcDbObjectIdArray Kroja_Curve::CommonCurves(int g1, int g2, const Kroja_Size& size) const {
  ZcDbObjectIdArray common;
  const ZcDbObjectIdArray near2 = Near(g2, size);
  for (const ZcDbObjectId& candidate : Near(g1, size))
    if (near2.contains(candidate) && !common.contains(candidate)) common.append(candidate);
  return common;
}
