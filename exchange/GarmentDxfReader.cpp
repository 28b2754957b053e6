// GarmentDxfReader.cpp: group codes into blocks and entities, entities into piece shapes (boundary fragments
// chained, rule numbers found by place), shapes into a graded style, every input checked before it is used.
#include "exchange/GarmentDxfReader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "exchange/GarmentText.h"
#include "exchange/GradeRules.h"
#include "exchange/RulFile.h"

namespace {

// A pattern DXF is turned into a graded style in stages. Parse splits the text into blocks and
// entities, ReadPiece makes one piece in one size from each usable block, and Read groups these by
// piece name. A file where some piece has several blocks is taken as a nest with one block per
// size; otherwise a rule file, when given, grows the other sizes from the sample. Work stays in
// file units until Scale converts the finished shapes to millimetres. A step that meets unusable
// input throws Failure, which ReadGarmentFiles turns into the report.
constexpr double kLargest = 1e7;      // mm; anything beyond is no garment
constexpr double kSamePlace = 0.005;  // file units: points this close are one place
constexpr size_t kLongestText = 255;

struct Entity {
  std::string type;
  std::string layer;
  std::vector<GarmentPoint> points;
  bool closed = false;
  double angle = 0.0;
  std::string text;
};

struct Block {
  std::string name;
  std::vector<Entity> entities;
};

struct Drawing {
  std::vector<Block> blocks;
  std::vector<Entity> entities;  // of the ENTITIES section
};

struct Failure {
  GarmentProblem problem;
  std::string block;
  std::string detail;
};

// Group codes and values, one pair at a time.
class PairReader {
 public:
  // Only a reference to the text is kept, so the string must outlive the reader.
  explicit PairReader(const std::string& text) : text_(text) {}
  // At the end of the text the pair reads as code -1, "EOF", so that no loop waiting for a 0 runs on.
  bool Next() {
    std::string codeLine;
    if (!Line(codeLine) || !Line(value)) {
      code = -1;
      value = "EOF";
      return false;
    }
    char* end = nullptr;
    const std::string c = Trimmed(codeLine);
    code = static_cast<int>(std::strtol(c.c_str(), &end, 10));
    // The whole line must be a number: 10abc leaves end on the a and is refused, as is an empty
    // line. Plain prose in place of a DXF stops here too.
    if (c.empty() || *end) throw Failure{GarmentProblem::NotPatternFile, "", "group code " + AsciiText(c.substr(0, 20))};
    return true;
  }
  double Real() const {
    char* end = nullptr;
    const std::string v = Trimmed(value);
    const double d = std::strtod(v.c_str(), &end);
    // The number must fill the value, so 12mm fails, and strtod's inf and nan are refused as well.
    // The bound also keeps the cell numbers in PlaceIndex::Key well inside long long.
    if (v.empty() || *end || !std::isfinite(d) || std::fabs(d) > kLargest)
 throw Failure{GarmentProblem::BadNumber, block, "group " + std::to_string(code) + ": " + AsciiText(v.substr(0, 20))};
    return d;
  }
  int code = 0;
  std::string value;
  std::string block;  // the block being read, for the messages

