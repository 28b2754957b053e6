// PointMarker_cmd.h: the commands that put a symbol at picked points of a piece — in the base group and at
// the same place in every size group, turned by the user: "Kroja:Hole" and "Kroja:SpecialPoint".
#pragma once

#include "construction/Marker_Settings.h"
#include "host/db/ZcDbObjectId.h"
#include "host/ge/ZcGePoint3d.h"
#include "module/cmd.h"

class PointMarker_cmd : public cmd {
 public:
  PointMarker_cmd(std::wstring englishName, std::wstring polishName, Marker_Setting& marker, unsigned prompt)
      : cmd(std::move(englishName), std::move(polishName), 1), marker(marker), prompt(prompt) {}
  void Execute() override;
  // One marker at the point, in every size of the piece there, then turned: 0, 180 when the turn was
  // cancelled (the marker and its copies are taken away again), or the failing status.
  virtual int PlaceAt(const ZcGePoint3d& point);

  Marker_Setting& marker;
  unsigned prompt;
  CString chosenSource;  // the symbol drawing used
  double chosenSize = 0;
  ZcGePoint3d lastPoint;
  ZcDbObjectIdArray lastInserted;  // the reference and its copies made by the last pick
};

class Hole_cmd : public PointMarker_cmd {
 public:
  Hole_cmd() : PointMarker_cmd(L"Kroja:Hole", L"Kroja:Dziurka", HoleMarker(), 40009) {}
};

class SpecPoint_Cmd : public PointMarker_cmd {
 public:
  SpecPoint_Cmd() : PointMarker_cmd(L"Kroja:SpecialPoint", L"Kroja:PunktSpecialny", SpecialPointMarker(), 40004) {}
};
