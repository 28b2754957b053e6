// Kroja_Observer_AddPoint.h: the numbered preview of a new grade point slid along an outline curve, which at
// the finish puts a copy on the matching outline curve of every size of the piece and splits it there.
#pragma once

#include "construction/Kroja_Observer_Symbol.h"

class Kroja_Observer_AddPoint : public Kroja_Observer_Symbol {
 public:
  // The preview: a reference of the block source at the origin with the scale, numbered at once.
  Kroja_Observer_AddPoint(const CString& blockSource, double scale);

  // Copies in every size, or, for a preview on no outline curve between two grade points or outside
  // every piece, nothing at all: the preview goes and the reason is printed.
  void Finished() override;
  // The outline curve of the size between the two grade points (never a cut line); null when none.
  ZcDbObjectId CurveForSize(const Kroja_Size& size) override;
  // A copy of the preview's grade point in the piece's group of the size, its curves split there.
  void PlaceForSize(const ZcGePoint3d& point, const Kroja_Size& size) override;

  int number = 0;  // of the new grade point
  int status = 0;  // of inserting the preview
};
