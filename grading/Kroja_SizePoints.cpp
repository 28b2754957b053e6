// Kroja_SizePoints.cpp: grade points of a piece's group, and all copies of one grade point.
#include "grading/Kroja_SizePoints.h"

#include "grading/GradePointBlock.h"
#include "toolkit/NumberText.h"

// Quietly: the operation that inserts grade points reports a damaged template itself.
Kroja_SizePoints::Kroja_SizePoints() : Kroja_Points_Gradable(GradePointBlockName()) {
  status = EnsureBlock(nullptr, /*report=*/false);
}

std::unique_ptr<Kroja_Point_Gradable> Kroja_SizePoints::CreatePoint(const ZcDbObjectId& id) const {
  return std::make_unique<Kroja_SizePoint>(id);
}

Kroja_SizePoints_Set::Kroja_SizePoints_Set(const CString& numberText) {
  number = IsNumericText(numberText) ? LeadingInt(numberText) : 0;
  LoadAll();
  const CString tag = GradePointNumberTag();
  for (int i = references.length() - 1; i >= 0; --i) {
    if (GetNumber(references[i], tag) != number) references.removeAt(i);
  }
}
