// GarmentDxfWriter.h: a style written as a pattern DXF (R12, numbered layers, piece and style texts) and
// its grade-rule file — one block per piece in the sample size with rule numbers on its points, or the
// graded nest of one block per piece per size.
#pragma once

#include <string>

#include "exchange/GarmentStyle.h"
#include "exchange/RulFile.h"

struct GarmentWriteOptions {
  GarmentFlavour flavour = GarmentFlavour::Aama;
  GarmentForm form = GarmentForm::Sample;
  GarmentStamp stamp;
  double chordTolerance = 0.1;  // the tolerance the curves were flattened with; written in the style text
};

struct GarmentFiles {
  std::string dxf;
  std::string rul;
};

// The layers of the exchange files.
namespace GarmentLayer {
constexpr int kBoundary = 1, kTurnPoints = 2, kCurvePoints = 3, kNotches = 4, kGradeReference = 5,
              kGrainLine = 7, kInternalLines = 8, kCutouts = 11, kDrillHoles = 13, kSewLine = 14,
              kBoundaryCheck = 84, kInternalCheck = 85, kCutoutCheck = 86, kSewCheck = 87;
}

// Every piece must hold a shape for every size of the style.
GarmentFiles WriteGarmentFiles(const GarmentStyle& style, const GarmentWriteOptions& options);

// The block names of the pieces in 7-bit ASCII without blanks, never opening as the drawing's own blocks do
// ("*", "$"), made unique in order.
std::vector<std::string> PieceBlockNames(const GarmentStyle& style);
