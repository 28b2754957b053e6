// Layout_drawer_description.cpp: a placed piece's label built from the plot settings and inserted.
#include "plot/Layout_drawer_description.h"

#include "plot/Kroja_Desc_LayoutVars.h"
#include "plot/Plot_Settings.h"
#include "toolkit/Extents.h"
#include "toolkit/Printer.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/UI_AttDefList.h"

// Prepares the text label of one placed piece and puts it into the drawing. The constructor takes
// the template and scale from the plot settings, with 1.0 for a scale of zero or less, then
// collects the piece's variables and the template's attribute definitions. Insert relies on that
// preparation and ends by tagging the new entity.
Layout_drawer_description::Layout_drawer_description(const ZcDbObjectId& piece)
    : Kroja_Description(LayoutTemplatePath(GetPlotSetting(L"FormDescriptionDefaultName")), {}), piece(piece) {
  scale = Plot_Settings().GetReal(L"FormDescriptionDefaultSize");
  if (scale <= 0) scale = 1.0;
  InitVariables();
}

void Layout_drawer_description::InitVariables() {
  if (!piece.isValid()) return;
  Kroja_Desc_FormVars::AppendPieceVariables(piece, *variables);
  ZcDbObjectId block;
  CString name;
  UI_AttDefList definitions;
  int found = TemplateBlock(block, name);
  if (found == 0) found = definitions.Read(block);
  if (found != 0) {
    PrintText(L"Layout_drawer_description::InitVariables");
    PrintText(L"  ");
    PrintStatus(found);
    return;
  }
  pairs = definitions.definitions;
}

int Layout_drawer_description::Insert() {
  // An invalid piece returns here without touching status, which still holds its initial 374.
  if (!piece.isValid()) return ToolkitStatus::kInvalidId;
  const ZcDbExtents box = EntityExtents(piece);
  // Half the box diagonal added to the lower corner: (10, 20) and (30, 60) give (20, 40).
  const ZcGePoint3d centre = box.minPoint() + (box.maxPoint() - box.minPoint()) / 2;
  if (const int placed = InsertAt(centre); placed != 0) {
    PrintText(L"Layout_drawer_description::Insert");
    PrintStatus(placed);
    return status = placed;
  }
  // Set before AddTag, which is given the tag but no entity.
  id = inserted;
  if (const int tagged = AddTag(LayoutTag::kDescription); tagged != 0) {
    PrintText(L"Layout_drawer_description::Insert");
    PrintText(L" MARK ");
    PrintStatus(tagged);
    return status = tagged;
  }
  return status = 0;
}
