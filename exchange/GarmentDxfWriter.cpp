// GarmentDxfWriter.cpp: the R12 text of a pattern DXF — tables of the numbered layers, one block per piece
// (or per piece and size), the style texts and an INSERT per block at the origin — and the grade rules.
#include "exchange/GarmentDxfWriter.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "exchange/GarmentText.h"
#include "exchange/GradeRules.h"

namespace {

// A style is written as DXF text made of group pairs, together with the rule file that grades it.
// WriteGarmentFiles first lets AssignRules number the rules of all pieces in one table, then
// appends header, tables, blocks and entities in that order to a single DxfText. The rule numbers
// marked in the sample blocks and the rules handed to WriteRul come from the same table, so the
// two outputs belong together. Coordinates go out as they are, under a text that gives the units
// as METRIC.
class DxfText {
 public:
  void Pair(int code, const std::string& value) {
    out_ += std::to_string(code);
    out_ += "\r\n";
    out_ += value;
    out_ += "\r\n";
  }
  void Pair(int code, int value) { Pair(code, std::to_string(value)); }
  void Real(int code, double value) { Pair(code, Number(value)); }
  // The y and z groups follow from the x group: 10 gives 20 and 30, 11 gives 21 and 31. z is 0, as
  // the drawing is flat.
  void Point(int code, const GarmentPoint& p) {
    Real(code, p.x);
    Real(code + 10, p.y);
    Real(code + 20, 0.0);
  }
  void Entity(const char* type, int layer) {
    Pair(0, type);
    Pair(8, layer);
  }
  void Line(int layer, const GarmentPoint& a, const GarmentPoint& b) {
    Entity("LINE", layer);
    Point(10, a);
    Point(11, b);
  }
  // 66 announces the vertices, and the point after it is a dummy that the R12 form asks for.
  // Closing is told by the flag in 70 alone, so the first point is not repeated at the end.
  void Polyline(int layer, const GarmentLine& line) {
    Entity("POLYLINE", layer);
    Pair(66, 1);
    Point(10, GarmentPoint{});
    Pair(70, line.closed ? 1 : 0);
    for (const auto& p : line.points) {
      Entity("VERTEX", layer);
      Point(10, p);
    }
    Entity("SEQEND", layer);
  }
  // withAngle is apart from angle so that a notch at angle 0 still gets its group 50.
  void PointEntity(int layer, const GarmentPoint& p, double angle = 0.0, bool withAngle = false) {
    Entity("POINT", layer);
    Point(10, p);
    if (withAngle) Real(50, angle);
  }
  void Text(int layer, const GarmentPoint& p, double height, const std::string& text) {
    Entity("TEXT", layer);
    Point(10, p);
    Real(40, height);
    Pair(1, AsciiText(text));
  }
  std::string& str() { return out_; }

