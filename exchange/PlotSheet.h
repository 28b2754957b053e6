// PlotSheet.h: what goes onto paper or a plotter — paths and texts in millimetres with their pens — and
// the sheet's origin, the point that lands at the plotter's zero.
#pragma once

#include <string>
#include <vector>

#include "exchange/GarmentStyle.h"

struct PlotPath {
  std::vector<GarmentPoint> points;
  bool closed = false;
  int pen = 1;
};

struct PlotText {
  GarmentPoint at;
  double height = 5.0;
  double angle = 0.0;  // radians
  std::string text;    // UTF-8
  int pen = 1;
};

struct PlotSheet {
  std::vector<PlotPath> paths;
  std::vector<PlotText> texts;
  GarmentPoint origin;

  // The box round every path point and text position; false for an empty sheet.
  bool Extents(GarmentPoint& min, GarmentPoint& max) const;
};
