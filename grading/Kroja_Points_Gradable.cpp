// Kroja_Points_Gradable.cpp: lists of grade-point copies and the next grade-point number.
#include "grading/Kroja_Points_Gradable.h"

#include <algorithm>
#include <limits>

#include "grading/GradePointBlock.h"
#include "grading/Kroja_SizePoints.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"

namespace {

// Collects the references of one block and picks among them by layer or position. A copy's size is
// read from its layer name, so moving a copy to another layer changes the size it counts for. The
// list must be filled before FindOnSize, FindBase, Nearest or PointOfSize is called, as they
// search only what it holds. NextNumber loads a separate list to look through the whole model
// space.
CString LayerOf(const ZcDbObjectId& id) {
  ZcDbEntity* e = nullptr;
  if (zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) return CString();
  CString layer = e->layer();
  e->close();
  return layer;
}

ZcGePoint3d PositionOf(const ZcDbObjectId& id) {
  ZcDbBlockReference* ref = nullptr;
  if (zcdbOpenObject(ref, id, ZcDb::kForRead) != Zcad::eOk) return ZcGePoint3d();
  const ZcGePoint3d at = ref->position();
  ref->close();
  return at;
}

// The size name of a layer: every "^" and "'" removed.
CString SizeOfLayer(CString layer) {
  // A base layer "^38" gives "38", so the base copy is also found under its plain size name.
  layer.Replace(L"^", L"");
  layer.Replace(L"'", L"");
  return layer;
}

}  // namespace

// The caller owns the point, which holds just the id; letting it go leaves the drawing unchanged.
std::unique_ptr<Kroja_Point_Gradable> Kroja_Points_Gradable::CreatePoint(const ZcDbObjectId& id) const {
  return std::make_unique<Kroja_Point_Gradable>(id);
}

// Appends without clearing, so it belongs on an empty list; a second call would list each
// reference twice.
void Kroja_Points_Gradable::LoadAll() {
  ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
  if (!db || blockName.IsEmpty()) return;
  const ZcDbObjectId block = db->blockId(blockName);
  if (block.isNull()) return;
  ZcDbBlockTableRecord* space = nullptr;
  if (zcdbOpenObject(space, db->modelSpaceId(), ZcDb::kForRead) != Zcad::eOk) return;
  // The ids are copied so that model space can be closed before its entities are opened.
  const ZcDbObjectIdArray entities = space->entityIds();
  space->close();
  for (const ZcDbObjectId& id : entities) {
    ZcDbBlockReference* ref = nullptr;
    if (id.isErased() || zcdbOpenObject(ref, id, ZcDb::kForRead) != Zcad::eOk) continue;
    // Only references placed directly in model space are seen, not those nested inside other
    // blocks.
    if (ref->blockTableRecord() == block) references.append(id);
    ref->close();
  }
}

void Kroja_Points_Gradable::KeepLayer(const CString& layerName) {
  LoadAll();
  // Runs backwards, so a removal does not shift the entries still to be checked.
  for (int i = references.length() - 1; i >= 0; --i) {
    // The whole layer name is compared here, marks included: "^38" and "38" differ, unlike in
    // FindOnSize.
    if (LayerOf(references[i]).CompareNoCase(layerName) != 0) references.removeAt(i);
  }
}

bool Kroja_Points_Gradable::FindOnSize(const CString& sizeName, ZcDbObjectId& id) const {
  for (const ZcDbObjectId& ref : references) {
    if (SizeOfLayer(LayerOf(ref)).CompareNoCase(sizeName) == 0) {
      id = ref;
      return true;
    }
  }
  return false;
}

bool Kroja_Points_Gradable::FindBase(ZcDbObjectId& id) const {
  for (const ZcDbObjectId& ref : references) {
    // A "^" anywhere in the layer name marks the base copy; the first such reference wins.
    if (LayerOf(ref).Find(L'^') >= 0) {
      id = ref;
      return true;
    }
  }
  return false;
}

int Kroja_Points_Gradable::Nearest(const ZcGePoint3d& point) const {
  int best = -1;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (int i = 0; i < references.length(); ++i) {
    const double d = PositionOf(references[i]).distanceTo(point);
    // The strict comparison keeps the earlier of two equally near copies; an empty list leaves -1.
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

std::unique_ptr<Kroja_Point_Gradable> Kroja_Points_Gradable::PointOfSize(const CString& sizeName) const {
  ZcDbObjectId id;
  if (!FindOnSize(sizeName, id)) return nullptr;
  return CreatePoint(id);
}

int NextNumber() {
  const GradePointSettings settings = GradePointSettings::Read();
  Kroja_Points_Gradable all(settings.blockName);
  all.LoadAll();
  int largest = 0;
  // Numbers 3 and 12 beside a text that is not numeric give 12, so the next is 13. Gaps are not
  // filled, and a drawing without grade points starts at 1.
  for (const ZcDbObjectId& id : all.references) largest = std::max(largest, GetNumber(id, settings.numberTag));
  return largest + 1;
}
