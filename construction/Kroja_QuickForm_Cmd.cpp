// Kroja_QuickForm_Cmd.cpp: "Kroja:FormBoundary".
#include "construction/Kroja_QuickForm_Cmd.h"

#include "construction/Kroja_Form_ErrorHandler.h"
#include "module/LoadText.h"
#include "toolkit/PreparedCommands.h"
#include "toolkit/Printer.h"
#include "toolkit/RegionByPoint_Trace.h"
#include "toolkit/Regions.h"
#include "toolkit/ResBuf.h"
#include "toolkit/UI_Entity.h"
#include "toolkit/ZWUserInput.h"
#include "toolkit/ZW_View.h"

// Gathers picked areas into one region, then breaks that region into the curves from which the
// piece is made. Execute calls AddArea for each pick until the point prompt returns something
// other than a point; only then does ExplodeAccumulated fill the curves that MakePiece needs.
int Kroja_QuickForm_Cmd::AddArea(const ZcGePoint3d& seed) {
  RegionByPoint_Trace traced(seed);
  const int es = traced.Draw();
  if (traced.lastStatus != 0) {
    if (traced.lastStatus != kNoClosedArea) PrintStatus(traced.lastStatus);
    return traced.lastStatus;
  }
  // Every region found joins the area gathered so far, which the drawing shows as one region.
  for (const ZcDbObjectId& region : traced.ids) {
    if (const int united = UniteRegions(region, accumulated); united != 0) {
      PrintText(L"! make region by curves! ", /*newLineFirst=*/true);
      PrintStatus(united);
      return united;
    }
  }
  return es;
}

void Kroja_QuickForm_Cmd::ExplodeAccumulated() {
  if (accumulated.isNull()) return;
  ZcDbObjectIdArray outline;
  ExplodeRegion(accumulated, outline);
  for (const ZcDbObjectId& id : outline) curves.Add(id);
  // The region is erased only after its outline has been collected, and the null id lets a second
  // call return at once.
  UI_Entity(accumulated).erase();
  accumulated = ZcDbObjectId::kNull;
  ResBuf regen;
  regen.addString(L"_REGEN");
  regen.RunCommandQuiet();
}

void Kroja_QuickForm_Cmd::Execute() {
  shade.emplace();
  osnap.emplace();
  SetViewMode(6);
  // The guards must exist before the view mode and snap are changed, since they restore the
  // earlier state.
  osnap->Set(0);
  RunSimpleCommand(L"_REGEN");
  UndoBegin();
  for (;;) {
    ZcGePoint3d seed;
    if (GetPoint(nullptr, LoadText(40213), /*toWorld=*/true, seed) != 5100) {
      ExplodeAccumulated();
      break;
    }
    // Any failing pick ends the command without making a piece; the undo group is closed on this
    // path too.
    if (const int es = AddArea(seed); es != 0) {
      if (es == kNoClosedArea) Kroja_Form_ErrorHandler(Kroja_Form_ErrorHandler::kNoClosedArea, L"").showMessage();
      UndoEnd();
      return;
    }
  }
  // A failure here is left to the drawing as it stands (what was made stays).
  if (!curves.isEmpty()) MakePiece();
  UndoEnd();
}
