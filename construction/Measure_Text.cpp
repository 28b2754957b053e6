// Measure_Text.cpp: the tape's length text made, refreshed at every update and erased at the end.
#include "construction/Measure_Text.h"

#include "construction/Kroja_Miarka_Subject.h"
#include "host/db/ZcDbDatabase.h"
#include "toolkit/BlockInsert.h"
#include "toolkit/NumberText.h"
#include "toolkit/PointFunctions.h"
#include "toolkit/ZWVariable.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kViewSizeParts = 30.0;

// The text runs across the tape's direction; turned half round when it would read upside down.
double ReadableRotation(const ZcGeVector3d& direction) {
  double rotation = AngleOf(ZcGePoint3d::kOrigin, ZcGePoint3d::kOrigin + direction) + kHalfPi;
  if (rotation > 2 * kPi) rotation -= 2 * kPi;
  if (rotation > kHalfPi + 1e-9 && rotation <= 3 * kHalfPi + 1e-9) rotation += kPi;
  return rotation >= 2 * kPi ? rotation - 2 * kPi : rotation;
}

}  // namespace

Measure_Text::Measure_Text() {
  if (text.Create(L"", ZcGePoint3d::kOrigin) == 0) zcdbSetTransient(text.objectId(), true);
}

Measure_Text::~Measure_Text() { EraseEntity(text.objectId()); }

void Measure_Text::Update() {
  if (!subject) return;
  const ZcGeVector3d direction = subject->CurrentDirection();
  text.setContents(FormatReal(kDigits, subject->MeasuredLength()));
  text.setTextHeight(GetRealVar(L"VIEWSIZE") / kViewSizeParts);
  text.setLocation(subject->CurrentPoint());
  text.setRotation(ReadableRotation(direction));
}
