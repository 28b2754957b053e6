// GarmentDxfReader.h: a pattern DXF read back into a style — the sample form with its grade-rule file or the
// graded nest, AAMA or ASTM, in METRIC or ENGLISH units — or the first thing that makes the file unusable,
// with the block it was found in.
#pragma once

#include <string>

#include "exchange/GarmentStyle.h"

enum class GarmentProblem {
  None,
  NotPatternFile,   // not a DXF, or a DXF without pattern pieces
  OpenBoundary,     // a piece's boundary does not close
  PointCounts,      // the sizes of a piece differ in their points or elements
  MissingRule,      // a point's rule number is not in the grade-rule file
  UnknownUnits,
  BadText,          // a name or size that cannot be used (control characters, "|", too long, reserved, a
                    // size with a blank)
  BadNumber,        // a coordinate that is not a number or is out of all proportion
  BadRuleFile,
};

struct GarmentReadReport {
  GarmentProblem problem = GarmentProblem::None;
  std::string block;   // where it was found; empty for the style or the rule file
  std::string detail;
  GarmentFlavour flavour = GarmentFlavour::Aama;
  GarmentForm form = GarmentForm::Sample;
  GarmentUnits units = GarmentUnits::Metric;
  bool rulesUsed = false;
};

// Reads the DXF text and, when there is one (non-null), the grade-rule file's text. On success every piece
// holds a shape for every size of the style, in millimetres; false with the report's problem otherwise.
bool ReadGarmentFiles(const std::string& dxf, const std::string* rul, GarmentStyle& style, GarmentReadReport& report);
