// Kroja_Observer_Symbol.h: the preview symbol of a tracking command — a block that follows the subject
// along the curve, and at the finish is copied into every size of the piece at the same relative place
// along that size's matching curve.
#pragma once

#include "construction/Kroja_SpecialPoint.h"
#include "construction/Observer.h"
#include "grading/Kroja_Size.h"

class Kroja_Observer_Symbol : public Kroja_Observer {
 public:
  Kroja_Observer_Symbol() = default;
  explicit Kroja_Observer_Symbol(const Kroja_SpecialPoint& symbol) : symbol(symbol) {}

  // The preview goes to the subject's current point, along its current direction. It is transient
  // graphics until the finish.
  void Update() override;
  // Erases the preview.
  void Cancelled() override;
  // Locates the symbol on its curve and places a copy in every size of the piece at the preview.
  void Finished() override;
  // The grade points at the ends of the measured curve and the symbol's relative place along it.
  virtual void Locate();
  // The point of size S at the relative place along its curve; fallbacks: the curve's point closest to
  // the subject's current point, then the subject's current point.
  virtual ZcGePoint3d PositionForSize(const Kroja_Size& size);
  // The curve of size S between the two grade points (a cut line when the measured curve is one); null
  // when none.
  virtual ZcDbObjectId CurveForSize(const Kroja_Size& size);
  // A clone of the preview in the size group of the piece, moved to the point.
  virtual void PlaceForSize(const ZcGePoint3d& point, const Kroja_Size& size);
  // The scale is above 0 and there is a block source.
  virtual bool IsValid() const { return symbol.scale > 0 && !symbol.source.IsEmpty(); }

  Kroja_SpecialPoint symbol;
  CString pieceName;  // set at the finish
  int firstGradePoint = 0;
  int secondGradePoint = 0;
  double relativePosition = 0;
  bool onCutLine = false;  // the measured curve is a seam allowance

 protected:
  // The preview once the copies are made: it stays where it was placed, as an ordinary entity.
  virtual void KeepPreview();
};

// The number of the grade point at the point (within the merge distance of a piece's vertices) on the
// layer, else on any layer; 0 when there is none.
int GradePointNumberAt(const ZcGePoint3d& point, const CString& layer);
