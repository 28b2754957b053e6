// DbOutsideReaderDrawing.cpp: writes a drawing of the database's less common kinds (heavy polyline, table,
// multiline attribute definition, ellipse, layer states) for the outside reader's check in the test suite.
#include <cstdio>
#include <string>

#include "host/db/ZcDb2dPolyline.h"
#include "host/db/ZcDbAttributeDefinition.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbEllipse.h"
#include "host/db/ZcDbLayerStates.h"
#include "host/db/ZcDbMText.h"
#include "host/db/ZcDbTable.h"

namespace {

// Hands the entity over to the block. appendZcDbEntity leaves it open, so it is closed here along
// with the record; otherwise the next call could not open the same block for write.
void add(ZcDbDatabase& db, const ZcDbObjectId& block, ZcDbEntity* ent) {
  ZcDbBlockTableRecord* rec = nullptr;
  zcdbOpenObject(rec, block, ZcDb::kForWrite);
  rec->appendZcDbEntity(ent);
  ent->close();
  rec->close();
}

}  // namespace

// Exits with 2 for wrong arguments, 1 if saving fails and 0 once the drawing is written, so the
// caller can tell these cases apart.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: db_outside_reader_drawing OUT.dxf\n");
    return 2;
  }
  ZcDbDatabase db;
  ZcDbObjectId ms = db.modelSpaceId();
  add(db, ms, new ZcDb2dPolyline(ZcDb::k2dSimplePoly, ZcGePoint3dArray{{0, 0, 0}, {10, 0, 0}, {10, 5, 0}}, 0.0,
                                 /*closed=*/true));
  // The last argument is the ratio of the axes: a major axis of 5 and 0.5 give a minor axis of
  // 2.5.
  add(db, ms, new ZcDbEllipse({20, 0, 0}, {0, 0, 1}, {5, 0, 0}, 0.5));

  auto* table = new ZcDbTable;
  table->setNumRows(2);
  table->setNumColumns(2);
  table->setTextString(0, 0, L"Part");
  table->setTextString(1, 1, L"FRONT");
  table->mergeCells(0, 0, 0, 1);
  table->setPosition({0, 50, 0});
  add(db, ms, table);

  ZcDbBlockTable* blocks = nullptr;
  db.getBlockTable(blocks, ZcDb::kForWrite);
  auto* label = new ZcDbBlockTableRecord;
  label->setName(L"Label");
  ZcDbObjectId labelId;
  blocks->add(labelId, label);
  blocks->close();
  // The new block must be closed before add() opens it for write to append the definition.
  label->close();
  auto* def = new ZcDbAttributeDefinition({0, 0, 0}, L"", L"DESC", L"Description");
  ZcDbMText text;
  // \P is the paragraph break of multiline text, so the definition holds two lines.
  text.setContents(L"first\\Psecond");
  text.setWidth(20);
  def->setMTextAttributeDefinition(&text);
  add(db, labelId, def);

  zcdbSaveLayerState(&db, L"all");
  Zcad::ErrorStatus es = db.saveAs(std::wstring(argv[1], argv[1] + std::char_traits<char>::length(argv[1])).c_str());
  if (es != Zcad::eOk) {
    std::fprintf(stderr, "save failed: %d\n", int(es));
    return 1;
  }
  return 0;
}