 private:
  std::string out_;
};

const int kLayers[] = {1, 2, 3, 4, 5, 7, 8, 11, 13, 14};
const int kCheckLayers[] = {84, 85, 86, 87};
constexpr double kRuleTextHeight = 1.5;
constexpr double kPieceTextHeight = 5.0;

// CONTINUOUS is defined first because each layer refers to it. The layer count in 70 is taken from
// the list that is then written: 10 for AAMA, 14 with the checking layers of ASTM.
void Tables(DxfText& dxf, GarmentFlavour flavour) {
  dxf.Pair(0, "SECTION");
  dxf.Pair(2, "TABLES");
  dxf.Pair(0, "TABLE");
  dxf.Pair(2, "LTYPE");
  dxf.Pair(70, 1);
  dxf.Pair(0, "LTYPE");
  dxf.Pair(2, "CONTINUOUS");
  dxf.Pair(70, 0);
  dxf.Pair(3, "Solid line");
  dxf.Pair(72, 65);
  dxf.Pair(73, 0);
  dxf.Real(40, 0.0);
  dxf.Pair(0, "ENDTAB");
  std::vector<int> layers(std::begin(kLayers), std::end(kLayers));
  if (flavour == GarmentFlavour::Astm) layers.insert(layers.end(), std::begin(kCheckLayers), std::end(kCheckLayers));
  dxf.Pair(0, "TABLE");
  dxf.Pair(2, "LAYER");
  dxf.Pair(70, static_cast<int>(layers.size()));
  for (int layer : layers) {
    dxf.Pair(0, "LAYER");
    dxf.Pair(2, layer);
    dxf.Pair(70, 0);
    dxf.Pair(62, 7);
    dxf.Pair(6, "CONTINUOUS");
  }
  dxf.Pair(0, "ENDTAB");
  dxf.Pair(0, "TABLE");
  dxf.Pair(2, "STYLE");
  dxf.Pair(70, 1);
  dxf.Pair(0, "STYLE");
  dxf.Pair(2, "STANDARD");
  dxf.Pair(70, 0);
  dxf.Real(40, 0.0);
  dxf.Real(41, 1.0);
  dxf.Real(50, 0.0);
  dxf.Pair(71, 0);
  dxf.Real(42, 2.5);
  dxf.Pair(3, "txt");
  dxf.Pair(4, "");
  dxf.Pair(0, "ENDTAB");
  dxf.Pair(0, "ENDSEC");
}

// A quarter across and 60% up the boundary's bounding box: for 400 by 500 from the origin it is
// (100, 300). An empty boundary gives a default point, as the start values of 1e300 would
// otherwise come through.
GarmentPoint TextCorner(const GarmentShape& shape) {
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  for (const auto& p : shape.boundary.points) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  if (shape.boundary.points.empty()) return {};
  return {minX + (maxX - minX) * 0.25, minY + (maxY - minY) * 0.6};
}

// The geometry of one shape on its layers; the ASTM checking copies of the lines on 84 to 87.
void Shape(DxfText& dxf, const GarmentShape& shape, GarmentFlavour flavour) {
  const bool astm = flavour == GarmentFlavour::Astm;
  dxf.Polyline(GarmentLayer::kBoundary, shape.boundary);
  if (astm) dxf.Polyline(GarmentLayer::kBoundaryCheck, shape.boundary);
  if (shape.hasSewLine) {
    dxf.Polyline(GarmentLayer::kSewLine, shape.sewLine);
    if (astm) dxf.Polyline(GarmentLayer::kSewCheck, shape.sewLine);
  }
  for (const auto& l : shape.internalLines) {
    dxf.Polyline(GarmentLayer::kInternalLines, l);
    if (astm) dxf.Polyline(GarmentLayer::kInternalCheck, l);
  }
  for (const auto& l : shape.cutouts) {
    dxf.Polyline(GarmentLayer::kCutouts, l);
    if (astm) dxf.Polyline(GarmentLayer::kCutoutCheck, l);
  }
  for (const auto& n : shape.notches) dxf.PointEntity(GarmentLayer::kNotches, n.at, n.angle, true);
  for (const auto& h : shape.drillHoles) dxf.PointEntity(GarmentLayer::kDrillHoles, h);
  if (shape.hasGrainLine) {
    dxf.Line(GarmentLayer::kGrainLine, shape.grainStart, shape.grainEnd);
    // The rules' axes are the drawing's: a grade reference along x.
    const double length = std::max(10.0, std::hypot(shape.grainEnd.x - shape.grainStart.x, shape.grainEnd.y - shape.grainStart.y));
    // A level line makes the reader's reference angle 0, so the rules are not turned. The length
    // is the grain line's but at least 10, so that a grain line without length still gives a
    // direction.
    dxf.Line(GarmentLayer::kGradeReference, shape.grainStart, {shape.grainStart.x + length, shape.grainStart.y});
  }
}

// Turn points on layer 2 and, with rules, the rule numbers beside them ("# n"); points with a rule that
// are no turn point on layer 3. One mark per place.
void RuleMarks(DxfText& dxf, const GarmentShape& shape, const std::vector<int>* rules) {
  // slots, at and rules run in parallel, so rules needs an entry for each slot of this shape; null
  // writes turn points alone.
  const std::vector<SlotInfo> slots = Slots(shape);
  const std::vector<GarmentPoint> at = SlotPositions(shape);
  std::set<std::pair<long long, long long>> marked;
  for (size_t i = 0; i < slots.size(); ++i) {
    const int rule = rules ? (*rules)[i] : 0;
    // Tested before the place is claimed, so that a point without a mark does not keep a later one
    // at the same place from being marked.
    if (!slots[i].turn && rule == 0) continue;
    // Places are compared in thousandths: 12.3456 becomes 12346. The first slot to be marked at a
    // place wins and later ones there are skipped.
    const auto key = std::make_pair(std::llround(at[i].x * 1000), std::llround(at[i].y * 1000));
    if (!marked.insert(key).second) continue;
    const int layer = slots[i].turn ? GarmentLayer::kTurnPoints : GarmentLayer::kCurvePoints;
    dxf.PointEntity(layer, at[i]);
    if (rule) dxf.Text(layer, at[i], kRuleTextHeight, "# " + std::to_string(rule));
  }
}

// Each text goes 8 mm below the one before, which is 5 times 1.6. full is set for the sample size
// only, whose block is where the reader takes quantity and category from.
void PieceTexts(DxfText& dxf, const GarmentPiece& piece, const GarmentShape& shape, const std::string& size, bool full) {
  GarmentPoint at = TextCorner(shape);
  auto text = [&](const std::string& t) {
    dxf.Text(GarmentLayer::kBoundary, at, kPieceTextHeight, t);
    at.y -= kPieceTextHeight * 1.6;
  };
  text("Piece Name: " + piece.name);
  text("Size: " + size);
  if (!full) return;
  text("Quantity: " + std::to_string(piece.quantity));
  if (!piece.category.empty()) text("Category: " + piece.category);
}

void Block(DxfText& dxf, const std::string& name) {
  dxf.Pair(0, "BLOCK");
  dxf.Pair(8, 1);
  dxf.Pair(2, name);
  dxf.Pair(70, 64);
  dxf.Point(10, GarmentPoint{});
  dxf.Pair(3, name);
}

void EndBlock(DxfText& dxf) {
  dxf.Pair(0, "ENDBLK");
  dxf.Pair(8, 1);
}

void StyleTexts(DxfText& dxf, const GarmentStyle& style, const GarmentWriteOptions& options) {
  GarmentPoint at{0.0, -20.0};
  auto text = [&](const std::string& t) {
    dxf.Text(GarmentLayer::kBoundary, at, kPieceTextHeight, t);
    at.y -= kPieceTextHeight * 1.6;
  };
  text("Style Name: " + style.name);
  text("Creation Date: " + options.stamp.date);
  text("Creation Time: " + options.stamp.time);
  text("Author: KROJA");
  text("Sample Size: " + (style.sizes.empty() ? std::string() : style.sizes[static_cast<size_t>(style.sample)]));
  text("Grade Rule Table: " + style.ruleTable);
  text("Units: METRIC");
  text(std::string(options.flavour == GarmentFlavour::Astm ? "Curve Tolerance: " : "Tolerance: ") +
       Number(options.chordTolerance));
  text(VersionLine(options.flavour));
}

}  // namespace