 private:
  // Takes LF and CR LF line ends alike. A last line without a line end still counts; pos_ then
  // lies one past the size, which the first test catches.
  bool Line(std::string& out) {
    if (pos_ >= text_.size()) return false;
    size_t end = text_.find('\n', pos_);
    if (end == std::string::npos) end = text_.size();
    size_t stop = end;
    if (stop > pos_ && text_[stop - 1] == '\r') --stop;
    out.assign(text_, pos_, stop - pos_);
    pos_ = end + 1;
    return true;
  }
  const std::string& text_;
  size_t pos_ = 0;
};

// One entity's pairs up to the next 0, whose value (the next entity's type) is left in in.value.
void ReadEntity(PairReader& in, Entity& e) {
  GarmentPoint first, second;
  bool haveFirst = false, haveSecond = false;
  while (in.Next() && in.code != 0) {
    switch (in.code) {
      case 8: e.layer = Trimmed(in.value); break;
      case 1: e.text = in.value; break;
      case 10: first.x = in.Real(), haveFirst = true; break;
      case 20: first.y = in.Real(); break;
      case 11: second.x = in.Real(), haveSecond = true; break;
      case 21: second.y = in.Real(); break;
      case 50: e.angle = in.Real(); break;
      case 70: e.closed = (std::atoi(in.value.c_str()) & 1) != 0; break;
      default: break;
    }
  }
  if (haveFirst) e.points.push_back(first);
  if (haveSecond) e.points.push_back(second);
}

// Reads the entities of a block or of the ENTITIES section up to ENDBLK or ENDSEC, whose name is left in
// in.value. POLYLINEs gather their VERTEXes.
void ReadEntities(PairReader& in, std::vector<Entity>& out) {
  // in.value holds the type of the first entity (or the end marker).
  for (;;) {
    const std::string type = Trimmed(in.value);
    if (type == "ENDBLK" || type == "ENDSEC" || type == "EOF") return;
    Entity e;
    e.type = type;
    if (type == "LWPOLYLINE") {
      // The vertices come as repeated 10/20 pairs: read them here in order.
      GarmentPoint p;
      // Set by a 10 and cleared by the 20 that completes the vertex, so a 20 without its 10 adds
      // no point.
      bool open = false;
      while (in.Next() && in.code != 0) {
        if (in.code == 8) e.layer = Trimmed(in.value);
        else if (in.code == 70) e.closed = (std::atoi(in.value.c_str()) & 1) != 0;
        else if (in.code == 10) p.x = in.Real(), open = true;
        else if (in.code == 20 && open) p.y = in.Real(), e.points.push_back(p), open = false;
      }
      out.push_back(std::move(e));
      if (in.code != 0) return;
      continue;
    }
    ReadEntity(in, e);
    if (type == "POLYLINE") {
      // Group 10 of a POLYLINE header is not a vertex, so what ReadEntity collected is dropped
      // before the VERTEX entities are read.
      e.points.clear();
      while (Trimmed(in.value) == "VERTEX") {
        Entity v;
        v.type = "VERTEX";
        ReadEntity(in, v);
        if (!v.points.empty()) e.points.push_back(v.points[0]);
      }
      // SEQEND has pairs of its own; reading them leaves the next entity's type in in.value for
      // the next turn of the loop.
      if (Trimmed(in.value) == "SEQEND") {
        Entity end;
        ReadEntity(in, end);
      }
    }
    if (type != "VERTEX" && type != "SEQEND") out.push_back(std::move(e));
    if (in.code != 0) return;
  }
}

// Walks the pairs and acts on those with code 0, so header variables, tables and comments are
// passed over. Content is gathered just from the BLOCKS and ENTITIES sections. A text without a
// SECTION is refused at the end, while one that is cut short yields what was read so far.
Drawing Parse(const std::string& text) {
  Drawing d;
  PairReader in(text);
  std::string section;
  bool sawSection = false;
  bool pending = false;
  while (pending || in.Next()) {
    pending = false;
    if (in.code != 0) continue;
    const std::string word = Trimmed(in.value);
    if (word == "SECTION") {
      if (!in.Next()) break;
      section = Trimmed(in.value);
      sawSection = true;
      continue;
    }
    if (word == "EOF") break;
    if (section == "BLOCKS" && word == "BLOCK") {
      Block b;
      while (in.Next() && in.code != 0) {
        if (in.code == 2) b.name = in.block = Trimmed(in.value);
      }
      ReadEntities(in, b.entities);
      if (Trimmed(in.value) == "ENDBLK") {
        while (in.Next() && in.code != 0) {}
        // The pair with code 0 after ENDBLK is already read, and it is usually the next BLOCK.
        // pending makes the loop handle it without reading on; otherwise every second block would
        // be lost.
        pending = in.code == 0;
      }
      d.blocks.push_back(std::move(b));
      in.block.clear();
      continue;
    }
    if (section == "ENTITIES" && word != "ENDSEC") {
      ReadEntities(in, d.entities);
      if (Trimmed(in.value) == "ENDSEC") section.clear();
      continue;
    }
    if (word == "ENDSEC") section.clear();
  }
  if (!sawSection) throw Failure{GarmentProblem::NotPatternFile, "", "no DXF sections"};
  return d;
}

bool Same(const GarmentPoint& a, const GarmentPoint& b, double tol) {
  return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

// Points by place, on a grid of cells as large as the matching distance, so that finding what lies at a
// place looks into the nine cells around it only.
class PlaceIndex {
 public:
  // The lower limit keeps Key from dividing by zero when tol is 0.
  explicit PlaceIndex(double tol) : tol_(tol), cell_(std::max(tol, 1e-9)) {}
  void Add(const GarmentPoint& p, int value) {
    cells_[Key(p, 0, 0)].push_back({p, value, order_++});
  }
  // The value added first among those within the distance of p that `usable` accepts; -1 when none.
  template <class Usable>
  int Find(const GarmentPoint& p, Usable usable) const {
    int best = -1;
    long bestOrder = -1;
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        const auto it = cells_.find(Key(p, dx, dy));
        if (it == cells_.end()) continue;
        for (const Entry& e : it->second) {
          // With cells tol wide, a match cannot lie further off than the neighbouring cell. Cells
          // are visited in grid order, so the insertion order decides between matches and the
          // result does not depend on where the cell borders fall.
          if (!Same(e.at, p, tol_) || !usable(e.value) || (bestOrder >= 0 && e.order > bestOrder)) continue;
          best = e.value, bestOrder = e.order;
        }
      }
    }
    return best;
  }
  int Find(const GarmentPoint& p) const {
    return Find(p, [](int) { return true; });
  }

