// HpglWriter.cpp: HPGL text of a sheet, paths and texts grouped by pen so that each pen is taken once.
#include "exchange/HpglWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "exchange/GarmentText.h"

// An empty sheet returns false and leaves min and max untouched. Texts count only with their
// anchor point, not with the width of their lettering.
bool PlotSheet::Extents(GarmentPoint& min, GarmentPoint& max) const {
  bool any = false;
  auto add = [&](const GarmentPoint& p) {
    if (!any) min = max = p;
    min.x = std::min(min.x, p.x), min.y = std::min(min.y, p.y);
    max.x = std::max(max.x, p.x), max.y = std::max(max.y, p.y);
    any = true;
  };
  for (const auto& path : paths) for (const auto& p : path.points) add(p);
  for (const auto& t : texts) add(t.at);
  return any;
}

namespace {

std::string Coordinates(const GarmentPoint& p, const GarmentPoint& origin, double k) {
  char buf[64];
  // Each point is rounded from its absolute position, so rounding errors do not add up along a
  // path. With x 12.5, origin 10 and k 40 the result is 100.
  std::snprintf(buf, sizeof buf, "%ld,%ld", std::lround((p.x - origin.x) * k), std::lround((p.y - origin.y) * k));
  return buf;
}

}  // namespace

std::string WriteHpgl(const PlotSheet& sheet, double unitsPerMm) {
  std::string out = "IN;PA;";
  // The set drops repeated pens and puts them in ascending order.
  std::set<int> pens;
  for (const auto& p : sheet.paths) pens.insert(p.pen);
  for (const auto& t : sheet.texts) pens.insert(t.pen);
  for (int pen : pens) {
    out += "SP" + std::to_string(pen) + ";";
    for (const auto& path : sheet.paths) {
      // A path needs two points to draw a stroke; shorter ones are skipped.
      if (path.pen != pen || path.points.size() < 2) continue;
      out += "PU" + Coordinates(path.points.front(), sheet.origin, unitsPerMm) + ";PD";
      for (size_t i = 1; i < path.points.size(); ++i) {
        out += (i > 1 ? "," : "") + Coordinates(path.points[i], sheet.origin, unitsPerMm);
      }
      if (path.closed) out += "," + Coordinates(path.points.front(), sheet.origin, unitsPerMm);
      out += ";\n";
    }
    for (const auto& t : sheet.texts) {
      if (t.pen != pen || t.text.empty()) continue;
      // DI takes the run and rise of the writing direction, so the angle is in radians. A height
      // of 5 mm gives SI0.300,0.500.
      char buf[96];
      // Character size in centimetres: width about two thirds of the height.
      std::snprintf(buf, sizeof buf, "SI%.3f,%.3f;DI%.4f,%.4f;", t.height * 0.06, t.height * 0.1, std::cos(t.angle),
                    std::sin(t.angle));
      out += buf;
      std::string label = AsciiText(t.text);
      std::replace(label.begin(), label.end(), ';', ',');
      // The \x03 ends the label. AsciiText has turned control characters into "_", so the text
      // itself cannot end it early.
      out += "PU" + Coordinates(t.at, sheet.origin, unitsPerMm) + ";LB" + label + "\x03;\n";
    }
  }
  out += "PU;SP0;\n";
  return out;
}
