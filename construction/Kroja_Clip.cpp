// Kroja_Clip.cpp: the dart's base, its apex on the bisector, and the dart made at the pick.
#include "construction/Kroja_Clip.h"

#include "construction/Kroja_Form.h"
#include "construction/Kroja_Part.h"
#include "construction/Kroja_Parts.h"
#include "grading/GradePointBlock.h"
#include "grading/GradePointCopies.h"
#include "grading/Kroja_Size.h"
#include "grading/Kroja_Points_Gradable.h"
#include "grading/Kroja_Sizes_ZW.h"
#include "host/db/ZcDbLine.h"
#include "module/LoadText.h"
#include "toolkit/Printer.h"
#include "toolkit/ResBuf.h"
#include "toolkit/UI_Curve.h"
#include "toolkit/ZWDrawer.h"
#include "toolkit/ZWUserInput.h"

namespace {

constexpr unsigned kFirstBasePrompt = 40006, kSecondBasePrompt = 40007;
constexpr unsigned kLegsOffOutline = 44401;
constexpr double kShortestBase = 0.00001;

// Moves the point onto the nearest of the curves within the merge distance; false when none is that near.
bool SnapToCurves(const ZcDbObjectIdArray& curves, ZcGePoint3d& point) {
  double best = Kroja_Form::kMergeDistance;
  bool found = false;
  ZcGePoint3d snapped = point;
  for (const ZcDbObjectId& id : curves) {
    UI_Curve curve(id);
    ZcGePoint3d closest;
    if (curve.ClosestPoint(point, closest) != 0 || closest.distanceTo(point) > best) continue;
    best = closest.distanceTo(point);
    snapped = closest;
    found = true;
  }
  point = snapped;
  return found;
}

}  // namespace

CString PieceWithOutlineThrough(ZcGePoint3d& a, ZcGePoint3d& b) {
  Kroja_Parts parts;
  parts.Load();
  for (const Kroja_Part& part : parts.parts) {
    ZcDbObjectIdArray members;
    if (Kroja_Form(part.name, Kroja_Form::kBaseSizeName).Members(members) != 0) continue;
    ZcGePoint3d onA = a, onB = b;
    if (!SnapToCurves(members, onA) || !SnapToCurves(members, onB)) continue;
    a = onA;
    b = onB;
    return part.name;
  }
  return CString();
}

void Kroja_Clip::SetBase(const ZcGePoint3d& firstPoint, const ZcGePoint3d& secondPoint) {
  first = firstPoint;
  second = secondPoint;
  middle = first + (second - first) * 0.5;
  const ZcGeVector3d along = second - first;
  perpendicular = ZcGeVector3d(-along.y, along.x, 0);
  if (perpendicular.length() > 0) perpendicular = perpendicular / perpendicular.length();
  apex = middle;
}

ZcGePoint3d Kroja_Clip::ApexFor(const ZcGePoint3d& cursor) const {
  const ZcGeVector3d offset(cursor.x - middle.x, cursor.y - middle.y, 0);
  return middle + perpendicular * (offset.x * perpendicular.x + offset.y * perpendicular.y);
}

int Kroja_Clip::Start() {
  ZcGePoint3d a, b;
  if (GetPoint(nullptr, LoadText(kFirstBasePrompt), /*toWorld=*/true, a) != RTNORM) return TrackingStatus::kCancelled;
  if (GetPoint(&a, LoadText(kSecondBasePrompt), /*toWorld=*/true, b) != RTNORM) return TrackingStatus::kCancelled;
  pieceName = a.distanceTo(b) < kShortestBase ? CString() : PieceWithOutlineThrough(a, b);
  if (pieceName.IsEmpty()) {
    PrintText(LoadText(kLegsOffOutline), /*newLineFirst=*/true);
    return TrackingStatus::kCancelled;
  }
  SetBase(a, b);
  return 0;
}

int Kroja_Clip::PointerMoved() {
  apex = ApexFor(lastCursor);
  NotifyUpdate();
  return 0;
}

int Kroja_Clip::PointPicked() {
  apex = ApexFor(lastCursor);
  NotifyUpdate();
  picked = true;
  return TrackingStatus::kEnded;
}

// A grade point that cannot be inserted is left out; the legs are still drawn. With sizes, each size's
// copies go into that size's group of the piece, which is split at them, so that the apex inside the
// piece, where no outline passes, still joins its group; without sizes the inserted points join the piece.
int Kroja_Clip::MakeDart() {
  const int number = NextNumber();
  const ZcGePoint3d at[] = {first, second, apex};
  Kroja_Sizes_ZW sizes;
  sizes.Load();
  ZcDbObjectIdArray added;
  for (int i = 0; i < 3; ++i) {
    if (sizes.sizes.empty()) {
      ZcDbObjectId inserted;
      if (const int es = InsertGradePoint(at[i], number + i, inserted); es != 0) PrintStatus(es);
      else added.append(inserted);
    }
    for (const Kroja_Size& size : sizes.sizes) {
      Kroja_Form form(pieceName, size.name);
      if (const int es = PlaceGradePointInGroup(form, at[i], number + i); es != 0) PrintStatus(es);
    }
    RunSimpleCommand(L"_REGEN");
  }
  legs.setLogicalLength(0);
  for (const ZcGePoint3d& base : {first, second}) {
    ZcDbObjectId leg;
    if (const int es = ZWDrawer::Add(new ZcDbLine(base, apex), leg); es != 0) {
      PrintStatus(es);
      return es;
    }
    legs.append(leg);
  }
  added.append(legs);
  return Kroja_Part_Drawer(pieceName).AddToAllSizes(added);
}