 private:
  struct Entry {
    GarmentPoint at;
    int value;
    long order;
  };
  std::pair<long long, long long> Key(const GarmentPoint& p, int dx, int dy) const {
    return {static_cast<long long>(std::floor(p.x / cell_)) + dx, static_cast<long long>(std::floor(p.y / cell_)) + dy};
  }
  double tol_, cell_;
  long order_ = 0;
  std::map<std::pair<long long, long long>, std::vector<Entry>> cells_;
};

// Accepts up to 255 bytes without control characters or a |; bytes from 0x80 up pass. what names
// the field in the message, where the text is cut to 40 bytes.
void CheckText(const std::string& text, const std::string& block, const char* what) {
  bool bad = text.size() > kLongestText || text.find('|') != std::string::npos;
  for (unsigned char c : text) bad = bad || c < 0x20 || c == 0x7F;
  if (bad) throw Failure{GarmentProblem::BadText, block, std::string(what) + ": " + AsciiText(text.substr(0, 40))};
}

int LayerNumber(const std::string& layer) {
  char* end = nullptr;
  const long n = std::strtol(layer.c_str(), &end, 10);
  return (layer.empty() || *end) ? -1 : static_cast<int>(n);
}

// The fragments of one layer chained into one line: a closed polyline as it stands, open ones joined end to
// end (either way round) until they close.
bool ChainClosed(std::vector<std::vector<GarmentPoint>> fragments, double tol, GarmentLine& out) {
  if (fragments.empty()) return false;
  // Counted before the first fragment is moved out, as a moved-from one would no longer count.
  const size_t pieces = static_cast<size_t>(
      std::count_if(fragments.begin(), fragments.end(), [](const auto& f) { return !f.empty(); }));
  PlaceIndex ends(tol);
  for (size_t i = 1; i < fragments.size(); ++i) {
    if (fragments[i].empty()) continue;
    // An end is coded as twice the fragment's index, plus 1 for its back: 6 is the front of
    // fragment 3, 7 its back. Fragment 0 is left out because it starts the chain.
    ends.Add(fragments[i].front(), static_cast<int>(2 * i));
    ends.Add(fragments[i].back(), static_cast<int>(2 * i + 1));
  }
  std::vector<bool> used(fragments.size(), false);
  used[0] = true;
  std::vector<GarmentPoint> chain = std::move(fragments.front());
  size_t joined = 1;
  for (;;) {
    const int end = ends.Find(chain.back(), [&](int v) { return !used[static_cast<size_t>(v / 2)]; });
    if (end < 0) break;
    auto& f = fragments[static_cast<size_t>(end / 2)];
    used[static_cast<size_t>(end / 2)] = true;
    ++joined;
    // For sides (0,0)-(100,0) and (100,50)-(100,0) the search from (100,0) finds 3, the back of
    // fragment 1. It is turned round, and (100,50) is added without repeating the shared point.
    if (end % 2 == 1) std::reverse(f.begin(), f.end());
    chain.insert(chain.end(), f.begin() + 1, f.end());
  }
  // Every fragment must be used up, so a stray line on the layer fails the piece. Four points are
  // the least, since the chain still repeats its first point at the end: a triangle is 4 here and
  // 3 after pop_back. A single open polyline whose ends meet passes without a join.
  if (joined < pieces || chain.size() < 4 || !Same(chain.front(), chain.back(), tol)) return false;
  chain.pop_back();
  out.points = std::move(chain);
  out.closed = true;
  return out.points.size() >= 3;
}

