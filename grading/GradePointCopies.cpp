// GradePointCopies.cpp: new grade points in every size, and in one group of a piece.
#include "grading/GradePointCopies.h"

#include "construction/Kroja_Form.h"
#include "grading/GradePointBlock.h"
#include "grading/Kroja_Sizes_ZW.h"
#include "grading/SplitAtGradePoint.h"
#include "grading/StretchCandidates.h"
#include "toolkit/FilterBuffer.h"
#include "toolkit/ResBuf.h"
#include "toolkit/SSGet.h"
#include "toolkit/UI_Entity.h"
#include "toolkit/UI_Group.h"

namespace {

// The entities of the layer other than block references that cross the square around the point.
ZcDbObjectIdArray CurvesAround(const CString& layer, const ZcGePoint3d& at) {
  // Group code 8 is the layer name. The NOT pair shuts out block references, so grade-point copies
  // lying at the point are not taken for curves to split.
  FilterBuffer filter;
  filter.addCoded(8, layer);
  filter.beginNot();
  filter.addString(L"INSERT");
  filter.endNot();
  return SelectAround(at, kStretchSquareHalfWidth, filter.chain());
}

// Splits each curve at the point; the parts join the group the curve belonged to.
void SplitAll(const ZcDbObjectIdArray& curves, const ZcGePoint3d& at) {
  for (const ZcDbObjectId& id : curves) {
    // The group is looked up before the split, because the curve is replaced by its parts and
    // could not lead to its group afterwards.
    UI_Group group(id);
    ZcDbObjectIdArray parts;
    SplitAtGradePoint(id, at, parts);
    // No parts means that the curve was not split here, and its group stays as it is.
    if (!group.isEmpty() && !parts.isEmpty()) group.Append(parts);
  }
}

// Clones the inserted reference for one size, puts the clone on the size's layer and into a group,
// and then splits the curves around the point.
void PlaceInSize(const ZcDbObjectId& inserted, const Kroja_Size& size, const ZcGePoint3d& at) {
  ZcDbObjectIdArray one, copies;
  one.append(inserted);
  CloneEntities(one, copies);
  if (copies.isEmpty()) return;
  UI_Entity(copies[0]).setLayer(size.LayerName());
  const ZcDbObjectIdArray curves = CurvesAround(size.LayerName(), at);
  if (!curves.isEmpty()) {
    // The group must be found before SplitAll, which may replace this first curve.
    UI_Group group(curves[0]);
    if (!group.isEmpty()) group.AppendOne(copies[0]);
  }
  SplitAll(curves, at);
  // Cut lines are only split; the copy's group is chosen from the curves on the size's own layer.
  SplitAll(CurvesAround(size.CutLayerName(), at), at);
}

}  // namespace

int AddGradePointToAllSizes(const ZcGePoint3d& at, int number) {
  // This reference serves as the pattern that PlaceInSize clones for each size.
  ZcDbObjectId inserted;
  if (const int es = InsertGradePoint(at, number, inserted); es != 0) return es;
  Kroja_Sizes_ZW sizes;
  sizes.Load();
  if (sizes.sizes.empty()) return 0;
  for (const Kroja_Size& size : sizes.sizes) PlaceInSize(inserted, size, at);
  // Erased only after the loop, since every size clones it.
  UI_Entity(inserted).erase();
  ResBuf regen;
  regen.addString(L"_REGEN");
  regen.RunCommand();
  return 0;
}

int AddGradePointToForm(Kroja_Form& form, const ZcGePoint3d& at, int number, ZcDbObjectId& copy) {
  if (const int es = InsertGradePoint(at, number, copy); es != 0) return es;
  // Listed before it joins the group, so the form knows the copy even when AddEntities fails.
  form.points.references.append(copy);
  ZcDbObjectIdArray one;
  one.append(copy);
  return form.AddEntities(one);
}

int AddGradePointsToForm(Kroja_Form& form, const ZcGePoint3dArray& points, ZcDbObjectIdArray& copies) {
  // The drawing is searched once and the number is counted on from there: if the largest is 7,
  // three points get 8, 9 and 10.
  int number = NextNumber();
  for (const ZcGePoint3d& p : points) {
    ZcDbObjectId copy;
    // The first failure ends the run; copies made before it stay in the drawing and in `copies`.
    if (const int es = AddGradePointToForm(form, p, number++, copy); es != 0) return es;
    copies.append(copy);
  }
  return 0;
}

int PlaceGradePointInGroup(Kroja_Form& form, const ZcGePoint3d& at, int number) {
  if (form.pieceName.IsEmpty() || form.sizeName.IsEmpty()) return 0;
  ZcDbObjectId copy;
  if (const int es = AddGradePointToForm(form, at, number, copy); es != 0) return es;
  ZcDbObjectIdArray members;
  // The copy is already placed, so a group whose members cannot be listed still answers 0. The
  // list is taken before any split, so parts added in the loop are not visited again.
  if (form.Members(members) != 0) return 0;
  for (const ZcDbObjectId& id : members) {
    ZcDbObjectIdArray parts;
    SplitAtGradePoint(id, at, parts);
    if (!parts.isEmpty()) form.AddEntities(parts);
  }
  return 0;
}
