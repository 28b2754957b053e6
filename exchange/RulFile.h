// RulFile.h: the grade-rule file written beside a pattern DXF — its header (units, table name, size list,
// sample size) and one "RULE: DELTA n" block per rule with a displacement per size, relative to the sample.
#pragma once

#include <string>
#include <vector>

#include "exchange/GarmentStyle.h"
#include "exchange/GradeRules.h"

struct RulContents {
  GarmentUnits units = GarmentUnits::Metric;
  std::string ruleTable;
  std::vector<std::string> sizes;
  std::string sampleSize;
  RuleTable rules;  // in the file's units
};

struct GarmentStamp {
  std::string date;  // DD-MM-YYYY
  std::string time;  // HH:MM
};

// The version line that opens the files of each flavour.
std::string VersionLine(GarmentFlavour flavour);

// The file text for the style's sizes and the rules (millimetres), in METRIC.
std::string WriteRul(const GarmentStyle& style, const RuleTable& rules, GarmentFlavour flavour, const GarmentStamp& stamp);

// Reads a grade-rule file; false with `error` saying what is wrong (units, size list, a rule's values).
bool ReadRul(const std::string& text, RulContents& out, std::string& error);