// What ReadPiece draws from one block, all in file units. Rule marks and turn points are held by
// place, since entities may come in any order and the lines they belong to may not be complete
// yet.
struct PieceBlock {
  std::string block;
  std::string piece;
  std::string size;
  int quantity = 1;
  std::string category;
  GarmentShape shape;
  double referenceAngle = 0.0;  // radians, of the grade reference line
  std::vector<std::pair<GarmentPoint, int>> rules;  // place and rule number
  std::vector<GarmentPoint> turns;
};

// One block as a piece in one size, in file units.
PieceBlock ReadPiece(const Block& b, double tol) {
  PieceBlock p;
  p.block = b.name;
  std::vector<std::vector<GarmentPoint>> boundary, sew;
  bool boundaryClosed = false, sewClosed = false;
  GarmentLine closedBoundary, closedSew;
  for (const Entity& e : b.entities) {
    const int layer = LayerNumber(e.layer);
    if (e.type == "TEXT" || e.type == "MTEXT") {
      CheckText(e.text, b.name, "text");
      std::string key, value;
      const std::string t = Trimmed(e.text);
      if ((layer == 2 || layer == 3) && t.size() > 1 && t[0] == '#') {
        // atoi skips blanks, so "# 12" and "#12" both give 12. Text without a positive number
        // gives no rule, and 0 stays free to mean none.
        const int rule = std::atoi(t.c_str() + 1);
        if (rule > 0 && !e.points.empty()) p.rules.push_back({e.points[0], rule});
        continue;
      }
      if (!SplitKey(t, key, value)) continue;
      if (key == "piece name") p.piece = value;
      else if (key == "size") p.size = value;
      else if (key == "quantity") p.quantity = std::max(1, std::atoi(value.c_str()));
      else if (key == "category") p.category = value;
      continue;
    }
    const bool line = e.type == "POLYLINE" || e.type == "LWPOLYLINE" || e.type == "LINE";
    if (e.type == "POINT" && !e.points.empty()) {
      if (layer == 2) p.turns.push_back(e.points[0]);
      else if (layer == 4 || (layer >= 80 && layer <= 83)) p.shape.notches.push_back({e.points[0], e.angle});
      else if (layer == 13) p.shape.drillHoles.push_back(e.points[0]);
      continue;
    }
    if (!line || e.points.size() < 2) continue;
    if (e.type == "LINE" && layer == 7) {
      p.shape.hasGrainLine = true;
      p.shape.grainStart = e.points[0];
      p.shape.grainEnd = e.points[1];
      continue;
    }
    if (e.type == "LINE" && layer == 5) {
      p.referenceAngle = std::atan2(e.points[1].y - e.points[0].y, e.points[1].x - e.points[0].x);
      continue;
    }
    GarmentLine l;
    l.points = e.points;
    l.closed = e.closed;
    // A closed line holds its first point once; a repeated end point would count as one more
    // point, in SameLayout too.
    if (l.closed && l.points.size() > 2 && Same(l.points.front(), l.points.back(), tol)) l.points.pop_back();
    if (layer == 1 || layer == 14) {
      auto& fragments = layer == 1 ? boundary : sew;
      // A polyline flagged closed wins over the open fragments of its layer, and the last closed
      // one wins over those before.
      if (l.closed) {
        (layer == 1 ? closedBoundary : closedSew) = l;
        (layer == 1 ? boundaryClosed : sewClosed) = true;
      } else {
        fragments.push_back(l.points);
      }
    } else if (layer == 8) {
      p.shape.internalLines.push_back(l);
    } else if (layer == 11) {
      // Cut-outs are taken as closed whatever the flag says, and they are not chained: each entity
      // becomes a cut-out of its own.
      if (!l.closed && l.points.size() > 2 && Same(l.points.front(), l.points.back(), tol)) l.points.pop_back();
      l.closed = true;
      p.shape.cutouts.push_back(l);
    }
  }
  if (p.piece.empty()) p.piece = b.name;
  CheckText(p.piece, b.name, "Piece Name");
  CheckText(p.size, b.name, "Size");
  if (boundaryClosed) p.shape.boundary = closedBoundary;
  else if (!ChainClosed(boundary, tol, p.shape.boundary))
    throw Failure{GarmentProblem::OpenBoundary, b.name, "layer 1"};
  if (sewClosed) p.shape.sewLine = closedSew, p.shape.hasSewLine = true;
  else if (!sew.empty()) {
    if (!ChainClosed(sew, tol, p.shape.sewLine)) throw Failure{GarmentProblem::OpenBoundary, b.name, "layer 14"};
    p.shape.hasSewLine = true;
  }
  // Turn points are the line points that a layer-2 point marks.
  PlaceIndex turns(tol);
  for (const auto& t : p.turns) turns.Add(t, 1);
  // Must follow the assembly of the lines, since turns are indices into their final points.
  for (GarmentLine* l : ShapeLines(p.shape)) {
    for (size_t i = 0; i < l->points.size(); ++i) {
      if (turns.Find(l->points[i]) >= 0) l->turns.push_back(static_cast<int>(i));
    }
  }
  return p;
}

