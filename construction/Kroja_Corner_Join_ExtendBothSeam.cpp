// Kroja_Corner_Join_ExtendBothSeam.cpp: A and B each to a seam line, a line between their ends.
#include "construction/Kroja_Corner_Join_ExtendBothSeam.h"

#include <utility>

#include "toolkit/CurveFunctions.h"

int Kroja_Corner_Join_ExtendBothSeam::Validate() const {
  if (const int rc = Kroja_Corner::Validate(); rc != 0) return rc;
  if (!secondOutline.isValid()) return kInvalidCurves;
  if (secondOutline == outline || secondOutline == first || secondOutline == second) return kSameCurves;
  return 0;
}

void Kroja_Corner_Join_ExtendBothSeam::Normalise() {
  CornerGradePoints numbers;
  if (CornerNumbers(numbers) == 0 && numbers.outlineEnd == numbers.firstEnd) std::swap(first, second);
}

int Kroja_Corner_Join_ExtendBothSeam::Join() {
  if (const int rc = Validate(); rc != 0) return rc;
  Normalise();
  // A cut line parallel to the seam line it was offset from does not meet it: it goes to the other one.
  ZcGePoint3d p1, p2;
  if (CornerPoint(first, outline, p1) != 0) {
    if (const int rc = CornerPoint(first, secondOutline, p1); rc != 0) return rc;
  }
  if (const int rc = MakeEndAt(first, p1); rc != 0) return rc;
  if (CornerPoint(second, secondOutline, p2) != 0) {
    if (const int rc = CornerPoint(second, outline, p2); rc != 0) return rc;
  }
  if (const int rc = MakeEndAt(second, p2); rc != 0) return rc;
  return Connect(p1, p2);
}
