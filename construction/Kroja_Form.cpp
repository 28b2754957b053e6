// Kroja_Form.cpp: one group of a pattern piece.
#include "construction/Kroja_Form.h"

#include "construction/Kroja_Settings.h"
#include "grading/GradePointBlock.h"
#include "grading/Kroja_Size_ZW.h"
#include "grading/Kroja_Sizes_ZW.h"
#include "host/db/ZcDbAttribute.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbDictionary.h"
#include "host/db/ZcDbGroup.h"
#include "host/db/ZcDbPoint.h"
#include "host/db/ZcDbPolyline.h"
#include "toolkit/Drawable.h"
#include "toolkit/Extents.h"
#include "toolkit/Layers.h"
#include "toolkit/Printer.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/UI_Entity.h"
#include "toolkit/UI_Group.h"

namespace {

// The group of that name in the database's group dictionary, open in the mode; null when missing.
ZcDbGroup* OpenGroup(ZcDbDatabase* db, const CString& name, ZcDb::OpenMode mode) {
  // The dictionary is closed before the lookup status is tested, so no path leaves it open. The
  // caller has to close the group it gets back.
  ZcDbDictionary* groups = nullptr;
  if (!db || db->getGroupDictionary(groups, ZcDb::kForRead) != Zcad::eOk) return nullptr;
  ZcDbObject* obj = nullptr;
  const Zcad::ErrorStatus es = groups->getAt(name, obj, mode);
  groups->close();
  if (es != Zcad::eOk) return nullptr;
  ZcDbGroup* group = ZcDbGroup::cast(obj);
  // An entry that is not a group is still open at this point, so it is closed here before null is
  // returned.
  if (!group) obj->close();
  return group;
}

// Calls fn on every block reference of the ids, open for write.
template <class F>
void ForEachReference(const ZcDbObjectIdArray& ids, F&& fn) {
  for (const ZcDbObjectId& id : ids) {
    ZcDbBlockReference* ref = nullptr;
    // Members that are not block references fail to open as one and are skipped. The reference is
    // needed only for its attribute ids and is closed before fn changes any attribute.
    if (zcdbOpenObject(ref, id, ZcDb::kForRead) != Zcad::eOk) continue;
    const ZcDbObjectIdArray atts = ref->attributeIds();
    ref->close();
    for (const ZcDbObjectId& attId : atts) {
      ZcDbAttribute* att = nullptr;
      // Attributes are opened for write even when fn only reads them. One that is erased or cannot
      // be opened is passed over without a report.
      if (attId.isErased() || zcdbOpenObject(att, attId, ZcDb::kForWrite) != Zcad::eOk) continue;
      fn(att);
      att->close();
    }
  }
}

// Vertex points of the curves in order, without points closer than the merge distance to one kept.
void DistinctVertices(const ZcDbObjectIdArray& curves, ZcGePoint3dArray& kept) {
  for (const ZcDbObjectId& id : curves) {
    ZcGePoint3dArray points;
    UI_Entity(id).collectPoints(points);
    for (const ZcGePoint3d& p : points) {
      // Each point is compared with every kept point, not just the last one, so the shared end of
      // two curves or the closing point of an outline counts once. Dropped points do not count:
      // with x at 0, 0.05 and 0.12, the second merges into the first, and the third stays because
      // it is 0.12 from 0.
      bool merged = false;
      // The margin keeps points drawn 0.1 apart (10 and 10.1) apart despite rounding.
      for (const ZcGePoint3d& k : kept) merged = merged || p.distanceTo(k) < Kroja_Form::kMergeDistance - 1e-9;
      if (!merged) kept.append(p);
    }
  }
}

}  // namespace

void CloneEntities(const ZcDbObjectIdArray& sources, ZcDbObjectIdArray& clones) {
  CloneByDatabase cloning;
  cloning.sources = sources;
  cloning.Draw();
  clones.append(cloning.ids);
}

