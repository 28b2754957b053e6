// GradePointTemplate.cpp: the grade-point template drawing.
#include "tests/module/pieces/GradePointTemplate.h"

#include "host/db/ZcDbAttributeDefinition.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbCircle.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbLine.h"
#include "tests/module/pieces/TemplateDrawing.h"

// Builds the mark in a fresh database, two crossed lines within a circle and then the number
// attribute, and saves it to `path` only when every append has succeeded.
Zcad::ErrorStatus WriteGradePointTemplate(const wchar_t* path, const wchar_t* tag, double size) {
  ZcDbDatabase db;
  const double r = size / 2.0;
  ZcDbEntity* parts[] = {
      new ZcDbCircle(ZcGePoint3d::kOrigin, ZcGeVector3d::kZAxis, r),
      new ZcDbLine(ZcGePoint3d(-r, 0, 0), ZcGePoint3d(r, 0, 0)),
      new ZcDbLine(ZcGePoint3d(0, -r, 0), ZcGePoint3d(0, r, 0)),
  };
  for (ZcDbEntity* part : parts) {
    if (const Zcad::ErrorStatus es = AppendToTemplate(db, part); es != Zcad::eOk) return es;
  }
  // At the default size of 10, r is 5, so the number is placed at (6, 6), outside the circle, and
  // is 8 high.
  auto* number = new ZcDbAttributeDefinition(ZcGePoint3d(r * 1.2, r * 1.2, 0), L"0", tag, L"Number");
  number->setHeight(size * 0.8);
  if (const Zcad::ErrorStatus es = AppendToTemplate(db, number); es != Zcad::eOk) return es;
  return db.saveAs(path);
}
