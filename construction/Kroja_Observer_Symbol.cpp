// Kroja_Observer_Symbol.cpp: the preview dragged along, located on its curve and copied into every size.
#include "construction/Kroja_Observer_Symbol.h"

#include "construction/Kroja_Curve.h"
#include "construction/Kroja_Form.h"
#include "construction/Kroja_Miarka.h"
#include "construction/Kroja_Parts.h"
#include "grading/GradePointBlock.h"
#include "grading/Kroja_Points_Gradable.h"
#include "grading/Kroja_Sizes_ZW.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbDatabase.h"
#include "toolkit/BlockInsert.h"
#include "toolkit/LengthCalculator.h"
#include "toolkit/Printer.h"
#include "toolkit/UI_Curve.h"
#include "toolkit/UI_Entity.h"

namespace {

// Keeps one block reference moving with the tracked subject and, at the finish, turns its place
// into something that can be repeated on other sizes: two grade point numbers and a fraction of
// the curve's length. Update creates and moves the preview. Finished calls Locate first, because
// CurveForSize and PositionForSize read the numbers, the fraction and the cut-line flag stored
// there. PlaceForSize then clones the preview into the size's group, and KeepPreview runs last.
constexpr double kShortestCurve = 1e-6;

// A reference that cannot be opened yields the origin instead of an error.
ZcGePoint3d PositionOf(const ZcDbObjectId& reference) {
  ZcDbObjectPointer<ZcDbBlockReference> ref(reference, ZcDb::kForRead);
  return ref.openStatus() == Zcad::eOk ? ref->position() : ZcGePoint3d::kOrigin;
}

bool CurveEnds(const ZcDbObjectId& id, ZcGePoint3d& start, ZcGePoint3d& end) {
  ZcDbObjectPointer<ZcDbCurve> curve(id, ZcDb::kForRead);
  return curve.openStatus() == Zcad::eOk && curve->getStartPoint(start) == Zcad::eOk &&
         curve->getEndPoint(end) == Zcad::eOk;
}

// A size layer without the cut-line mark: the layer of that size's grade points.
CString SizeLayerOf(CString layer) {
  while (layer.GetLength() > 0 && layer[layer.GetLength() - 1] == L'\'') layer = layer.Left(layer.GetLength() - 1);
  // All trailing marks are dropped, so both A' and A'' give A.
  return layer;
}

}  // namespace

// The search widens to all grade points only when the given layer has none. The nearest one must
// still lie within the merge distance, so a layer that has points, but none close enough, gives 0
// without a second search.
int GradePointNumberAt(const ZcGePoint3d& point, const CString& layer) {
  Kroja_Points_Gradable points(GradePointBlockName());
  points.KeepLayer(layer);
  if (points.references.isEmpty()) points.LoadAll();
  const int nearest = points.Nearest(point);
  if (nearest < 0) return 0;
  const ZcDbObjectId id = points.references[nearest];
  if (PositionOf(id).distanceTo(point) > Kroja_Form::kMergeDistance) return 0;
  return GetNumber(id);
}

void Kroja_Observer_Symbol::Update() {
  if (!subject) return;
  // Tested before PlaceAlong fills the reference, so that the transient flag is set on the call
  // that inserts the block and not on each move.
  const bool first = symbol.reference.isNull();
  if (symbol.PlaceAlong(subject->CurrentPoint(), subject->CurrentDirection()) != 0) return;
  if (first) zcdbSetTransient(symbol.reference, true);
}

void Kroja_Observer_Symbol::Cancelled() {
  EraseEntity(symbol.reference);
  symbol.reference = ZcDbObjectId::kNull;
}

void Kroja_Observer_Symbol::Locate() {
  auto* tape = dynamic_cast<Kroja_Miarka*>(subject);
  const ZcDbObjectId curve = tape ? tape->BaseCurve() : ZcDbObjectId::kNull;
  // Reset ahead of the early returns, so that a subject that is no Kroja_Miarka, or a curve whose
  // ends cannot be read, leaves no values from an earlier run.
  firstGradePoint = secondGradePoint = 0;
  relativePosition = 0;
  ZcGePoint3d start, end;
  if (curve.isNull() || !CurveEnds(curve, start, end)) return;
  const CString layer = UI_Entity(curve).getLayer();
  onCutLine = layer.GetLength() > 0 && layer[layer.GetLength() - 1] == L'\'';
  firstGradePoint = GradePointNumberAt(start, SizeLayerOf(layer));
  secondGradePoint = GradePointNumberAt(end, SizeLayerOf(layer));
  const double length = CurveLength(curve);
  // Guards the division below; the fraction then stays 0, the start of the curve.
  if (length < kShortestCurve) return;
  const double along = UI_Curve(curve).DistAlong(PositionOf(symbol.reference));
  // A negative distance counts as 0. A symbol 10 along a curve of length 40 gives 0.25, which
  // PositionForSize turns into 12 on a size whose curve is 48 long.
  relativePosition = (along < 0 ? 0 : along) / length;
}

ZcDbObjectId Kroja_Observer_Symbol::CurveForSize(const Kroja_Size& size) {
  Kroja_Curve_Cut cut;
  Kroja_Curve_Outline outline;
  // The cast gives both branches a common base type, so search refers to the chosen object itself
  // and its id can be read after Find.
  Kroja_Curve& search = onCutLine ? static_cast<Kroja_Curve&>(cut) : outline;
  return search.Find(firstGradePoint, secondGradePoint, size) == 0 ? search.id : ZcDbObjectId::kNull;
}

// A size without a matching curve gets the symbol where the preview is, not at the drawing's origin.
ZcGePoint3d Kroja_Observer_Symbol::PositionForSize(const Kroja_Size& size) {
  const ZcGePoint3d preview = subject ? subject->CurrentPoint() : PositionOf(symbol.reference);
  const ZcDbObjectId id = CurveForSize(size);
  if (id.isNull()) return preview;
  UI_Curve curve(id);
  ZcGePoint3d point;
  if (curve.PointAtDist(relativePosition * CurveLength(id), point) == 0) return point;
  if (curve.ClosestPoint(preview, point) == 0) return point;
  PrintText(L"Kroja_Observer_Symbol::bugfix1404", /*newLineFirst=*/true);
  PrintStatus(curve.status);
  return preview;
}

void Kroja_Observer_Symbol::PlaceForSize(const ZcGePoint3d& point, const Kroja_Size& size) {
  if (pieceName.IsEmpty() || size.name.IsEmpty()) return;
  ZcDbObjectIdArray source, clones;
  source.append(symbol.reference);
  CloneEntities(source, clones);
  if (clones.isEmpty()) return;
  Kroja_Form(pieceName, size.name).AddEntities(clones);
  MoveBlock(clones[0], point);
}

void Kroja_Observer_Symbol::Finished() {
  if (symbol.reference.isNull()) return;
  Locate();
  Kroja_Parts parts;
  parts.Load();
  Kroja_Part piece;
  const ZcGePoint3d at = PositionOf(symbol.reference);
  // When no piece holds the point, pieceName keeps its earlier value; if that is empty,
  // PlaceForSize returns at once and no size gets a copy.
  if (parts.PieceAtPoint(at.x, at.y, piece)) pieceName = piece.name;
  Kroja_Sizes_ZW sizes;
  sizes.Load();
  for (const Kroja_Size& size : sizes.sizes) PlaceForSize(PositionForSize(size), size);
  KeepPreview();
}

void Kroja_Observer_Symbol::KeepPreview() { zcdbSetTransient(symbol.reference, false); }
