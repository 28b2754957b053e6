// RulFile.cpp: writing and reading the grade-rule file.
#include "exchange/RulFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "exchange/GarmentText.h"

// Turns a style's grade rules into CRLF text and parses such text back. Writing puts out the
// header, then one block per rule number from 1 up. Reading is a single pass that goes from header
// keys to plain numbers at the first RULE line, and checks and stores a rule only when the next
// RULE line or the end of the reading closes it. The size list has to come before the rules, since
// its length decides how many numbers a rule needs.
std::string VersionLine(GarmentFlavour flavour) {
  return flavour == GarmentFlavour::Astm ? "ASTM/D13Proposal 1 Version: D 6673-04" : "ANSI/AAMA VERSION: 1.0.0";
}

std::string WriteRul(const GarmentStyle& style, const RuleTable& rules, GarmentFlavour flavour, const GarmentStamp& stamp) {
  std::string out;
  auto line = [&](const std::string& text) { out += text + "\r\n"; };
  line(VersionLine(flavour));
  line("AUTHOR: KROJA");
  line("PRODUCT: KROJA");
  line("VERSION: 1.0");
  line("CREATION DATE: " + stamp.date);
  line("CREATION TIME: " + stamp.time);
  line("UNITS: METRIC");
  line("GRADE RULE TABLE: " + AsciiText(style.ruleTable));
  line("NUMBER OF SIZES: " + std::to_string(style.sizes.size()));
  std::string list = "SIZE LIST:";
  for (const auto& s : style.sizes) list += " " + AsciiText(s);
  line(list);
  line("SAMPLE SIZE: " + (style.sizes.empty() ? std::string() : AsciiText(style.sizes[static_cast<size_t>(style.sample)])));
  char buf[64];
  for (int r = 1; r <= rules.Count(); ++r) {
    line("RULE: DELTA " + std::to_string(r));
    const auto& rule = rules.Rule(r);
    std::string row;
    for (size_t s = 0; s < rule.size(); ++s) {
      // Adding 0.0 turns an exact -0.0 into 0.0, which prints as 0.000 and not -0.000.
      std::snprintf(buf, sizeof buf, "%s%.3f, %.3f", row.empty() ? "" : "    ", rule[s].x + 0.0, rule[s].y + 0.0);
      row += buf;
      // Four pairs to a line, as the files of other systems have them.
      if (s % 4 == 3 || s + 1 == rule.size()) {
        line(row);
        row.clear();
      }
    }
  }
  line("END");
  return out;
}

namespace {

// Commas become blanks, so "1.5, -2" gives two values. strtod alone would take the 12 of "12mm"
// and accept "nan"; the end check and isfinite refuse them. Values read before a bad token stay in
// `values`.
bool ParseNumbers(const std::string& text, std::vector<double>& values) {
  std::string s = text;
  for (char& c : s) if (c == ',') c = ' ';
  std::istringstream in(s);
  std::string token;
  while (in >> token) {
    char* end = nullptr;
    const double v = std::strtod(token.c_str(), &end);
    if (end == token.c_str() || *end || !std::isfinite(v) || std::fabs(v) > 1e6) return false;
    values.push_back(v);
  }
  return true;
}

}  // namespace

bool ReadRul(const std::string& text, RulContents& out, std::string& error) {
  std::istringstream in(text);
  std::string raw;
  int rule = 0;
  std::vector<double> values;
  bool unitsSeen = false, ended = false;
  auto finishRule = [&]() -> bool {
    // Zero means no rule is open yet: at the first RULE line, or in a file without rules.
    if (rule == 0) return true;
    // An x and a y per size: five sizes need exactly ten numbers, however the lines split them.
    if (values.size() != 2 * out.sizes.size()) {
      error = "RULE: DELTA " + std::to_string(rule) + ": " + std::to_string(values.size() / 2) + " of " +
              std::to_string(out.sizes.size()) + " sizes";
      return false;
    }
    std::vector<GarmentPoint> deltas;
    for (size_t i = 0; i + 1 < values.size(); i += 2) deltas.push_back({values[i], values[i + 1]});
    out.rules.Set(rule, std::move(deltas));
    values.clear();
    return true;
  };
  while (std::getline(in, raw)) {
    const std::string line = Trimmed(raw);
    if (line.empty()) continue;
    std::string key, value;
    const bool keyed = SplitKey(line, key, value);
    if (keyed && key == "rule") {
      // Stores the open rule under its own number, before `rule` takes the next one.
      if (!finishRule()) return false;
      // "DELTA 12" gives "12"; without a digit the text is empty, atoi gives 0 and the rule is
      // refused.
      const std::string number = Trimmed(value.substr(value.find_first_of("0123456789") == std::string::npos ? value.size() : value.find_first_of("0123456789")));
      rule = std::atoi(number.c_str());
      if (rule <= 0 || rule > 1000000) {
        error = "RULE: " + AsciiText(value);
        return false;
      }
      continue;
    }
    if (line == "END" || line == "end") {
      ended = true;
      break;
    }
    if (rule != 0) {
      if (!ParseNumbers(line, values)) {
        error = "RULE: DELTA " + std::to_string(rule) + ": " + AsciiText(line);
        return false;
      }
      continue;
    }
    if (!keyed) continue;  // the version line and anything else before the rules
    if (key == "units") {
      if (!ParseUnits(value, out.units)) {
        error = "UNITS: " + AsciiText(value);
        return false;
      }
      unitsSeen = true;
    } else if (key == "grade rule table") {
      out.ruleTable = value;
    } else if (key == "size list") {
      // Names are split at blanks, and a second SIZE LIST line adds to the first.
      std::istringstream sizes(value);
      std::string s;
      while (sizes >> s) out.sizes.push_back(s);
    } else if (key == "sample size") {
      out.sampleSize = value;
    }
  }
  (void)ended;
  if (out.sizes.empty()) {
    error = "SIZE LIST";
    return false;
  }
  if (!unitsSeen) out.units = GarmentUnits::Metric;
  // No RULE line follows the last rule, so it is checked and stored here.
  return finishRule();
}
