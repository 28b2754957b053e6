// Kroja_Points_Gradable_Pieces.cpp: grade-point lists over the pieces of the drawing — the copies of one
// grade point across the sizes, references inside a piece's group, and the list that suits a block.
#include <cmath>
#include <limits>

#include "construction/Kroja_Form.h"
#include "construction/Kroja_Part.h"
#include "grading/GradePointBlock.h"
#include "grading/Kroja_Points_Gradable.h"
#include "grading/Kroja_SizePoints.h"
#include "grading/Kroja_Sizes_ZW.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "toolkit/OpenedObject.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/UI_Group.h"

namespace {

// References whose distances to a point differ by less than this are equally near.
constexpr double kEquallyNear = 5.0;

// Gives an empty name when the block's record cannot be opened, so such a reference fails the
// comparison with a real block name and is passed over instead of ending the search.
CString BlockNameOf(const ZcDbBlockReference* ref) {
  OpenedObject<ZcDbBlockTableRecord> block(ref->blockTableRecord(), ZcDb::kForRead);
  return block ? CString(block->getName()) : CString();
}

// The members of the named group of the working drawing; 374 when there is none or it cannot be read.
int GroupMembers(const CString& groupName, ZcDbObjectIdArray& ids) {
  UI_Group group;
  if (group.Find(groupName) != 0) return ToolkitStatus::kNothingHeld;
  OpenedObject<ZcDbGroup> opened(group.objectId(), ZcDb::kForRead);
  if (!opened) return ToolkitStatus::kNothingHeld;
  // The ids are copied out while the group is open; `opened` closes it on return, so the callers
  // open the members with the group already closed.
  opened->allEntityIds(ids);
  return 0;
}

}  // namespace

int Kroja_Points_Gradable::NearestInGroup(const CString& groupName, const CString& block,
                                          const ZcGePoint3d& point) {
  ZcDbObjectIdArray members;
  if (GroupMembers(groupName, members) != 0 || members.isEmpty()) return ToolkitStatus::kNothingHeld;
  ZcDbObjectId nearest;
  // Starting from infinity lets the first matching reference win whatever its distance, and the
  // strict comparison below keeps the earlier of two equally distant ones.
  double nearestDistance = std::numeric_limits<double>::infinity();
  for (const ZcDbObjectId& id : members) {
    OpenedObject<ZcDbBlockReference> ref(id, ZcDb::kForRead);
    // Members that do not open as a block reference are skipped here, whereas BlockNamesAt gives
    // up on a member it cannot open.
    if (!ref || BlockNameOf(ref.get()).CompareNoCase(block) != 0) continue;
    const double d = ref->position().distanceTo(point);
    if (d < nearestDistance) nearestDistance = d, nearest = id;
  }
  // Still null means no member matched. The list is changed only after this test, so a failed
  // search leaves `references` as it was.
  if (nearest.isNull()) return ToolkitStatus::kInvalidId;
  references.append(nearest);
  return 0;
}

int Kroja_Points_Gradable::BlockNamesAt(const CString& groupName, const ZcGePoint3d& point, CStringArray& names) {
  ZcDbObjectIdArray members;
  if (const int es = GroupMembers(groupName, members); es != 0) return es;
  // A negative value means that no reference has been met yet; real distances are zero or more.
  double nearest = -1;
  for (const ZcDbObjectId& id : members) {
    OpenedObject<ZcDbEntity> entity(id, ZcDb::kForRead);
    if (!entity) return ToolkitStatus::kNothingHeld;
    const auto* ref = ZcDbBlockReference::cast(entity.get());
    if (!ref) continue;
    const double c = ref->position().distanceTo(point);
    const CString name = BlockNameOf(ref);
    // With distances 12, 15 and 6 in group order, 12 starts the list, 15 joins it (3 apart), and 6
    // is nearer by 6, so the names are cleared and only that of the last one remains. A name
    // already present is not added twice.
    if (nearest >= 0 && std::fabs(c - nearest) < kEquallyNear) {
      bool present = false;
      for (INT_PTR i = 0; i < names.GetCount(); ++i) present = present || names[i] == name;
      if (!present) names.Add(name);
    } else if (nearest < 0 || c < nearest) {
      nearest = c;
      names.RemoveAll();
      names.Add(name);
    }
  }
  return 0;
}

// The type chosen here decides how copies are found later: AddCopies is virtual, so
// Kroja_SizePoints matches by number and the plain list by position within the piece's groups.
std::unique_ptr<Kroja_Points_Gradable> Kroja_Points_Gradable::PointsForBlock(const CString& block) {
  if (block.CompareNoCase(GradePointBlockName()) == 0) return std::make_unique<Kroja_SizePoints>();
  return std::make_unique<Kroja_Points_Gradable>(block);
}

std::unique_ptr<Kroja_Points_Gradable> Kroja_Points_Gradable::PointsOfCopy(const ZcDbObjectId& reference) {
  // The inner scope closes the reference before AddCopies opens the same one again. The result of
  // AddCopies is not passed on, so a list that is not null can still be empty.
  CString block;
  {
    OpenedObject<ZcDbBlockReference> ref(reference, ZcDb::kForRead);
    if (!ref) return nullptr;
    block = BlockNameOf(ref.get());
  }
  std::unique_ptr<Kroja_Points_Gradable> list = PointsForBlock(block);
  list->AddCopies(reference);
  return list;
}

int Kroja_Points_Gradable::AddCopies(const ZcDbObjectId& reference) {
  ZcGePoint3d at;
  {
    OpenedObject<ZcDbBlockReference> ref(reference, ZcDb::kForRead);
    if (!ref) return ToolkitStatus::kInvalidId;
    at = ref->position();
  }
  Kroja_Form form;
  if (const int es = form.FromEntity(reference); es != 0) return es;
  if (form.pieceName.IsEmpty() || Kroja_Part_Drawer(form.pieceName).count < 1) return 0;
  Kroja_Sizes_ZW sizes;
  sizes.Load();
  for (const Kroja_Size& size : sizes.sizes) {
    // The result is ignored on purpose of the rule that a missing copy adds nothing; an index in
    // `references` therefore need not equal the index of the size in the table.
    NearestInGroup(Kroja_Form(form.pieceName, size.name).GroupName(), blockName, at);
  }
  NearestInGroup(Kroja_Form(form.pieceName, Kroja_Sizes_ZW::BaseSizeName()).GroupName(), blockName, at);
  return 0;
}

// Collects by number over the whole model space, so neither the piece nor the position matters.
// The number goes through text because Kroja_SizePoints_Set takes the text form.
int Kroja_SizePoints::AddCopies(const ZcDbObjectId& copy) {
  const int number = GetNumber(copy);
  CString numberText;
  numberText.Format(L"%d", number);
  const Kroja_SizePoints_Set copies(numberText);
  Kroja_Sizes_ZW sizes;
  sizes.Load();
  for (const Kroja_Size& size : sizes.sizes) {
    ZcDbObjectId found;
    copies.FindOnSize(size.name, found);
    // Appended even when nothing was found, which keeps the indexes in step with the table: sizes
    // 36, 38, 40 without a copy in 38 give a reference, a null id and a reference. Users of the
    // list must expect null ids.
    references.append(found);
  }
  return 0;
}
