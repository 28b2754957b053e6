// PartSetDescription.cpp: drawing the header, the table of pieces and the free text.
#include "descriptions/PartSetDescription.h"

#include <vector>

#include "construction/Kroja_Parts.h"
#include "descriptions/Kroja_Description.h"
#include "descriptions/PartSetTable_Settings.h"
#include "descriptions/PartsSetTable.h"
#include "host/db/ZcDbTable.h"
#include "toolkit/Extents.h"
#include "toolkit/Printer.h"
#include "toolkit/ResBuf.h"
#include "toolkit/UIS_MText.h"

// The sheet is drawn downwards, and the array of created objects carries the position from step to
// step. Each step appends its object once it has succeeded, and the next one is placed below the
// box around those already there. The order of header, table and text is therefore fixed, and a
// failing status skips the steps that remain.
PartSetDescription::PartSetDescription() : created(0, 8) {}

ZcGePoint3d PartSetDescriptionDefault::Below(double gap) const {
  // Needs at least one created object, as an empty box has no usable corner; Draw ensures this by
  // calling it after the header has succeeded. A lower left corner of (10, 5) and a gap of 2 give
  // (10, 3).
  ZcDbExtents box;
  AddExtents(created, box);
  return ZcGePoint3d(box.minPoint().x, box.minPoint().y - gap, 0);
}

int PartSetDescriptionDefault::Draw(const ZcGePoint3d& point) {
  const double gap = PartSetTable_Settings().GetReal(L"DecriptiorSize");
  int es = DrawHeader(point);
  if (es == 0) es = DrawTable(Below(gap));
  if (es == 0) es = DrawText(Below(gap));
  // Runs after a failure too, so what was drawn until then is shown.
  RunSimpleCommand(L"_REGEN");
  return es;
}

int PartSetDescriptionDefault::DrawHeader(const ZcGePoint3d& point) {
  Kroja_Description description(headerTemplate, headerPairs, scale);
  if (const int es = description.InsertAt(point); es != 0) return es;
  header = description.inserted;
  created.append(header);
  return 0;
}

int PartSetDescriptionDefault::DrawTable(const ZcGePoint3d& point) {
  Kroja_Parts parts;
  if (const int es = parts.Load(); es != 0) return es;
  std::vector<PartsSetTable::Row> rows;
  // The rows come from the piece records stored in the drawing.
  for (const Kroja_Part& part : parts.parts)
    rows.push_back({part.name, Kroja_Part_Drawer(part.name).GetMaterial(), part.mode, part.count});
  PartsSetTable sheet(scale);
  if (const int es = sheet.Fill(rows, space); es != 0) return es;
  PartSetTable_Settings settings;
  const double ratios[4] = {settings.GetReal(L"LPColumnWidthRatio"), settings.GetReal(L"NameColumnWidthRatio"),
                            settings.GetReal(L"MaterialColumnWidthRatio"), settings.GetReal(L"ModeColumnWidthRatio")};
  if (const int es = sheet.SetColumnWidths(settings.GetReal(L"TableWidth"), ratios); es != 0) {
    PrintStatus(es);
    return es;
  }
  if (const int es = sheet.Open(ZcDb::kForWrite); es != 0) return es;
  sheet.table->setPosition(point);
  // Closed before its id joins the created objects, because the text's position is measured from
  // the table's extents.
  sheet.Close();
  table = sheet.id;
  created.append(table);
  return 0;
}

int PartSetDescriptionDefault::DrawText(const ZcGePoint3d& point) {
  UIS_MText note;
  // A scale of 0 or less is passed on as 0.
  if (const int es = note.Create(freeText, point, scale > 0 ? scale : 0, space); es != 0) return es;
  text = note.objectId();
  created.append(text);
  return 0;
}
