// Dart_lines.cpp: the live legs made, moved with the apex and erased.
#include "construction/Dart_lines.h"

#include "construction/Kroja_Clip.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbPolyline.h"
#include "toolkit/BlockInsert.h"
#include "toolkit/ZWDrawer.h"

// Each leg gets its two vertices here because Update only moves vertices 0 and 1 and adds none.
Dart_lines::Dart_lines() {
  for (ZcDbObjectId& leg : legs) {
    auto* line = new ZcDbPolyline();
    line->addVertexAt(0, ZcGePoint2d(0, 0));
    line->addVertexAt(1, ZcGePoint2d(0, 0));
    if (ZWDrawer::Add(line, leg) == 0) zcdbSetTransient(leg, true);
  }
}

Dart_lines::~Dart_lines() {
  for (const ZcDbObjectId& leg : legs)
    if (!leg.isNull()) EraseEntity(leg);
}

void Dart_lines::Update() {
  // Without a Kroja_Clip as subject the legs stay where they are.
  auto* clip = dynamic_cast<Kroja_Clip*>(subject);
  if (!clip) return;
  const ZcGePoint3d* bases[] = {&clip->first, &clip->second};
  for (int i = 0; i < 2; ++i) {
    ZcDbObjectPointer<ZcDbPolyline> line(legs[i], ZcDb::kForWrite);
    // A leg that cannot be opened is skipped, and the other one still follows the apex.
    if (line.openStatus() != Zcad::eOk) continue;
    line->setPointAt(0, ZcGePoint2d(bases[i]->x, bases[i]->y));
    line->setPointAt(1, ZcGePoint2d(clip->apex.x, clip->apex.y));
  }
}
