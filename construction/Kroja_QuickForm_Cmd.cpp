// Kroja_QuickForm_Cmd.cpp: "Kroja:FormBoundary".
#include "construction/Kroja_QuickForm_Cmd.h"

#include <vector>

#include "construction/Kroja_Form_ErrorHandler.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbCurve.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbRegion.h"
#include "host/ed/ZcEdCommandKit.h"
#include "host/ge/ZcGeRegion.h"
#include "module/LoadText.h"
#include "toolkit/PreparedCommands.h"
#include "toolkit/Printer.h"
#include "toolkit/ResBuf.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/ZWUserInput.h"
#include "toolkit/ZW_View.h"

namespace {

// The curves of model space as kernel data (regions and other non-curves left out).
std::vector<ZcGeCurveData> ModelSpaceCurves() {
  std::vector<ZcGeCurveData> out;
  ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
  ZcDbBlockTableRecord* space = nullptr;
  if (!db || zcdbOpenObject(space, db->modelSpaceId(), ZcDb::kForRead) != Zcad::eOk) return out;
  const ZcDbObjectIdArray ids = space->entityIds();
  space->close();
  for (const ZcDbObjectId& id : ids) {
    ZcDbCurve* curve = nullptr;
    if (id.isErased() || zcdbOpenObject(curve, id, ZcDb::kForRead) != Zcad::eOk) continue;
    out.push_back(curve->curveData());
    curve->close();
  }
  return out;
}

// Start, middle and end of a curve piece: two pieces with the same three points (either way round) are
// the same edge.
struct PieceKey {
  ZcGePoint3d start, middle, end;
  bool sameEdge(const PieceKey& o) const {
    const double tol = 1e-6;
    return middle.distanceTo(o.middle) < tol &&
           ((start.distanceTo(o.start) < tol && end.distanceTo(o.end) < tol) ||
            (start.distanceTo(o.end) < tol && end.distanceTo(o.start) < tol));
  }
};

PieceKey KeyOf(const ZcDbCurve* curve) {
  PieceKey key;
  double p0 = 0, p1 = 0;
  curve->getStartParam(p0);
  curve->getEndParam(p1);
  curve->getStartPoint(key.start);
  curve->getEndPoint(key.end);
  curve->getPointAtParam((p0 + p1) / 2, key.middle);
  return key;
}

// Edges shared by two faces of the united area lie inside the outline: both copies go.
void DropSharedEdges(ZcDbVoidPtrArray& pieces) {
  std::vector<PieceKey> keys;
  std::vector<bool> drop(static_cast<size_t>(pieces.length()), false);
  for (void* piece : pieces) {
    const ZcDbCurve* curve = ZcDbCurve::cast(static_cast<ZcDbEntity*>(piece));
    keys.push_back(curve ? KeyOf(curve) : PieceKey{});
  }
  for (size_t i = 0; i < keys.size(); ++i) {
    for (size_t j = i + 1; j < keys.size() && !drop[i]; ++j) {
      if (!drop[j] && keys[i].sameEdge(keys[j])) drop[i] = drop[j] = true;
    }
  }
  ZcDbVoidPtrArray kept;
  for (size_t i = 0; i < drop.size(); ++i) {
    if (drop[i]) delete static_cast<ZcDbEntity*>(pieces[static_cast<int>(i)]);
    else kept.append(pieces[static_cast<int>(i)]);
  }
  pieces = kept;
}

void EraseId(const ZcDbObjectId& id) {
  ZcDbObject* obj = nullptr;
  if (zcdbOpenObject(obj, id, ZcDb::kForWrite) != Zcad::eOk) return;
  obj->erase();
  obj->close();
}

}  // namespace

int TraceRegionAround(const ZcGePoint3d& seed, ZcGeRegion& region) {
  std::vector<ZcGeRegionLoop> loops;
  if (zcgeTraceBoundary(ModelSpaceCurves(), seed, /*detectIslands=*/true, loops) != Zcad::eOk || loops.empty())
    return ToolkitStatus::kNoEntities;
  region = ZcGeRegion(ZcGeRegionData{loops});
  return region.status() == Zcad::eOk ? 0 : ToolkitStatus::kNoEntities;
}

int Kroja_QuickForm_Cmd::AddArea(const ZcGePoint3d& seed) {
  ZcGeRegion traced;
  if (const int es = TraceRegionAround(seed, traced); es != 0) return es;
  if (const Zcad::ErrorStatus es = united.booleanOper(ZcGe::kBoolUnite, traced); es != Zcad::eOk) {
    PrintText(L"! make region by curves! ", /*newLineFirst=*/true);
    PrintStatus(es);
    return es;
  }
  // The drawing shows the area gathered so far as one region.
  if (accumulated.isNull()) {
    auto* entity = new ZcDbRegion;
    entity->setGeRegion(united);
    accumulated = zced_kit::addToModelSpace(entity);
    if (accumulated.isNull()) {
      PrintText(L"RegionByPoint_Trace::Draw", /*newLineFirst=*/true);
      PrintStatus(ToolkitStatus::kNoCopy);
      return ToolkitStatus::kNoCopy;
    }
    return 0;
  }
  ZcDbRegion* entity = nullptr;
  if (zcdbOpenObject(entity, accumulated, ZcDb::kForWrite) != Zcad::eOk) return ToolkitStatus::kInvalidId;
  entity->setGeRegion(united);
  entity->close();
  return 0;
}

void Kroja_QuickForm_Cmd::ExplodeAccumulated() {
  ZcDbRegion* region = nullptr;
  if (accumulated.isNull() || zcdbOpenObject(region, accumulated, ZcDb::kForRead) != Zcad::eOk) return;
  ZcDbVoidPtrArray pieces;
  region->explode(pieces);
  region->close();
  DropSharedEdges(pieces);
  for (void* piece : pieces) {
    const ZcDbObjectId id = zced_kit::addToModelSpace(static_cast<ZcDbEntity*>(piece));
    if (!id.isNull()) curves.Add(id);
  }
  EraseId(accumulated);
  accumulated = ZcDbObjectId::kNull;
  ResBuf regen;
  regen.addString(L"_REGEN");
  regen.RunCommandQuiet();
}

void Kroja_QuickForm_Cmd::Execute() {
  shade.emplace();
  osnap.emplace();
  SetViewMode(6);
  osnap->Set(0);
  RunSimpleCommand(L"_REGEN");
  UndoBegin();
  for (;;) {
    ZcGePoint3d seed;
    if (GetPoint(nullptr, LoadText(40213), /*toWorld=*/true, seed) != 5100) {
      ExplodeAccumulated();
      break;
    }
    if (const int es = AddArea(seed); es != 0) {
      if (es == ToolkitStatus::kNoEntities) {
        Kroja_Form_ErrorHandler(Kroja_Form_ErrorHandler::kNoClosedArea, L"").showMessage();
      }
      UndoEnd();
      return;
    }
  }
  // A failure here is left to the drawing as it stands (what was made stays).
  if (!curves.isEmpty()) MakePiece();
  UndoEnd();
}
