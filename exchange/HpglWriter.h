// HpglWriter.h: a sheet as HPGL for cutting-room plotters — pen changes, pen-up moves and pen-down strokes
// in plotter units, texts as labels the plotter strokes.
#pragma once

#include <string>

#include "exchange/PlotSheet.h"

// Plotter units in a millimetre (0.025 mm a unit).
constexpr double kHpglUnitsPerMm = 40.0;

std::string WriteHpgl(const PlotSheet& sheet, double unitsPerMm = kHpglUnitsPerMm);
