// GradeRules.cpp: slots of a shape, the rule table, choosing which points need rules and rebuilding sizes.
#include "exchange/GradeRules.h"

#include <cmath>
#include <cstdio>
#include <algorithm>

namespace {

using Deltas = std::vector<GarmentPoint>;  // one per size

GarmentPoint Minus(const GarmentPoint& a, const GarmentPoint& b) { return {a.x - b.x, a.y - b.y}; }
GarmentPoint Lerp(const GarmentPoint& a, const GarmentPoint& b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
double Distance(const GarmentPoint& a, const GarmentPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Length along the line from point 0 to every point (the closing segment not included).
std::vector<double> Stations(const GarmentLine& line) {
  std::vector<double> s(line.points.size(), 0.0);
  for (size_t i = 1; i < line.points.size(); ++i) s[i] = s[i - 1] + Distance(line.points[i - 1], line.points[i]);
  return s;
}

// The share of the way from point a to point b (forward, wrapping round a closed line) at point k.
double ShareBetween(const GarmentLine& line, const std::vector<double>& stations, int a, int b, int k) {
  // Stations stop at the last point, so the closing segment is added here to get the full way
  // round a closed line.
  const double total = line.closed ? stations.back() + Distance(line.points.back(), line.points.front()) : stations.back();
  // A target that lies before the start is reached by going past the end. On a closed square of
  // side 10 the stations are 0, 10, 20, 30 and the total is 40; from point 3 to point 1 is 10 - 30
  // + 40 = 20, point 0 is 10 along, so its share is 0.5.
  auto along = [&](int from, int to) {
    double d = stations[static_cast<size_t>(to)] - stations[static_cast<size_t>(from)];
    if (to < from) d += total;
    return d;
  };
  const double whole = along(a, b);
  // Points a and b that coincide leave no length to divide by; share 0 gives the point the
  // displacement of a.
  if (whole <= 1e-12) return 0.0;
  return along(a, k) / whole;
}

// The rule-less points of one line take their share between the nearest points with rules on either side;
// an open line's ends beyond its first or last rule keep that rule's displacement; a line with no rule
// stays as it is.
void PredictLine(const GarmentLine& line, const std::vector<bool>& ruled, std::vector<Deltas>& d, size_t sizes) {
  const int n = static_cast<int>(line.points.size());
  std::vector<int> marks;
  for (int i = 0; i < n; ++i) if (ruled[static_cast<size_t>(i)]) marks.push_back(i);
  // This return also takes care of a line without points, so marks.front() and marks.back() below
  // have something to read.
  if (marks.empty()) {
    for (auto& v : d) v.assign(sizes, GarmentPoint{});
    return;
  }
  const std::vector<double> st = Stations(line);
  // Reads only the displacements of a and b, which carry rules and are not written here, so the
  // order in which the points between are filled does not matter.
  auto fill = [&](int a, int b, int k) {
    const double t = ShareBetween(line, st, a, b, k);
    for (size_t s = 0; s < sizes; ++s) d[static_cast<size_t>(k)][s] = Lerp(d[static_cast<size_t>(a)][s], d[static_cast<size_t>(b)][s], t);
  };
  for (size_t m = 0; m + 1 < marks.size(); ++m) {
    for (int k = marks[m] + 1; k < marks[m + 1]; ++k) fill(marks[m], marks[m + 1], k);
  }
  if (line.closed) {
    const int a = marks.back(), b = marks.front();
    // Walks from the last mark over the end of the line to the first. With 5 points and marks 1
    // and 3 it visits 4 and 0; with a single mark it goes once round all the other points, which
    // copy that mark.
    for (int k = (a + 1) % n; k != b; k = (k + 1) % n) {
      if (marks.size() == 1) d[static_cast<size_t>(k)] = d[static_cast<size_t>(a)];
      else fill(a, b, k);
    }
  } else {
    // AssignRules gives both ends of an open line a rule, so these two loops have work only when
    // the rule numbers handed to RebuildSizes leave an end without one.
    for (int k = 0; k < marks.front(); ++k) d[static_cast<size_t>(k)] = d[static_cast<size_t>(marks.front())];
    for (int k = marks.back() + 1; k < n; ++k) d[static_cast<size_t>(k)] = d[static_cast<size_t>(marks.back())];
  }
}

// Segment k and the share t along it of the point of the line nearest to p.
void NearestSegment(const GarmentLine& line, const GarmentPoint& p, int& segment, double& t, double& distance) {
  const int n = static_cast<int>(line.points.size());
  // A closed line has one segment more, from the last point back to the first. An open line of one
  // point has none, and the outputs then stay as the caller set them.
  const int segments = line.closed ? n : n - 1;
  for (int k = 0; k < segments; ++k) {
    const GarmentPoint& a = line.points[static_cast<size_t>(k)];
    const GarmentPoint& b = line.points[static_cast<size_t>((k + 1) % n)];
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // Projects p onto the segment, then keeps the foot between its ends. For a (0,0), b (10,0) and
    // p (12,3), u is 1.2 and becomes 1, so the distance is measured to b. A segment without length
    // uses a.
    double u = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    u = std::clamp(u, 0.0, 1.0);
    const double dist = Distance(p, Lerp(a, b, u));
    // The incoming distance is the one to beat, so the caller must set it first and can carry it
    // from one line to the next. On a tie the earlier segment stays.
    if (dist < distance) {
      distance = dist;
      segment = k;
      t = u;
    }
  }
}

// Point i of line l is slot lineStart[l] + i.
struct SlotLayout {
  std::vector<SlotInfo> slots;
  std::vector<size_t> lineStart;  // first slot of each line
};

// The order here must match SlotPositions and SetSlotPositions, because a slot number is used as
// an index into all of them. A boundary of 4 points, one drill hole, a grain line and one notch
// give slots 0 to 3, 4, 5 and 6, and 7.
SlotLayout Layout(const GarmentShape& shape) {
  SlotLayout layout;
  const auto lines = ShapeLines(shape);
  for (size_t l = 0; l < lines.size(); ++l) {
    layout.lineStart.push_back(layout.slots.size());
    std::vector<bool> turn(lines[l]->points.size(), false);
    // Turn indices outside the line are ignored.
    for (int t : lines[l]->turns) if (t >= 0 && t < static_cast<int>(turn.size())) turn[static_cast<size_t>(t)] = true;
    for (size_t i = 0; i < lines[l]->points.size(); ++i)
      layout.slots.push_back({SlotKind::LinePoint, static_cast<int>(l), static_cast<int>(i), turn[i]});
  }
  for (size_t i = 0; i < shape.drillHoles.size(); ++i) layout.slots.push_back({SlotKind::DrillHole, -1, static_cast<int>(i), false});
  if (shape.hasGrainLine) {
    layout.slots.push_back({SlotKind::GrainEnd, -1, 0, false});
    layout.slots.push_back({SlotKind::GrainEnd, -1, 1, false});
  }
  for (size_t i = 0; i < shape.notches.size(); ++i) layout.slots.push_back({SlotKind::Notch, -1, static_cast<int>(i), false});
  return layout;
}

// The default displacement of every slot without a rule, from the slots with one.
void Predict(const GarmentShape& sample, const SlotLayout& layout, const std::vector<bool>& ruled,
             std::vector<Deltas>& d, size_t sizes) {
  const auto lines = ShapeLines(sample);
  // Lines come first because the notches further down take their displacement from line slots,
  // which must be final by then. On entry, d must hold the true displacement of every slot with a
  // rule.
  for (size_t l = 0; l < lines.size(); ++l) {
    const size_t first = layout.lineStart[l], n = lines[l]->points.size();
    std::vector<bool> r(ruled.begin() + static_cast<long>(first), ruled.begin() + static_cast<long>(first + n));
    std::vector<Deltas> ld(d.begin() + static_cast<long>(first), d.begin() + static_cast<long>(first + n));
    PredictLine(*lines[l], r, ld, sizes);
    std::copy(ld.begin(), ld.end(), d.begin() + static_cast<long>(first));
  }
  for (size_t i = 0; i < layout.slots.size(); ++i) {
    if (ruled[i]) continue;
    const SlotInfo& slot = layout.slots[i];
    if (slot.kind == SlotKind::DrillHole || slot.kind == SlotKind::GrainEnd) d[i].assign(sizes, GarmentPoint{});
    if (slot.kind != SlotKind::Notch) continue;
    // The boundary or the sew line, whichever the notch sits nearer to.
    const GarmentPoint& at = sample.notches[static_cast<size_t>(slot.index)].at;
    int bestLine = -1, segment = 0;
    double t = 0, distance = 1e300;
    // The second line is the sew line only when the shape has one; otherwise it would be an
    // internal line or a cut-out, which notches must not follow.
    for (size_t l = 0; l < (sample.hasSewLine ? 2u : 1u) && l < lines.size(); ++l) {
      const double before = distance;
      int seg = 0;
      double u = 0;
      NearestSegment(*lines[l], at, seg, u, distance);
      // Only a strictly nearer sew line wins, so on a tie the notch stays with the boundary.
      if (distance < before) bestLine = static_cast<int>(l), segment = seg, t = u;
    }
    if (bestLine < 0) {
      d[i].assign(sizes, GarmentPoint{});
      continue;
    }
    const size_t n = lines[static_cast<size_t>(bestLine)]->points.size();
    const size_t a = layout.lineStart[static_cast<size_t>(bestLine)] + static_cast<size_t>(segment);
    // The modulo brings the closing segment's far end back to the first point of the line.
    const size_t b = layout.lineStart[static_cast<size_t>(bestLine)] + (static_cast<size_t>(segment) + 1) % n;
    for (size_t s = 0; s < sizes; ++s) d[i][s] = Lerp(d[a][s], d[b][s], t);
  }
}

double WorstMiss(const Deltas& actual, const Deltas& predicted) {
  double worst = 0;
  for (size_t s = 0; s < actual.size(); ++s) worst = std::max(worst, Distance(actual[s], predicted[s]));
  return worst;
}

}  // namespace

// The pointers lead into the shape itself, so they hold only while it lives and its line vectors
// are not resized.
std::vector<const GarmentLine*> ShapeLines(const GarmentShape& shape) {
  std::vector<const GarmentLine*> lines{&shape.boundary};
  if (shape.hasSewLine) lines.push_back(&shape.sewLine);
  for (const auto& l : shape.internalLines) lines.push_back(&l);
  for (const auto& l : shape.cutouts) lines.push_back(&l);
  return lines;
}

std::vector<GarmentLine*> ShapeLines(GarmentShape& shape) {
  std::vector<GarmentLine*> lines{&shape.boundary};
  if (shape.hasSewLine) lines.push_back(&shape.sewLine);
  for (auto& l : shape.internalLines) lines.push_back(&l);
  for (auto& l : shape.cutouts) lines.push_back(&l);
  return lines;
}

std::vector<SlotInfo> Slots(const GarmentShape& shape) { return Layout(shape).slots; }

std::vector<GarmentPoint> SlotPositions(const GarmentShape& shape) {
  std::vector<GarmentPoint> out;
  for (const GarmentLine* line : ShapeLines(shape)) out.insert(out.end(), line->points.begin(), line->points.end());
  out.insert(out.end(), shape.drillHoles.begin(), shape.drillHoles.end());
  if (shape.hasGrainLine) {
    out.push_back(shape.grainStart);
    out.push_back(shape.grainEnd);
  }
  for (const auto& n : shape.notches) out.push_back(n.at);
  return out;
}

// Too few positions make at() throw after some points have already moved; surplus ones are
// ignored. Notch angles are not changed.
void SetSlotPositions(GarmentShape& shape, const std::vector<GarmentPoint>& positions) {
  size_t i = 0;
  for (GarmentLine* line : ShapeLines(shape)) {
    for (auto& p : line->points) p = positions.at(i++);
  }
  for (auto& p : shape.drillHoles) p = positions.at(i++);
  if (shape.hasGrainLine) {
    shape.grainStart = positions.at(i++);
    shape.grainEnd = positions.at(i++);
  }
  for (auto& n : shape.notches) n.at = positions.at(i++);
}

int RuleTable::Add(const std::vector<GarmentPoint>& deltas) {
  // The rounded displacements of all sizes, written as text, are the key. 1.2341 and 1.2338 both
  // give "1.234" and so can share a number.
  std::string key;
  char buf[64];
  for (const auto& d : deltas) {
    // Rounded to thousandths, negative zero folded into zero.
    std::snprintf(buf, sizeof buf, "%.3f,%.3f;", std::round(d.x * 1000) / 1000 + 0.0, std::round(d.y * 1000) / 1000 + 0.0);
    key += buf;
  }
  if (auto it = numbers_.find(key); it != numbers_.end()) return it->second;
  // The first displacement is stored unrounded, and later points that share its number get exactly
  // that one.
  rules_.push_back(deltas);
  const int number = static_cast<int>(rules_.size());
  numbers_.emplace(key, number);
  return number;
}

void RuleTable::Set(int number, std::vector<GarmentPoint> deltas) {
  if (number < 1) return;
  // Numbers skipped over become empty entries, which Has reports as missing: Set(5, ...) on an
  // empty table makes Count 5, while Has(3) is false.
  if (static_cast<int>(rules_.size()) < number) rules_.resize(static_cast<size_t>(number));
  rules_[static_cast<size_t>(number - 1)] = std::move(deltas);
}

std::vector<int> AssignRules(const GarmentPiece& piece, int sample, RuleTable& table) {
  const GarmentShape& base = piece.sizes.at(static_cast<size_t>(sample));
  const SlotLayout layout = Layout(base);
  const size_t count = layout.slots.size(), sizes = piece.sizes.size();
  const std::vector<GarmentPoint> at = SlotPositions(base);
  // The displacement of every slot in every size.
  std::vector<Deltas> actual(count, Deltas(sizes));
  for (size_t s = 0; s < sizes; ++s) {
    const std::vector<GarmentPoint> p = SlotPositions(piece.sizes[s]);
    // Measured from the sample, so the sample's own column is zero throughout.
    for (size_t i = 0; i < count && i < p.size(); ++i) actual[i][s] = Minus(p[i], at[i]);
  }
  std::vector<bool> ruled(count, false);
  const auto lines = ShapeLines(base);
  for (size_t l = 0; l < lines.size(); ++l) {
    const size_t first = layout.lineStart[l], n = lines[l]->points.size();
    // Without points, first + n - 1 would name a slot outside this line.
    if (n == 0) continue;
    bool any = false;
    for (size_t k = 0; k < n; ++k) any = any || (ruled[first + k] = layout.slots[first + k].turn);
    // Ends of an open line have a neighbour on one side only, so they get rules from the start. A
    // closed line without any turn point starts from point 0, which gives PredictLine a mark to
    // work from.
    if (!lines[l]->closed) ruled[first] = ruled[first + n - 1] = true;
    else if (!any) ruled[first] = true;
  }
  // Points with rules are added where the default misses most, until it misses nowhere.
  for (;;) {
    // Starting from the true displacements gives Predict the right values at the slots with rules;
    // it overwrites the others. With points at 0, 10 and 20 whose ends move by 0 and 2, the middle
    // is predicted to move by 1; if it really moves by 1.5, the miss of 0.5 earns it a rule.
    std::vector<Deltas> predicted = actual;
    Predict(base, layout, ruled, predicted, sizes);
    // Starting at the tolerance means smaller misses never count, and worstSlot == count then says
    // that nothing is left to add.
    double worst = kRuleTolerance;
    size_t worstSlot = count;
    for (size_t i = 0; i < count; ++i) {
      if (ruled[i]) continue;
      const double miss = WorstMiss(actual[i], predicted[i]);
      if (miss > worst) worst = miss, worstSlot = i;
    }
    if (worstSlot == count) break;
    // One slot per round, since a new rule also changes the prediction of its neighbours and of
    // notches nearby. Each round uses up a slot, so the loop ends after at most count additions.
    ruled[worstSlot] = true;
  }
  std::vector<int> rules(count, 0);
  for (size_t i = 0; i < count; ++i) {
    if (ruled[i]) rules[i] = table.Add(actual[i]);
  }
  return rules;
}

void RebuildSizes(GarmentPiece& piece, int sizeCount, int sample, const std::vector<int>& slotRules,
                  const RuleTable& table) {
  // A copy, not a reference, because piece.sizes is replaced below while the base is still needed.
  const GarmentShape base = piece.sizes.at(static_cast<size_t>(sample));
  const SlotLayout layout = Layout(base);
  const size_t count = layout.slots.size(), sizes = static_cast<size_t>(sizeCount);
  std::vector<Deltas> d(count, Deltas(sizes));
  std::vector<bool> ruled(count, false);
  for (size_t i = 0; i < count && i < slotRules.size(); ++i) {
    // A slot with number 0, or one the table does not hold, falls back to the default grading from
    // Predict.
    if (slotRules[i] <= 0 || !table.Has(slotRules[i])) continue;
    ruled[i] = true;
    const Deltas& rule = table.Rule(slotRules[i]);
    // Sizes beyond the end of a short rule keep zero displacement, so there the point stays at its
    // sample position.
    for (size_t s = 0; s < sizes && s < rule.size(); ++s) d[i][s] = rule[s];
  }
  Predict(base, layout, ruled, d, sizes);
  const std::vector<GarmentPoint> at = SlotPositions(base);
  // Every size starts as a full copy of the sample, which gives all sizes the same elements and
  // point counts and carries over turns and notch angles.
  piece.sizes.assign(sizes, base);
  for (size_t s = 0; s < sizes; ++s) {
    std::vector<GarmentPoint> p(count);
    for (size_t i = 0; i < count; ++i) p[i] = {at[i].x + d[i][s].x, at[i].y + d[i][s].y};
    SetSlotPositions(piece.sizes[s], p);
  }
}
