// GradeMoves.cpp: placing the copies of a grade point per size, and measuring where they lie.
#include "grading/GradeMoves.h"

#include "grading/Kroja_Sizes_ZW.h"
#include "host/db/ZcDbBlockReference.h"
#include "module/LoadText.h"
#include "toolkit/HostStateGuards.h"
#include "toolkit/OpenedObject.h"
#include "toolkit/PreparedCommands.h"
#include "toolkit/Printer.h"
#include "toolkit/ResBuf.h"
#include "toolkit/ToolkitStatus.h"

namespace {

// Places the copies of one grade point size by size and reads back where they lie. ApplyMoves
// measures every row from the base copy, while DisplacementOf and StepOf go the other way and
// subtract positions, from the base copy or from a neighbouring size. Copies are looked up by size
// name in the list passed in, so that list must be filled beforehand.
constexpr unsigned kNotMovedInSize = 44200;
constexpr unsigned kNoCopyInSize = 44201;
constexpr unsigned kNoBaseCopy = 44202;

void Explain(unsigned text, const CString& size) {
  CString message;
  message.Format(LoadText(text), size);
  PrintText(message, /*newLineFirst=*/true);
}

bool PositionOf(const ZcDbObjectId& id, ZcGePoint3d& at) {
  OpenedObject<ZcDbBlockReference> ref(id, ZcDb::kForRead);
  if (ref) at = ref->position();
  return static_cast<bool>(ref);
}

bool PositionOfSize(const Kroja_Points_Gradable& copies, const CString& size, ZcGePoint3d& at) {
  ZcDbObjectId id;
  return copies.FindOnSize(size, id) && PositionOf(id, at);
}

int Regen() {
  ResBuf list;
  list.addString(L"_REGEN");
  return list.RunCommand();
}

}  // namespace

int ApplyMoves(const Kroja_Points_Gradable& copies, const std::vector<GradeMoveRow>& rows) {
  ZcDbObjectId base;
  // Looked up before UndoBegin, so this early return leaves no undo group open.
  if (!copies.FindBase(base)) {
    PrintText(LoadText(kNoBaseCopy), /*newLineFirst=*/true);
    return ToolkitStatus::kNothingHeld;
  }
  UndoBegin();
  UndoMark();
  int first = 0;
  {
    // Both guards last until the inner brace closes, so the settings are back before UndoEnd and
    // the regeneration.
    PickStyle pickstyle(0);
    OSNAP osnap(0);
    for (const GradeMoveRow& row : rows) {
      const std::unique_ptr<Kroja_Point_Gradable> point = copies.PointOfSize(row.size);
      if (!point) {
        Explain(kNoCopyInSize, row.size);
        // A size without a copy is only reported; it does not change the answer, which can still
        // be 0.
        continue;
      }
      // The base position is read anew for each row, so a row that shifts the base copy also
      // affects later rows: with the base at x = 100, dx = 5 puts it at 105, and a following dx =
      // 10 ends at 115.
      const int es = point->MoveRelative(row.applyX, row.applyY, row.dx, row.dy, base);
      if (es != 0) {
        Explain(kNotMovedInSize, row.size);
        if (first == 0) first = es;
      }
    }
  }
  UndoEnd();
  Regen();
  return first;
}

bool DisplacementOf(const Kroja_Points_Gradable& copies, const CString& size, ZcGeVector3d& displacement) {
  ZcDbObjectId base;
  ZcGePoint3d basePosition, at;
  if (!copies.FindBase(base) || !PositionOf(base, basePosition) || !PositionOfSize(copies, size, at)) return false;
  displacement = at - basePosition;
  return true;
}

bool StepOf(const Kroja_Points_Gradable& copies, const Kroja_Sizes_ZW& sizes, int index, ZcGeVector3d& step) {
  int baseIndex = -1;
  for (int i = 0; i < sizes.GetCount(); ++i) {
    // The first size flagged as base counts; further flags are ignored.
    if (sizes.GetAt(i).base && baseIndex < 0) baseIndex = i;
  }
  if (baseIndex < 0 || index < 0 || index >= sizes.GetCount()) return false;
  if (index == baseIndex) {
    step = ZcGeVector3d(0, 0, 0);
    return true;
  }
  // With the base at index 2, index 0 is measured from 1, index 1 from 2, index 3 from 2 and index
  // 4 from 3. The base itself has returned above, so the neighbour is always inside the table.
  const int neighbour = index < baseIndex ? index + 1 : index - 1;
  ZcGePoint3d at, from;
  if (!PositionOfSize(copies, sizes.GetAt(index).name, at) ||
      !PositionOfSize(copies, sizes.GetAt(neighbour).name, from)) {
    return false;
  }
  step = at - from;
  return true;
}
