// UI_Kolekcja.cpp: collection operations, entity by entity under the open-use-close rule.
#include "toolkit/UI_Kolekcja.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbCurve.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbEntityNames.h"
#include "host/db/ZcDbMText.h"
#include "host/ed/ZcEdSelection.h"
#include "toolkit/FilterBuffer.h"
#include "toolkit/Layers.h"
#include "toolkit/OpenedObject.h"
#include "toolkit/PreparedCommands.h"
#include "toolkit/Printer.h"
#include "toolkit/ReportFailure.h"
#include "toolkit/SSGet.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/UI_Entity.h"
#include "toolkit/UI_Kolekcja_Iterator.h"

namespace {

// The translation is the fourth column of the matrix. A move by (10, 5, 0) gives (10, 5, 0), while
// a rotation about the origin gives zero, so a multiline text stays where it is.
ZcGeVector3d TranslationOf(const ZcGeMatrix3d& m) { return ZcGeVector3d(m(0, 3), m(1, 3), m(2, 3)); }

// A multiline text keeps its size and direction: it only follows the translation.
Zcad::ErrorStatus TransformOne(ZcDbEntity* entity, const ZcGeMatrix3d& m) {
  if (auto* text = ZcDbMText::cast(entity)) return text->setLocation(text->location() + TranslationOf(m));
  return entity->transformBy(m);
}

// Compares the owner with the model space of the entity's own database. An entity in no database
// answers false.
bool InModelSpace(const ZcDbEntity* entity) {
  ZcDbDatabase* db = entity->database();
  return db && entity->ownerId() == db->modelSpaceId();
}

}  // namespace

void UI_Kolekcja::SelectByClass(ZcRxClass* cls, UI_Kolekcja& target) {
  UI_Kolekcja_Iterator it(*this);
  while (!it.isDone()) {
    // A null from the iterator is skipped without ending the walk. AddUnique also refuses ids that
    // target held before the call.
    ZcDbObject* obj = it.Next();
    if (obj && obj->isKindOf(cls)) target.AddUnique(obj->objectId());
  }
  it.CloseCurrent();
}

void UI_Kolekcja::RemoveNonEntities() {
  // Runs from the end because removeAt shifts later ids down. Removing index 2 of 5 moves 3 and 4
  // to 2 and 3, both already checked.
  for (int i = ids.length() - 1; i >= 0; --i) {
    ZcRxClass* cls = ids[i].objectClass();
    if (!cls || !cls->isDerivedFrom(ZcDbEntity::desc())) ids.removeAt(i);
  }
}

void UI_Kolekcja::SetColorIndex(int index) {
  // Has to come before the cast below, which would turn -1 into 65535.
  if (index < 0) return;
  for (const ZcDbObjectId& id : ids) {
    OpenedObject<ZcDbEntity> e(id, ZcDb::kForWrite);
    if (e) e->setColorIndex(static_cast<uint16_t>(index), /*doSubents=*/true);
  }
}

void UI_Kolekcja::SetColor(const ZcCmColor& color) {
  for (const ZcDbObjectId& id : ids) {
    OpenedObject<ZcDbEntity> e(id, ZcDb::kForWrite);
    if (e) e->setColor(color, /*doSubents=*/true);
  }
}

int UI_Kolekcja::AddUnique(const ZcDbObjectId& id) {
  if (!id.isValid()) return ToolkitStatus::kInvalidId;
  if (ids.contains(id)) return ToolkitStatus::kAlreadyPresent;
  ids.append(id);
  return 0;
}

void UI_Kolekcja::AddSelection(const ads_name selection) {
  int32_t length = 0;
  if (zcedSSLength(selection, &length) != RTNORM) return;
  for (int32_t i = 0; i < length; ++i) {
    ads_name name;
    ZcDbObjectId id;
    // Appended without a check for duplicates, so selecting an entity already held lists it twice.
    // Members whose name or id cannot be had are skipped.
    if (zcedSSName(selection, i, name) == RTNORM && zcdbGetObjectId(id, name) == Zcad::eOk) ids.append(id);
  }
}

void UI_Kolekcja::SelectByTypes(const CStringArray& types, const CString& prompt) {
  FilterBuffer filter;
  filter.beginOr();
  for (INT_PTR i = 0; i < types.GetSize(); ++i) filter.addString(types[i]);
  filter.endOr();
  PrintText(prompt, /*newLineFirst=*/true);
  // The selection is given the chain held by filter, so filter has to stay alive until Run has
  // finished. When Run fails the collection is unchanged.
  SSGet selection(0, nullptr, nullptr, filter.chain());
  if (selection.Run() == 0) ids.append(selection.ids);
}

void UI_Kolekcja::SelectCrossing(const ZcGePoint3d& corner1, const ZcGePoint3d& corner2, const resbuf* filter) {
  SSGet selection(3, &corner1, &corner2, filter);
  if (selection.Run() == 0) ids.append(selection.ids);
}

void UI_Kolekcja::CollectPoints(ZcGePoint3dArray& points) {
  for (const ZcDbObjectId& id : ids) UI_Entity(id).collectPoints(points);
}

