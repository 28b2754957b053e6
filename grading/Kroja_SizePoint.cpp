// Kroja_SizePoint.cpp: the graded move of a size's grade-point copy — the geometry of its size stretched
// from the copy's position to the target, then the copy moved, or nothing at all.
#include "grading/Kroja_Point_Gradable.h"

#include "grading/KrojaArcCalculator.h"
#include "grading/Kroja_SplineStretchDistributor.h"
#include "grading/StretchByDataBase.h"
#include "grading/StretchCandidates.h"
#include "host/db/ZcDbBlockReference.h"
#include "toolkit/OpenedObject.h"

int Kroja_SizePoint::MoveTo(double x, double y, double z) {
  const ZcGePoint3d target(x, y, z);
  ZcGePoint3d from = ZcGePoint3d::kOrigin;
  if (OpenedObject<ZcDbBlockReference> ref(id, ZcDb::kForRead); ref) from = ref->position();
  if (from.distanceTo(target) < kGradePointNoMove) return 0;
  StretchByDataBase stretch(StretchCandidates(id, from), std::make_unique<KrojaArcCalculator>(),
                            std::make_unique<Kroja_SplineStretchDistributor>());
  if (const int es = stretch.StretchAll(from, target); es != 0) return es;
  const int es = Kroja_Point_Gradable::MoveTo(x, y, z);
  if (es != 0) stretch.Restore();
  return es;
}
