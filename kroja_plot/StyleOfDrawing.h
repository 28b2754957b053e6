// StyleOfDrawing.h: the pieces of the working drawing as a graded style — each size's group read (outline,
// cut line, internal lines, cut-outs, grade points, notches, holes, grain line), its curves flattened, and
// the sizes brought to the same points: the same shares of the same spans between grade points.
#pragma once

#include <vector>

#include "exchange/GarmentStyle.h"
#include "host/win/CString.h"

struct StyleReading {
  double chordTolerance = 0.1;
  CString notchBlock;  // block names of the markers, as their templates name them
  CString holeBlock;
};

// The named pieces (all of the drawing when empty) in the drawing's sizes, display order, the base size as
// the sample; without sizes the pieces as drawn in the one size "0". 0, or 374 when there is no piece.
int StyleOfDrawing(const std::vector<CString>& pieces, const StyleReading& reading, GarmentStyle& style);

std::string Utf8(const CString& text);
CString FromUtf8(const std::string& text);
