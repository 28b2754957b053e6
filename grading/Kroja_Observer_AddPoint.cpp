// Kroja_Observer_AddPoint.cpp: the new grade point's preview and its copies in every size.
#include "grading/Kroja_Observer_AddPoint.h"

#include "construction/Kroja_Curve.h"
#include "construction/Kroja_Form.h"
#include "construction/Kroja_Miarka.h"
#include "construction/Kroja_Parts.h"
#include "grading/GradePointBlock.h"
#include "grading/GradePointCopies.h"
#include "grading/Kroja_Points_Gradable.h"
#include "host/db/ZcDbBlockReference.h"
#include "module/LoadText.h"
#include "toolkit/BlockInsert.h"
#include "toolkit/Printer.h"

namespace {

// Carries a numbered preview along an outline and decides at the finish whether copies are made.
// The constructor inserts and numbers the preview; Finished locates it and either refuses with one
// printed reason or hands over to the base class. CurveForSize and PlaceForSize do the work for a
// single size, relying on the neighbouring grade points and the piece name held by the object.
constexpr unsigned kNotOnAnOutline = 44203;
constexpr unsigned kOnNoPiece = 44204;

ZcGePoint3d PositionOf(const ZcDbObjectId& reference) {
  ZcDbObjectPointer<ZcDbBlockReference> ref(reference, ZcDb::kForRead);
  return ref.openStatus() == Zcad::eOk ? ref->position() : ZcGePoint3d::kOrigin;
}

}  // namespace

Kroja_Observer_AddPoint::Kroja_Observer_AddPoint(const CString& blockSource, double scale)
    : Kroja_Observer_Symbol(Kroja_SpecialPoint(blockSource, scale)) {
  // Number and status stay 0 here, so a status of 0 alone does not prove that a preview exists;
  // callers test the symbol as well.
  if (!IsValid()) return;
  // Taken before the preview is inserted, so the preview is not among the references counted.
  number = NextNumber();
  status = symbol.InsertAt(ZcGePoint3d::kOrigin);
  if (status == 0) status = SetNumber(symbol.reference, number);
}

void Kroja_Observer_AddPoint::Finished() {
  if (symbol.reference.isNull()) return;
  Locate();
  unsigned refused = 0;
  // The two numbers are read only after Locate; 0 on either side means the preview does not lie
  // between two grade points.
  if (firstGradePoint == 0 || secondGradePoint == 0) refused = kNotOnAnOutline;
  if (refused == 0) {
    Kroja_Parts parts;
    parts.Load();
    Kroja_Part piece;
    const ZcGePoint3d at = PositionOf(symbol.reference);
    // Tested only for a preview on an outline, so one reason at most is printed.
    if (!parts.PieceAtPoint(at.x, at.y, piece)) refused = kOnNoPiece;
  }
  if (refused != 0) {
    PrintText(LoadText(refused), /*newLineFirst=*/true);
    Cancelled();
    return;
  }
  Kroja_Observer_Symbol::Finished();
}

ZcDbObjectId Kroja_Observer_AddPoint::CurveForSize(const Kroja_Size& size) {
  Kroja_Curve_Outline outline;
  return outline.Find(firstGradePoint, secondGradePoint, size) == 0 ? outline.id : ZcDbObjectId::kNull;
}

void Kroja_Observer_AddPoint::PlaceForSize(const ZcGePoint3d& point, const Kroja_Size& size) {
  if (pieceName.IsEmpty() || size.name.IsEmpty()) return;
  Kroja_Form form(pieceName, size.name);
  // The number is read back from the preview's attribute, so the copy carries what the preview
  // shows.
  PlaceGradePointInGroup(form, point, GetNumber(symbol.reference));
}
