// PointMarker_cmd.cpp: the symbol chosen, then placed at each picked point of a piece in every size.
#include "construction/PointMarker_cmd.h"

#include "construction/Kroja_Part.h"
#include "construction/Kroja_Parts.h"
#include "construction/Kroja_SpecialPoint.h"
#include "grading/Kroja_Points_Gradable.h"
#include "module/LoadText.h"
#include "toolkit/BlockInsert.h"
#include "toolkit/NumberText.h"
#include "toolkit/Printer.h"
#include "toolkit/Rotation_UserSelector.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/ZWUserInput.h"
#include "ui/Drawing_Selector.h"

namespace {

constexpr int kSizeDecimals = 4;
constexpr int kCancelled = 180;

}  // namespace

void PointMarker_cmd::Execute() {
  marker.ReadIfNeeded();
  Drawing_Selector selector(marker.source, FormatReal(kSizeDecimals, marker.size));
  if (selector.DoModal() != IDOK) return;
  chosenSize = selector.Value();
  // With no drawing picked, the marker's own source is used; a folder is resolved to its first
  // drawing here, so every pick inserts the same symbol.
  chosenSource = SymbolDrawingOf(selector.SelectedPath().IsEmpty() ? marker.source : selector.SelectedPath());
  if (EnsureSymbolBlock(Kroja_SpecialPoint(chosenSource, chosenSize)) == 0) {
    while (GetPoint(nullptr, LoadText(prompt), /*toWorld=*/true, lastPoint) == RTNORM) {
      const int es = PlaceAt(lastPoint);
      if (es == kCancelled) break;
      // A failed placement is reported and the next point is asked for; just a cancelled turn
      // leaves the loop.
      if (es != 0) PrintStatus(es);
    }
  }
  // Runs however the picking ended, even when the symbol's block failed. It stores the selector's
  // path, not chosenSource, so a folder source stays a folder.
  marker.Choose(chosenSize, selector.SelectedPath());
}

// Inserts the symbol, copies it into the sizes of the piece found at the point, then turns all the
// references together. Outside any piece the marker stands alone but is still turned.
int PointMarker_cmd::PlaceAt(const ZcGePoint3d& point) {
  lastInserted.setLogicalLength(0);
  Kroja_SpecialPoint symbol(chosenSource, chosenSize);
  if (const int es = symbol.InsertAt(point); es != 0) return es;
  lastInserted.append(symbol.reference);
  Kroja_Parts parts;
  parts.Load();
  Kroja_Part found;
  if (parts.PieceAtPoint(point.x, point.y, found) && !found.name.IsEmpty() && found.count > 0) {
    Kroja_Part_Drawer piece(found.name);
    ZcDbObjectIdArray one;
    one.append(symbol.reference);
    if (const int es = piece.AddToAllSizes(one); es != 0) return es;
    CString blockName;
    symbol.FindBlock(blockName);
    Kroja_Points_Gradable copies(blockName);
    copies.AddCopies(symbol.reference);
    // The check keeps each id in the list once, even if the original is among the collected
    // references.
    for (const ZcDbObjectId& id : copies.references)
      if (!lastInserted.contains(id)) lastInserted.append(id);
  }
  // Escape while turning takes this marker away again, as if the point had not been picked.
  if (Rotation_UserSelector(lastInserted, point, ZcGeVector3d()).Execute() != 0) {
    // The list holds the marker and its copies, so they go together; emptying it afterwards leaves
    // no erased ids behind.
    for (const ZcDbObjectId& id : lastInserted) EraseEntity(id);
    lastInserted.setLogicalLength(0);
    return kCancelled;
  }
  return 0;
}
