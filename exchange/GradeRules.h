// GradeRules.h: the grade rules of a piece — every graded point of a shape in one fixed order (its slots),
// which slots carry a rule (turn points always, other points only where the default grading misses a size),
// the table of distinct rules, and the way back: every size rebuilt from the sample and the rules.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "exchange/GarmentStyle.h"

// What a rule-less point does when a size is rebuilt: a line's point follows its neighbours with rules (by
// its share of the length between them in the sample), a notch follows the boundary segment it sits on, a
// drill hole or a grain-line end stays where it is in the sample.
enum class SlotKind { LinePoint, DrillHole, GrainEnd, Notch };

struct SlotInfo {
  SlotKind kind = SlotKind::LinePoint;
  int line = -1;   // LinePoint: index into the shape's lines (ShapeLines order)
  int index = 0;   // the point's index in its line, hole, notch
  bool turn = false;
};

// The lines of a shape in slot order: boundary, sew line, internal lines, cut-outs.
std::vector<const GarmentLine*> ShapeLines(const GarmentShape& shape);
std::vector<GarmentLine*> ShapeLines(GarmentShape& shape);
// Every graded point of the shape, in slot order: the lines' points, drill holes, grain ends, notches.
std::vector<GarmentPoint> SlotPositions(const GarmentShape& shape);
std::vector<SlotInfo> Slots(const GarmentShape& shape);
// Moves every slot of the shape to the given positions (same order and count as SlotPositions).
void SetSlotPositions(GarmentShape& shape, const std::vector<GarmentPoint>& positions);

// The distinct rules of a style: each a displacement per size, relative to the sample size. Numbered
// from 1; rules equal to within a thousandth share a number.
class RuleTable {
 public:
  int Add(const std::vector<GarmentPoint>& deltas);
  const std::vector<GarmentPoint>& Rule(int number) const { return rules_.at(static_cast<size_t>(number - 1)); }
  bool Has(int number) const {
    return number >= 1 && number <= static_cast<int>(rules_.size()) && !rules_[static_cast<size_t>(number - 1)].empty();
  }
  int Count() const { return static_cast<int>(rules_.size()); }
  void Set(int number, std::vector<GarmentPoint> deltas);

 private:
  std::vector<std::vector<GarmentPoint>> rules_;
  std::map<std::string, int> numbers_;
};

// A rule's precision: the default grading of a point is kept when it lands this close in every size.
constexpr double kRuleTolerance = 0.004;

// The rule number of every slot of the piece's sample shape (0: none), the rules added to the table.
std::vector<int> AssignRules(const GarmentPiece& piece, int sample, RuleTable& table);

// Fills piece.sizes (sizeCount of them) from the sample shape, the slots' rule numbers and the table;
// every rule number must be in the table.
void RebuildSizes(GarmentPiece& piece, int sizeCount, int sample, const std::vector<int>& slotRules,
                  const RuleTable& table);
