// GradePointsAt.cpp: the piece at the point, its nearest blocks, and their copies in every size.
#include "grading/GradePointsAt.h"

#include "construction/Kroja_Form.h"
#include "construction/Kroja_Parts.h"
#include "grading/Kroja_Sizes_ZW.h"
#include "host/db/ZcDbDatabase.h"
#include "toolkit/ToolkitStatus.h"

namespace {

// Turns a point into lists of grade-point copies in two stages. The piece at the point gives the
// base-size group, and the block names found near the point in that group decide which lists are
// built. Each list is then filled from the groups of the piece, whose names join piece, separator
// and size. Copies are matched by block and position; their numbers are not compared.
CString GroupName(const CString& piece, const CString& size) { return piece + Kroja_Form::kSeparator + size; }

}  // namespace

int FindGradePointsAt(const ZcGePoint3d& point, GradePointLists& lists) {
  Kroja_Parts parts;
  Kroja_Part piece;
  if (parts.Load() != 0 || !parts.PieceAtPoint(point.x, point.y, piece) || piece.name.IsEmpty() || piece.count < 1)
    return ToolkitStatus::kNothingHeld;
  const CString baseGroup = GroupName(piece.name, Kroja_Sizes_ZW::BaseSizeName());
  CStringArray names;
  if (Kroja_Points_Gradable::BlockNamesAt(baseGroup, point, names) != 0 || names.GetSize() == 0)
    return ToolkitStatus::kNothingHeld;
  Kroja_Sizes_ZW sizes;
  sizes.Load();
  ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
  for (int i = 0; i < names.GetSize(); ++i) {
    std::unique_ptr<Kroja_Points_Gradable> copies = Kroja_Points_Gradable::PointsForBlock(names[i]);
    // A block the drawing does not define is not searched for, but its list is still returned, so
    // there is one list per name.
    if (db && !db->blockId(names[i]).isNull()) {
      for (const Kroja_Size& size : sizes.sizes) copies->NearestInGroup(GroupName(piece.name, size.name), names[i], point);
      copies->NearestInGroup(baseGroup, names[i], point);
    }
    lists.push_back(std::move(copies));
  }
  return 0;
}
