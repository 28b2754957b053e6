// FullEntityMeasure_Cmd.cpp: "Kroja:MeasureEntity".
#include "construction/FullEntityMeasure_Cmd.h"

#include "module/LoadText.h"
#include "toolkit/FilterBuffer.h"
#include "toolkit/HostStateGuards.h"
#include "toolkit/LengthCalculator.h"
#include "toolkit/NumberText.h"
#include "toolkit/Printer.h"
#include "toolkit/SSGet.h"
#include "toolkit/ZWUserInput.h"

// False has two causes that Execute tells apart by the status: a failed selection keeps its
// nonzero status and ends silently, while an empty one with status 0 prints text 44102.
bool FullEntityMeasure_Cmd::Select() {
  FilterBuffer filter;
  filter.beginOr();
  for (const wchar_t* type : {L"LINE", L"ARC", L"SPLINE", L"*POLYLINE"}) filter.addString(type);
  filter.endOr();
  PrintText(LoadText(40229), /*newLineFirst=*/true);
  SSGet selection(4, nullptr, nullptr, filter.chain());
  status = selection.Run();
  ids = selection.ids;
  pickPoint = selection.pickPoint;
  return status == 0 && !ids.isEmpty();
}

void FullEntityMeasure_Cmd::DragText() {
  OSNAP snap;
  ZcGePoint3d target;
  // Any answer but a point returns before the move and leaves the status at 0.
  if (GetPoint(&pickPoint, LoadText(40230), /*toWorld=*/true, target) != RTNORM) return;
  status = label.setLocation(target);
}

void FullEntityMeasure_Cmd::Execute() {
  if (!Select()) {
    if (status == 0) PrintText(LoadText(44102), /*newLineFirst=*/true);
    return;
  }
  total = TotalLength(ids);
  // The text is created at the pick point before the drag, so it already exists if the user gives
  // no target.
  status = label.Create(FormatReal(kDigits, total), pickPoint);
  if (status != 0) return PrintStatus(status);
  text = label.objectId();
  DragText();
}