int UI_Kolekcja::TransformBy(const ZcGeMatrix3d& m) {
  bool allInModelSpace = true;
  for (const ZcDbObjectId& id : ids) {
    OpenedObject<ZcDbEntity> e(id, ZcDb::kForWrite);
    // Entities handled before this one stay transformed. If the third of five cannot be opened,
    // the first two have moved, the rest have not, and MoveZero is not reached.
    if (!e) return e.status();
    TransformOne(e.get(), m);
    allInModelSpace = allInModelSpace && InModelSpace(e.get());
  }
  // Each entity's opening ends with its pass of the loop, so none is held from here when MoveZero
  // runs. The flag is still true for an empty collection, hence the second test.
  if (allInModelSpace && !ids.isEmpty()) MoveZero(ids);
  return Zcad::eOk;
}

int UI_Kolekcja::Move(const ZcGePoint3d& from, const ZcGePoint3d& to) {
  return TransformBy(ZcGeMatrix3d::translation(to - from));
}

// Unlike TransformBy, this applies the whole matrix to multiline texts too, goes on after a
// failure and does not call MoveZero.
void UI_Kolekcja::TransformEach(const ZcGeMatrix3d& m) {
  for (const ZcDbObjectId& id : ids) {
    OpenedObject<ZcDbEntity> e(id, ZcDb::kForWrite);
    Zcad::ErrorStatus es = e ? e->transformBy(m) : e.status();
    ReportFailure(L"UI_Kolekcja::TransformEach", es);
  }
}

// The target has to be another collection, because AddUnique appends to its ids while this one's
// are being walked.
void UI_Kolekcja::CopyTo(UI_Kolekcja& target) {
  for (const ZcDbObjectId& id : ids) {
    ZcDbObjectId copy = UI_Entity(id).clone();
    ReportFailure(L"UI_Kolekcja::CopyTo", copy.isNull() ? ToolkitStatus::kNoCopy : target.AddUnique(copy));
  }
}

void UI_Kolekcja::SetLayer(const wchar_t* name) {
  ZcDbLayerTableRecord* layer = nullptr;
  // The layer is made once, before any entity is given its name. If that fails, no entity is
  // touched.
  if (GetOrCreateLayer(name, layer) != 0) return;
  for (const ZcDbObjectId& id : ids) {
    UI_Entity entity(id);
    if (entity.isEmpty()) ReportFailure(L"UI_Kolekcja::SetLayer", ToolkitStatus::kInvalidId);
    else entity.setLayer(name);  // reports its own failure
  }
}

// The order and repeats come from other: with A, B, C here and C, D, A, C there, target receives
// C, A, C. It must not be the same collection as other, whose ids are being walked.
void UI_Kolekcja::CommonWith(const UI_Kolekcja& other, UI_Kolekcja& target) const {
  const std::unordered_set<ZcDbObjectId> mine(ids.begin(), ids.end());
  for (const ZcDbObjectId& id : other.ids)
    if (mine.count(id)) target.Add(id);
}

double UI_Kolekcja::GetDistFrom(int index, const ZcGePoint3d& point) const {
  if (index < 0 || index >= ids.length()) return -1.0;
  OpenedObject<ZcDbEntity> e(ids[index], ZcDb::kForRead);
  if (!e) return -1.0;
  if (auto* reference = ZcDbBlockReference::cast(e.get())) return point.distanceTo(reference->position());
  auto* curve = ZcDbCurve::cast(e.get());
  if (!curve) return -1.0;
  ZcGePoint3d closest;
  // Without extension the closest point stays on the curve. For a line from (0, 0) to (10, 0) and
  // the point (13, 4) it is (10, 0), so the distance is 5.
  Zcad::ErrorStatus es = curve->getClosestPointTo(point, closest, /*extend=*/false);
  if (es != Zcad::eOk) {
    ReportFailure(L"UI_Kolekcja::GetDistFrom", es);
    return -1.0;
  }
  return point.distanceTo(closest);
}

// Each distance is measured once and paired with its index, so sorting opens no entities. Ids that
// are not valid are dropped. Distances A 7, B -1, A 7, C 3 give the order B, C, A.
void UI_Kolekcja::SortByDistance(const ZcGePoint3d& point) {
  std::vector<std::pair<double, int>> order;
  order.reserve(static_cast<size_t>(ids.length()));
  for (int i = 0; i < ids.length(); ++i)
    if (ids[i].isValid()) order.emplace_back(GetDistFrom(i, point), i);
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Re-added as AddUnique would (a duplicate keeps only its first place). Duplicates are looked for in
  // the ids themselves, so a collection without any (the usual one) is not hashed in the new order.
  ZcDbObjectIdArray old = ids;
  std::vector<ZcDbObjectId> sorted(old.begin(), old.end());
  std::sort(sorted.begin(), sorted.end());
  const bool duplicates = std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
  // The pairs hold indexes into the old order, so the ids are refilled from the copy in old.
  ids.removeAll();
  std::unordered_set<ZcDbObjectId> seen;
  for (const auto& [distance, i] : order)
    if (!duplicates || seen.insert(old[i]).second) ids.append(old[i]);
}