// Returns one name per piece, in the order of the pieces. "Front/Left" and "Front Left" both
// become Front_Left; the second fails to enter taken and is tried as Front_Left_2. The unaltered
// wording goes into the Piece Name text instead.
std::vector<std::string> PieceBlockNames(const GarmentStyle& style) {
  std::vector<std::string> names;
  std::set<std::string> taken;
  for (const auto& piece : style.pieces) {
    std::string base = AsciiText(piece.name);
    for (char& c : base) if (c == ' ' || c == '<' || c == '>' || c == '/' || c == '\\' || c == '"' || c == ':' || c == ';' || c == '?' || c == '*' || c == '|' || c == ',' || c == '=' || c == '`') c = '_';
    if (base.empty()) base = "PIECE";
    // Names opening with "*" or "$" are the drawing's own blocks, which readers pass over.
    if (base[0] == '*' || base[0] == '$') base[0] = '_';
    std::string name = base;
    for (int k = 2; !taken.insert(name).second; ++k) name = base + "_" + std::to_string(k);
    names.push_back(name);
  }
  return names;
}

// style.sample must be a valid index into sizes, and each piece needs a shape for every size
// written, as at throws std::out_of_range otherwise.
GarmentFiles WriteGarmentFiles(const GarmentStyle& style, const GarmentWriteOptions& options) {
  RuleTable table;
  std::vector<std::vector<int>> rules;
  for (const auto& piece : style.pieces) rules.push_back(AssignRules(piece, style.sample, table));
  const std::vector<std::string> names = PieceBlockNames(style);

  DxfText dxf;
  dxf.Pair(999, "Kroja pattern exchange");
  dxf.Pair(0, "SECTION");
  dxf.Pair(2, "HEADER");
  dxf.Pair(9, "$ACADVER");
  dxf.Pair(1, "AC1009");
  dxf.Pair(9, "$CLAYER");
  dxf.Pair(8, "1");
  dxf.Pair(0, "ENDSEC");
  Tables(dxf, options.flavour);
  dxf.Pair(0, "SECTION");
  dxf.Pair(2, "BLOCKS");
  std::vector<std::string> inserted;
  for (size_t p = 0; p < style.pieces.size(); ++p) {
    const GarmentPiece& piece = style.pieces[p];
    for (size_t s = 0; s < style.sizes.size(); ++s) {
      const bool sample = static_cast<int>(s) == style.sample;
      if (options.form == GarmentForm::Sample && !sample) continue;
      // In a nest, piece Front in size 38 becomes Front_38.
      const std::string name = options.form == GarmentForm::Sample ? names[p] : names[p] + "_" + AsciiText(style.sizes[s]);
      const GarmentShape& shape = piece.sizes.at(s);
      Block(dxf, name);
      PieceTexts(dxf, piece, shape, style.sizes[s], sample);
      Shape(dxf, shape, options.flavour);
      // Only the sample carries rule numbers; the other sizes get their turn points.
      RuleMarks(dxf, shape, sample ? &rules[p] : nullptr);
      EndBlock(dxf);
      // Kept for the INSERT entities, which name exactly the blocks written.
      inserted.push_back(name);
    }
  }
  dxf.Pair(0, "ENDSEC");
  dxf.Pair(0, "SECTION");
  dxf.Pair(2, "ENTITIES");
  StyleTexts(dxf, style, options);
  for (const auto& name : inserted) {
    dxf.Entity("INSERT", GarmentLayer::kBoundary);
    dxf.Pair(2, name);
    dxf.Point(10, GarmentPoint{});
  }
  dxf.Pair(0, "ENDSEC");
  dxf.Pair(0, "EOF");
  return {std::move(dxf.str()), WriteRul(style, table, options.flavour, options.stamp)};
}