// Names opening with * or $ are the drawing's own blocks. Any other block needs at least one line
// on layer 1, so symbols and the like are left out rather than failing for want of a boundary.
bool IsPieceBlock(const Block& b) {
  if (b.name.empty() || b.name[0] == '*' || b.name[0] == '$') return false;
  for (const Entity& e : b.entities) {
    if (LayerNumber(e.layer) == 1 && (e.type == "POLYLINE" || e.type == "LWPOLYLINE" || e.type == "LINE")) return true;
  }
  return false;
}

// Notch angles stay as they are, since a change of units turns nothing. Call it once per shape, as
// the factor is applied in place.
void Scale(GarmentShape& s, double k) {
  for (GarmentLine* l : ShapeLines(s)) for (auto& p : l->points) p.x *= k, p.y *= k;
  for (auto& p : s.drillHoles) p.x *= k, p.y *= k;
  for (auto& n : s.notches) n.at.x *= k, n.at.y *= k;
  s.grainStart.x *= k, s.grainStart.y *= k, s.grainEnd.x *= k, s.grainEnd.y *= k;
}

// Compares counts, not places. Equal point counts line by line are what lets Read copy turn
// indices from the sample to another size.
bool SameLayout(const GarmentShape& a, const GarmentShape& b) {
  const auto la = ShapeLines(a), lb = ShapeLines(b);
  if (la.size() != lb.size() || a.internalLines.size() != b.internalLines.size() || a.cutouts.size() != b.cutouts.size())
    return false;
  for (size_t i = 0; i < la.size(); ++i) if (la[i]->points.size() != lb[i]->points.size()) return false;
  return a.drillHoles.size() == b.drillHoles.size() && a.notches.size() == b.notches.size() &&
         a.hasGrainLine == b.hasGrainLine && a.hasSewLine == b.hasSewLine;
}

// only is true when the style has a single size, the one case where a size named 0 is allowed. An
// empty size is refused here, so a style whose size has no name stops at this check.
void CheckSizeName(const std::string& size, bool only) {
  CheckText(size, "", "size");
  // A blank would split the size in two in the rule file's size list.
  const bool reserved = size.empty() || size.find_first_of("^' ") != std::string::npos ||
                        (size == "0" && !only) || size == "DEFPOINTS";
  if (reserved) throw Failure{GarmentProblem::BadText, "", "size: " + AsciiText(size)};
}

struct StyleText {
  std::string name, sample, table, version;
  bool unitsSeen = false;
  GarmentUnits units = GarmentUnits::Metric;
};

StyleText ReadStyleTexts(const Drawing& d) {
  StyleText s;
  for (const Entity& e : d.entities) {
    if (e.type != "TEXT" && e.type != "MTEXT") continue;
    CheckText(e.text, "", "style text");
    std::string key, value;
    if (e.text.find("ASTM") != std::string::npos || e.text.find("AAMA") != std::string::npos) s.version = e.text;
    if (!SplitKey(e.text, key, value)) continue;
    if (key == "style name") s.name = value;
    else if (key == "sample size") s.sample = value;
    else if (key == "grade rule table") s.table = value;
    else if (key == "units") {
      if (!ParseUnits(value, s.units)) throw Failure{GarmentProblem::UnknownUnits, "", AsciiText(value.substr(0, 40))};
      s.unitsSeen = true;
    }
  }
  return s;
}

