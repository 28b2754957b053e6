// PieceTrackingFixture.h: a pattern-piece drawing for the tracking commands — a square piece, optional
// size layers, and helpers that read a group's entities by kind.
#pragma once

#include "construction/Kroja_Form.h"
#include "construction/Kroja_Part.h"
#include "host/ed/ZcEdTracking.h"
#include "tests/module/pieces/PiecesFixture.h"

class PieceTrackingFixture : public PiecesFixture {
 protected:
  void SetUp() override {
    PiecesFixture::SetUp();
    zcedGrReadReset();
  }
  void TearDown() override {
    zcedGrReadReset();
    PiecesFixture::TearDown();
  }
  void square(const wchar_t* name, double side = 10) {
    ZcDbObjectIdArray curves;
    curves.append(line(0, 0, side, 0));
    curves.append(line(side, 0, side, side));
    curves.append(line(side, side, 0, side));
    curves.append(line(0, side, 0, 0));
    Kroja_Part_Drawer record(name, 0);
    ASSERT_EQ(Kroja_Form(name, L"0").CreateFromCurves(curves), 0);
  }
  void sizes() {
    for (const wchar_t* layer : {L"^38", L"^38'", L"40", L"40'"}) addLayer(layer);
  }
  template <class T>
  static ZcDbObjectIdArray ofKind(const ZcDbObjectIdArray& ids) {
    ZcDbObjectIdArray out;
    for (const ZcDbObjectId& id : ids)
      if (id.objectClass() && id.objectClass()->isDerivedFrom(T::desc())) out.append(id);
    return out;
  }
  int liveEntityCount() {
    int n = 0;
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(db()->modelSpaceId(), ZcDb::kForRead);
    for (const ZcDbObjectId& id : space->entityIds()) n += id.isErased() ? 0 : 1;
    return n;
  }
  // The line of the group that runs from `from`.
  ZcDbObjectId lineFrom(const std::wstring& group, const ZcGePoint3d& from) {
    for (const ZcDbObjectId& id : ofKind<ZcDbLine>(members(group)))
      if (lineStart(id) == from) return id;
    return ZcDbObjectId::kNull;
  }
};
