// StyleToDrawing.h: a graded style made pieces of the working drawing — the size table installed as
// layers, and for each piece its record, the base group in the sample size and one group per size built
// from that size's own coordinates, with grade points on the turn points, notches, holes and grain line.
#pragma once

#include <vector>

#include "exchange/GarmentStyle.h"
#include "host/win/CString.h"

struct StyleBuilding {
  CString notchBlock, holeBlock;  // block names; loaded from the install folder's templates when missing
  double notchSize = 1.0, holeSize = 1.0;
};

// The names of the style's pieces that the drawing has already.
std::vector<CString> PiecesAlreadyThere(const GarmentStyle& style);

// True when the drawing has a size table that is not the style's (other sizes, or another base size); a
// drawing without sizes takes any style.
bool SizesDiffer(const GarmentStyle& style);

// 0, or the status of the first step that failed.
int StyleToDrawing(const GarmentStyle& style, const StyleBuilding& building);