// The rule file is read before the blocks because its units may decide the tolerance that
// ReadPiece needs. style is reset only after the blocks are read and grouped, so an early failure
// leaves it as it was and a later one leaves it half filled.
void Read(const std::string& dxfText, const std::string* rulText, GarmentStyle& style, GarmentReadReport& report) {
  const Drawing d = Parse(dxfText);
  const StyleText st = ReadStyleTexts(d);
  RulContents rul;
  bool haveRul = false;
  if (rulText) {
    std::string error;
    if (!ReadRul(*rulText, rul, error)) {
      const bool units = error.rfind("UNITS", 0) == 0;
      throw Failure{units ? GarmentProblem::UnknownUnits : GarmentProblem::BadRuleFile, "", error};
    }
    haveRul = true;
  }
  report.units = st.unitsSeen ? st.units : (haveRul ? rul.units : GarmentUnits::Metric);
  // Gives 0.005 mm in either case: about 0.000197 for a file in inches.
  const double tol = kSamePlace * (report.units == GarmentUnits::English ? 1.0 / 25.4 : 1.0);
  const double toMm = report.units == GarmentUnits::English ? 25.4 : 1.0;
  report.flavour = st.version.find("ASTM") != std::string::npos ? GarmentFlavour::Astm : GarmentFlavour::Aama;

  std::vector<PieceBlock> blocks;
  for (const Block& b : d.blocks) {
    if (!IsPieceBlock(b)) continue;
    CheckText(b.name, b.name, "block");
    blocks.push_back(ReadPiece(b, tol));
  }
  if (blocks.empty()) throw Failure{GarmentProblem::NotPatternFile, "", "no pattern piece blocks"};

  // Pieces in the order of their first block; a piece with more than one block is a graded nest.
  std::vector<std::string> order;
  // Pointers into blocks, which must therefore not grow from here on.
  std::map<std::string, std::vector<const PieceBlock*>> byPiece;
  for (const auto& b : blocks) {
    if (!byPiece.count(b.piece)) order.push_back(b.piece);
    byPiece[b.piece].push_back(&b);
  }
  bool nest = false;
  // One piece with two blocks makes the whole file a nest, and then each piece needs a block for
  // every size.
  for (const auto& [name, list] : byPiece) nest = nest || list.size() > 1;
  report.form = nest ? GarmentForm::Nest : GarmentForm::Sample;

  style = GarmentStyle();
  style.name = st.name;
  style.ruleTable = haveRul && !rul.ruleTable.empty() ? rul.ruleTable : st.table;
  CheckText(style.name, "", "Style Name");
  CheckText(style.ruleTable, "", "Grade Rule Table");
  const std::string sampleName = !st.sample.empty() ? st.sample : haveRul ? rul.sampleSize : blocks.front().size;

  if (nest) {
    // The sizes of the rule file when it lists every size met, else in the order the blocks bring them.
    std::vector<std::string> sizes;
    for (const auto& b : blocks) {
      if (std::find(sizes.begin(), sizes.end(), b.size) == sizes.end()) sizes.push_back(b.size);
    }
    // Equal counts and each met size found in the list mean that both hold the same sizes. Blocks
    // in the order M, S, L then take S, M, L from the rule file; with any difference the block
    // order stands.
    if (haveRul && rul.sizes.size() == sizes.size() &&
        std::all_of(sizes.begin(), sizes.end(), [&](const std::string& s) {
          return std::find(rul.sizes.begin(), rul.sizes.end(), s) != rul.sizes.end();
        }))
      sizes = rul.sizes;
    style.sizes = sizes;
  } else if (haveRul) {
    style.sizes = rul.sizes;
    report.rulesUsed = true;
  } else {
    style.sizes = {sampleName.empty() ? blocks.front().size : sampleName};
  }
  for (const auto& s : style.sizes) CheckSizeName(s, style.sizes.size() == 1);
  const auto sampleAt = std::find(style.sizes.begin(), style.sizes.end(), sampleName);
  // With a single size, a differing sample name does not matter and index 0 is used. With 36, 38,
  // 40 and sample 38 the index is 1.
  if (sampleAt == style.sizes.end() && style.sizes.size() > 1)
    throw Failure{GarmentProblem::BadRuleFile, "", "sample size " + AsciiText(sampleName) + " not in the size list"};
  style.sample = sampleAt == style.sizes.end() ? 0 : static_cast<int>(sampleAt - style.sizes.begin());

  for (const std::string& name : order) {
    const auto& list = byPiece[name];
    GarmentPiece piece;
    piece.name = name;
    // The first block stands in when none carries the sample size, as can happen in the sample
    // form when the Size text is missing.
    const PieceBlock* sampleBlock = list.front();
    for (const PieceBlock* b : list) if (b->size == style.sizes[static_cast<size_t>(style.sample)]) sampleBlock = b;
    piece.quantity = sampleBlock->quantity;
    piece.category = sampleBlock->category;
    CheckText(piece.category, sampleBlock->block, "Category");
    if (nest) {
      for (const std::string& size : style.sizes) {
        const PieceBlock* found = nullptr;
        for (const PieceBlock* b : list) if (b->size == size) found = b;
        if (!found) throw Failure{GarmentProblem::PointCounts, sampleBlock->block, "no block of size " + AsciiText(size)};
        if (!SameLayout(found->shape, sampleBlock->shape))
          throw Failure{GarmentProblem::PointCounts, found->block, "size " + AsciiText(size)};
        GarmentShape shape = found->shape;
        // The turn points are the sample's.
        auto to = ShapeLines(shape);
        const auto from = ShapeLines(sampleBlock->shape);
        for (size_t l = 0; l < to.size(); ++l) to[l]->turns = from[l]->turns;
        piece.sizes.push_back(std::move(shape));
      }
    } else {
      piece.sizes = {sampleBlock->shape};
      if (report.rulesUsed) {
        // Each point's rule number is the "# n" mark at its place.
        const std::vector<GarmentPoint> at = SlotPositions(sampleBlock->shape);
        // One entry per slot, in the order of SlotPositions; 0 means that the point has no rule.
        std::vector<int> slotRules(at.size(), 0);
        PlaceIndex marks(tol);
        for (const auto& [place, rule] : sampleBlock->rules) marks.Add(place, rule);
        for (size_t i = 0; i < at.size(); ++i) {
          const int rule = marks.Find(at[i]);
          if (rule < 0) continue;
          if (!rul.rules.Has(rule))
            throw Failure{GarmentProblem::MissingRule, sampleBlock->block, "rule " + std::to_string(rule)};
          slotRules[i] = rule;
        }
        // Rules are along the piece's grade reference line.
        RuleTable table;
        const double c = std::cos(sampleBlock->referenceAngle), s = std::sin(sampleBlock->referenceAngle);
        for (int r = 1; r <= rul.rules.Count(); ++r) {
          if (!rul.rules.Has(r)) continue;
          std::vector<GarmentPoint> deltas = rul.rules.Rule(r);
          // Turns each delta by the reference angle: at 90 degrees (2, 0) becomes (0, 2). The
          // table belongs to the piece, as another piece may have another angle.
          for (auto& v : deltas) v = {v.x * c - v.y * s, v.x * s + v.y * c};
          table.Set(r, std::move(deltas));
        }
        RebuildSizes(piece, static_cast<int>(style.sizes.size()), 0, slotRules, table);
      }
    }
    // Done last, because the matching of places and the rule deltas work on unscaled coordinates.
    for (auto& shape : piece.sizes) Scale(shape, toMm);
    style.pieces.push_back(std::move(piece));
  }
}

}  // namespace

// Catches Failure alone; other exceptions, such as a failed allocation, pass through. On false the
// style must not be used, and on success report.problem keeps the value it came with, so pass a
// fresh report.
bool ReadGarmentFiles(const std::string& dxf, const std::string* rul, GarmentStyle& style, GarmentReadReport& report) {
  try {
    Read(dxf, rul, style, report);
    return true;
  } catch (const Failure& f) {
    report.problem = f.problem;
    report.block = f.block;
    report.detail = f.detail;
    return false;
  }
}
