// Kroja_SizePoints.h: the grade points of one group of a piece (piece and size name), and
// Kroja_SizePoints_Set, every copy of one grade point in the drawing (all copies sharing its number).
#pragma once

#include "grading/Kroja_Points_Gradable.h"

class Kroja_SizePoints : public Kroja_Points_Gradable {
 public:
  // Takes the block name from the setting "GradePoint" and makes sure the drawing defines the block;
  // `status` says whether it does (0) or why not.
  Kroja_SizePoints();
  std::unique_ptr<Kroja_Point_Gradable> CreatePoint(const ZcDbObjectId& id) const override;
  // Appends the copies of the copy's grade point (same number), one per size of the table in table
  // order, found by the size of their layer; a null id for a size without a copy.
  int AddCopies(const ZcDbObjectId& copy) override;

  CString pieceName;
  CString sizeName;
  int status = 0;
};

class Kroja_SizePoints_Set : public Kroja_SizePoints {
 public:
  // The number read from the text (0 when it is not numeric) and every copy of that grade point.
  explicit Kroja_SizePoints_Set(const CString& numberText);

  int number = 0;
};