ZcDbDatabase* Kroja_Form::Db() const {
  // Resolved at each call, so a form with a null database follows whichever drawing is the working
  // one at that moment.
  return database ? database : zcdbHostApplicationServices()->workingDatabase();
}

// The layer follows from the size name alone; the piece name plays no part in it.
CString Kroja_Form::LayerName() const { return Kroja_Size_ZW(sizeName).LayerName(); }

// The form's fields change only once the group name has been read and split, so every failing
// return leaves the form as it was.
int Kroja_Form::FromEntity(const ZcDbObjectId& entity) {
  if (!entity.isValid()) return ToolkitStatus::kInvalidId;
  UI_Entity wrapped(entity);
  ZcDbObjectId groupId;
  if (wrapped.isEmpty() || !wrapped.getGroupId(groupId)) return ToolkitStatus::kInvalidId;
  ZcDbGroup* group = nullptr;
  if (zcdbOpenObject(group, groupId, ZcDb::kForRead) != Zcad::eOk) return ToolkitStatus::kCannotOpen;
  const CString name = group->name();
  group->close();
  const int bar = name.Find(kSeparator);
  if (bar < 0) return FormStatus::kNameWithoutSeparator;
  // The first separator ends the piece name and a second one ends the size. "Coat|42|x" gives bar
  // 4, piece "Coat", rest "42|x", next 2 and size "42"; the tail is ignored.
  pieceName = name.Left(bar);
  CString rest = name.Mid(bar + 1);
  const int next = rest.Find(kSeparator);
  sizeName = next < 0 ? rest : rest.Left(next);
  // Later calls then work in the entity's own drawing, even when that is not the working one.
  database = entity.database();
  return 0;
}

int Kroja_Form::Members(ZcDbObjectIdArray& ids) const {
  ZcDbGroup* group = OpenGroup(Db(), GroupName(), ZcDb::kForRead);
  if (!group) return ToolkitStatus::kCannotOpen;
  group->allEntityIds(ids);
  group->close();
  return 0;
}

int Kroja_Form::AddEntities(const ZcDbObjectIdArray& ids) {
  ZcDbDatabase* db = Db();
  ZcDbGroup* group = OpenGroup(db, GroupName(), ZcDb::kForWrite);
  if (!group) return ToolkitStatus::kCannotOpen;
  for (const ZcDbObjectId& id : ids) {
    // A group can hold the same entity more than once, so the test keeps a repeated id from being
    // listed twice.
    if (!group->has(id)) group->append(id);
  }
  // The group is closed before the layer step, so the entities are already members if the layer
  // cannot be had and that status is returned.
  group->close();
  const CString layer = LayerName();
  ZcDbLayerTableRecord* record = nullptr;
  if (const int es = GetOrCreateLayer(layer, record, db); es != 0) return es;
  for (const ZcDbObjectId& id : ids) {
    ZcDbEntity* e = nullptr;
    if (zcdbOpenObject(e, id, ZcDb::kForWrite) != Zcad::eOk) continue;
    e->setLayer(layer);
    // 256 is the host's ByLayer colour index.
    e->setColorIndex(256);
    e->close();
  }
  return 0;
}

int Kroja_Form::Extents(ZcDbExtents& box) const {
  ZcDbObjectIdArray ids;
  if (const int es = Members(ids); es != 0) return es;
  return AddExtents(ids, box);
}

int Kroja_Form::CreateGroup() const {
  // A group of that name already there (another piece's, or one left behind) is kept, not replaced.
  return UI_Group().Create(GroupName(), Db()) ? 0 : FormStatus::kGroupNotCreated;
}

// This form is only the source and keeps its own size. The clones go into a second form with the
// same piece and database: "Coat|0" with size "42" fills "Coat|42", and AddEntities moves the
// clones to the layer of size 42.
int Kroja_Form::MakeClone(const CString& size) {
  ZcDbObjectIdArray members;
  if (const int es = Members(members); es != 0) return es;
  ZcDbObjectIdArray clones;
  CloneEntities(members, clones);
  // A group without members ends here too, before a group for the size is made.
  if (clones.isEmpty()) return FormStatus::kNothingCloned;
  Kroja_Form sized(pieceName, size, database);
  if (sized.CreateGroup() != 0) return FormStatus::kGroupNotCreated;
  return sized.AddEntities(clones);
}

