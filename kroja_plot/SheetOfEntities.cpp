// SheetOfEntities.cpp: walking the entities, their groups and the contents of their blocks onto a sheet.
#include "kroja_plot/SheetOfEntities.h"

#include <cmath>

#include "construction/Kroja_Form.h"
#include "grading/GradePointBlock.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbCurve.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbText.h"
#include "kroja_plot/CurveSampling.h"
#include "kroja_plot/Exchange_Settings.h"
#include "kroja_plot/StyleOfDrawing.h"
#include "toolkit/OpenedObject.h"

namespace {

// Flattens drawing entities into the paths and texts of a PlotSheet. SheetOfEntities settles which
// ids to draw and hands each opened entity to AddEntity, which stores a text, samples a curve
// through AddCurve, or explodes a block reference and calls itself on the parts. Other kinds of
// entity add nothing.
void AddEntity(const ZcDbEntity& e, PlotSheet& sheet, Exchange_Settings& settings, double tol, const CString& gradePoint, int depth);

void AddCurve(const ZcDbCurve& c, PlotSheet& sheet, int pen, double tol) {
  PlotPath path;
  path.pen = pen;
  if (!SampleCurve(c, tol, path.points)) return;
  sheet.paths.push_back(std::move(path));
}

void AddEntity(const ZcDbEntity& e, PlotSheet& sheet, Exchange_Settings& settings, double tol, const CString& gradePoint,
               int depth) {
  // The pen is looked up for each entity, so a part of a block takes the pen of its own layer, not
  // that of the reference.
  const int pen = settings.PenOfLayer(e.layer().c_str());
  if (const ZcDbText* t = ZcDbText::cast(&e)) {
    sheet.texts.push_back({{t->position().x, t->position().y}, t->height(), t->rotation(), Utf8(t->textString()), pen});
    return;
  }
  if (const ZcDbBlockReference* ref = ZcDbBlockReference::cast(&e)) {
    OpenedObject<ZcDbBlockTableRecord> block(ref->blockTableRecord(), ZcDb::kForRead);
    // A reference placed directly in the drawing has depth 0, so nesting is followed through depth
    // 4 and a reference at depth 5 is dropped.
    if (!block || depth > 4 || CString(block->getName()).CompareNoCase(gradePoint) == 0) return;
    block.close();
    ZcDbVoidPtrArray parts;
    if (ref->explode(parts) != Zcad::eOk) return;
    for (int i = 0; i < parts.length(); ++i) {
      auto* part = static_cast<ZcDbEntity*>(parts[i]);
      AddEntity(*part, sheet, settings, tol, gradePoint, depth + 1);
      // Exploding yields new objects outside the database that belong to the caller, so each is
      // deleted once its geometry is on the sheet.
      delete part;
    }
    return;
  }
  if (const ZcDbCurve* c = ZcDbCurve::cast(&e)) AddCurve(*c, sheet, pen, tol);
}

}  // namespace

ZcDbObjectIdArray ModelSpaceEntities() {
  ZcDbObjectIdArray ids;
  ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
  OpenedObject<ZcDbBlockTableRecord> space(db->modelSpaceId(), ZcDb::kForRead);
  if (space) ids = space->entityIds();
  return ids;
}

PlotSheet SheetOfEntities(const ZcDbObjectIdArray& picked, Exchange_Settings& settings, double chordTolerance) {
  ZcDbObjectIdArray ids;
  if (picked.isEmpty()) {
    ids = ModelSpaceEntities();
  } else {
    for (const ZcDbObjectId& id : picked) {
      Kroja_Form form;
      ZcDbObjectIdArray members;
      if (form.FromEntity(id) == 0 && form.Members(members) == 0) {
        // Two picked lines of one piece both lead to the same group; the contains test keeps its
        // members from being drawn twice.
        for (const ZcDbObjectId& m : members) if (!ids.contains(m)) ids.append(m);
      } else if (!ids.contains(id)) {
        ids.append(id);
      }
    }
  }
  PlotSheet sheet;
  const CString gradePoint = GradePointBlockName();
  for (const ZcDbObjectId& id : ids) {
    OpenedObject<ZcDbEntity> e(id, ZcDb::kForRead);
    // An entity that cannot be opened is skipped, and the rest are still drawn.
    if (!e) continue;
    AddEntity(*e.get(), sheet, settings, chordTolerance, gradePoint, 0);
  }
  return sheet;
}
