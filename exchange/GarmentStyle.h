// GarmentStyle.h: a graded pattern style as it travels between pattern rooms — pieces with the full geometry
// of every size (the same number of points in each), the size list, the sample size and the units.
#pragma once

#include <string>
#include <vector>

struct GarmentPoint {
  double x = 0.0;
  double y = 0.0;
};

// A boundary, sew line, internal line or cut-out; `turns` are the indices of its turn points (corners and
// grade points), which the exchange files mark on layer 2.
struct GarmentLine {
  std::vector<GarmentPoint> points;
  bool closed = false;
  std::vector<int> turns;
};

struct GarmentNotch {
  GarmentPoint at;
  double angle = 0.0;  // degrees, the direction the notch cuts into the piece
};

// One size of a piece. Every size of a piece holds the same elements with the same point counts, so that
// point i of a line in one size is point i of that line in every other size.
struct GarmentShape {
  GarmentLine boundary;  // the cut line where the piece has one, else the outline
  bool hasSewLine = false;
  GarmentLine sewLine;   // the outline of a piece that also has a cut line
  std::vector<GarmentLine> internalLines;
  std::vector<GarmentLine> cutouts;
  std::vector<GarmentPoint> drillHoles;
  std::vector<GarmentNotch> notches;
  bool hasGrainLine = false;
  GarmentPoint grainStart, grainEnd;
};

struct GarmentPiece {
  std::string name;
  int quantity = 1;
  std::string category;             // the material
  std::vector<GarmentShape> sizes;  // in the order of the style's sizes
};

enum class GarmentUnits { Metric, English };
enum class GarmentFlavour { Aama, Astm };
enum class GarmentForm { Sample, Nest };

struct GarmentStyle {
  std::string name;
  std::vector<std::string> sizes;  // grading order
  int sample = 0;                  // index into sizes
  std::string ruleTable;
  std::vector<GarmentPiece> pieces;  // coordinates in millimetres
};
