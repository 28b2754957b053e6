// ZcDbHeaderVars.h: the drawing's header variables — the defaults new entities take (current layer, colour,
// linetype, lineweight, text style and size) and the drawing's scales, units and dimension sizes.
#pragma once

#include <string>

#include "host/db/ZcCmColor.h"
#include "host/db/ZcDb.h"
#include "host/db/ZcDbObjectId.h"

// Kept as one value so that the undo journal can save and restore all of them at once.
struct ZcDbHeaderVars {
  ZcDbObjectId clayer;     // $CLAYER
  ZcCmColor cecolor;       // $CECOLOR
  std::wstring celtype = L"ByLayer";
  double celtscale = 1.0;
  ZcDb::LineWeight celweight = ZcDb::kLnWtByLayer;
  ZcDbObjectId textstyle;  // $TEXTSTYLE
  double textsize = 2.5;
  double ltscale = 1.0;
  int insunits = 4;        // millimetres
  double dimasz = 2.5;
  double dimscale = 1.0;
};
