// Layout_draw_form.cpp: the two placements; each ends by moving the closing line to the used length.
#include "plot/Layout_draw_form.h"

#include <optional>

#include "plot/LayoutDrawerInsertCalc.h"
#include "toolkit/BlockInsert.h"
#include "toolkit/Coordinates.h"
#include "toolkit/ResBuf.h"

namespace {

// Places one piece block, either where the box search finds room or at the origin, from where the
// user drags it. Both ways insert the block, keep its reference as the id and end with the closing
// line.
int SearchStatus(int status) {
  switch (status) {
    case LayoutDrawerInsertCalc::kEmptyName:
    case LayoutDrawerInsertCalc::kBlockMissing:
    case LayoutDrawerInsertCalc::kNotInserted:
    case LayoutDrawerInsertCalc::kNoRoom:
      return status;
    default:
      return Layout_draw_form_ByCalc::kOtherFailure;
  }
}

}  // namespace

int Layout_draw_form_ByCalc::Draw() {
  ZcGePoint3d insertion;
  double usedLength = 0;
  std::optional<Layout_drawer> layout;  // the search's, bound to the border before the piece came
  {
    LayoutDrawerInsertCalc search(blockName, rotation);
    if (const int status = search.Prepare(); status != 0) return SearchStatus(status);
    ZcGePoint3d target;
    if (const int status = search.Search(target); status != 0) return SearchStatus(status);
    insertion = search.InsertionPoint(target);
    // Worked out while the search still exists, so the closing line can be moved later without
    // measuring the pieces again.
    usedLength = search.UsedLengthWith(target);
    layout.emplace(search.drawer);
  }  // the temporary reference goes here
  ZcDbObjectId reference;
  const double radians = rotation / 180.0 * M_PI;
  if (const int status = InsertBlock(blockName, insertion, ZcGeVector3d::kZAxis, 1.0, radians, reference))
    return status;
  id = reference;
  layout->UpdateClosingLine(usedLength);
  return 0;
}

int Layout_draw_form_ByUser::Draw() {
  ZcDbObjectId reference;
  const double radians = rotation / 180.0 * M_PI;
  if (const int status = InsertBlock(blockName, ZcGePoint3d::kOrigin, ZcGeVector3d::kZAxis, 1.0, radians, reference))
    return status;
  id = reference;
  // The command reads points in the user's coordinate system, so the world origin is converted
  // first; otherwise the base point would miss the inserted piece.
  const ZcGePoint3d base = ToUcs(ZcGePoint3d::kOrigin);
  ResBuf move;
  move.addString(L"_MOVE");
  move.addId(reference);
  // The empty string ends the command's selection of objects.
  move.addString(L"");
  move.addPoint(base.x, base.y, base.z);
  // The backslash pauses the command for the user's own target point.
  move.addString(L"\\");
  if (move.RunCommand() != RTNORM) return kMoveNotEnded;
  // A new drawer with no length given measures the pieces where the user left them.
  Layout_drawer().UpdateClosingLine();
  return 0;
}