int Kroja_Form::Rename(const CString& newPieceName) {
  // The group must be opened before pieceName changes, because GroupName() is built from it. The
  // size part stays: "Coat|42" renamed to "Vest" becomes "Vest|42".
  ZcDbGroup* group = OpenGroup(Db(), GroupName(), ZcDb::kForWrite);
  if (!group) return ToolkitStatus::kCannotOpen;
  pieceName = newPieceName;
  const Zcad::ErrorStatus es = group->setName(GroupName());
  group->close();
  return es;
}

int Kroja_Form::ReplaceNameInAttributes(const CString& oldName, const CString& newName) {
  ZcDbObjectIdArray ids;
  if (const int es = Members(ids); es != 0) return es;
  // Tested after Members, so a group that cannot be opened is reported even when there is no old
  // name to look for.
  if (oldName.IsEmpty()) return 0;
  ForEachReference(ids, [&](ZcDbAttribute* att) {
    CString text = att->textString();
    // Replace counts the occurrences it changed, so attributes without the old name are not
    // rewritten.
    if (text.Replace(oldName, newName) > 0) att->setTextString(text);
  });
  return 0;
}

int Kroja_Form::SetMaterial(const CString& material) {
  ZcDbObjectIdArray ids;
  if (const int es = Members(ids); es != 0) return es;
  // The setting holds the tag to look for and is read once, before the walk. Tags are compared
  // without regard to case.
  const CString tag = Kroja_Settings().GetValue(L"MaterialAttribute");
  ForEachReference(ids, [&](ZcDbAttribute* att) {
    if (tag.CompareNoCase(att->tag()) == 0) att->setTextString(material);
  });
  return 0;
}

CString Kroja_Form::GetMaterial() const {
  ZcDbObjectIdArray ids;
  // A group that cannot be opened gives the same empty text as a piece with no material.
  if (Members(ids) != 0) return CString();
  const CString tag = Kroja_Settings().GetValue(L"MaterialAttribute");
  CString material;
  ForEachReference(ids, [&](ZcDbAttribute* att) {
    // The walk has no early exit, so the emptiness test is what makes the first non-empty value
    // stand.
    if (material.IsEmpty() && tag.CompareNoCase(att->tag()) == 0) material = att->textString();
  });
  return material;
}

int Kroja_Form::CreateFromCurves(const ZcDbObjectIdArray& curves) {
  ZcGePoint3dArray vertices;
  DistinctVertices(curves, vertices);
  // The group has to exist before AddEntities can open it, and it is made before any grade point
  // is inserted.
  if (const int es = CreateGroup(); es != 0) return es;
  // The number is asked for once and then counted up here: a start of 7 with three vertices gives
  // 7, 8 and 9.
  int number = NextNumber();
  const GradePointSettings settings = GradePointSettings::Read();
  ZcDbObjectIdArray gradePoints;
  for (const ZcGePoint3d& p : vertices) {
    ZcDbObjectId ref;
    if (const int es = InsertGradePoint(p, number++, ref, settings); es != 0) return es;
    gradePoints.append(ref);
  }
  // Grade points and curves must both be in the base group before the sizes are made, since
  // MakeClone copies whatever the group holds at that time.
  if (const int es = AddEntities(gradePoints); es != 0) return es;
  if (const int es = AddEntities(curves); es != 0) return es;
  Kroja_Sizes_ZW sizes;
  sizes.Load(Db());
  for (const Kroja_Size& size : sizes.sizes) {
    // The first size that fails stops the loop; the base group and the sizes already made stay in
    // the drawing.
    if (const int es = MakeClone(size.name); es != 0) return es;
  }
  return 0;
}
