// FullEntityMeasure_Cmd.h: "Kroja:MeasureEntity" — the lengths of the picked lines, arcs, polylines and
// splines added up and placed as a text where the user drags it.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "host/ge/ZcGePoint3d.h"
#include "module/cmd.h"
#include "toolkit/UIS_MText.h"

class FullEntityMeasure_Cmd : public cmd {
 public:
  static constexpr int kDigits = 1;
  FullEntityMeasure_Cmd() : cmd(L"Kroja:MeasureEntity", L"Kroja:MiarkaElementu", 2) {}
  void Execute() override;

  ZcDbObjectIdArray ids;
  ZcGePoint3d pickPoint;
  double total = 0;
  ZcDbObjectId text;
  UIS_MText label;
  int status = 0;

 private:
  // The curves picked (text 40229), single pick; false when none was.
  bool Select();
  // Moves the text to the point the user gives (text 40230); Escape leaves it at the pick point.
  void DragText();
};
