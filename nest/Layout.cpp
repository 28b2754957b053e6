// A layout under search: each item's form and position in a strip of given length, with the overlap of every
// pair kept up to date and the guided weights that make persistent overlaps costlier.
#include "nest/Layout.h"

#include "nest/EvaluationCounts.h"

namespace kroja::nest {

// Keeps a symmetric table of pair overlaps, plus per-item sums and collision counts derived from
// it, in step with the items' poses. Place updates one item's row and column, while SetAll and
// SetLength rebuild everything; WeightedCost prices a candidate pose without changing the layout.
// The grid mirrors the boxes and narrows down which pairs a candidate is tested against.
// Construction positions the items but measures nothing, so the overlaps read as zero until SetAll
// or SetLength runs. The problem is held by pointer and must outlive the layout.
Layout::Layout(const Problem& problem, double length)
    : problem_(&problem), length_(length), poses_(problem.items.size()), boxes_(problem.items.size()),
      overlap_(poses_.size() * poses_.size(), 0), weight_(poses_.size() * poses_.size(), 1),
      itemOverlap_(poses_.size(), 0), collisions_(poses_.size(), 0) {
  for (size_t i = 0; i < poses_.size(); ++i) {
    const Item& item = problem.items[i];
    poses_[i] = {0, item.fixed ? item.fixedAt : Point{}};
    boxes_[i] = formOf(i).box.moved(poses_[i].at.x, poses_[i].at.y);
  }
  // Cells about as large as a typical item: a box then meets a few cells, and a cell holds a few items.
  double area = 0;
  for (size_t i = 0; i < poses_.size(); ++i) area += formOf(i).box.width() * formOf(i).box.height();
  // The cell side is the root of the mean box area: boxes of 2x8 and 4x4 give 32 / 2 = 16, so 4.
  // The max avoids dividing by zero when there are no items.
  grid_ = ItemGrid(poses_.size(), length, problem.width, std::sqrt(area / double(std::max<size_t>(poses_.size(), 1))));
  for (size_t i = 0; i < poses_.size(); ++i) grid_.Insert(i, boxes_[i]);
}

// With margin 1, length 100 and a form spanning x from 0 to 10, the x shift runs from 1 to 89. A
// form too large for the strip gives a maximum below its minimum.
Box Layout::AllowedShift(const Form& form) const {
  double m = problem_->margin;
  return {m - form.box.minX, m - form.box.minY, length_ - m - form.box.maxX, problem_->width - m - form.box.maxY};
}

Point Layout::Clamped(const Form& form, Point at) const {
  Box shift = AllowedShift(form);
  // std::clamp needs ordered limits, so a form that does not fit is held at its lowest shift.
  return {std::clamp(at.x, shift.minX, std::max(shift.minX, shift.maxX)),
          std::clamp(at.y, shift.minY, std::max(shift.minY, shift.maxY))};
}

double Layout::Measure(size_t i, const Pose& pose, size_t j) const {
  ++ThreadEvaluationCounts().pairs;
  return OverlapMeasure(form(i, pose.form), pose.at, formOf(j), poses_[j].at, problem_->proxyEpsilon,
                        problem_->tolerance);
}

void Layout::Place(size_t i, Pose pose) {
  poses_[i] = pose;
  // The grid must be cleared with the old box before boxes_ changes, while the new box needs the
  // new pose already stored, since formOf reads it.
  grid_.Remove(i, boxes_[i]);
  boxes_[i] = formOf(i).box.moved(pose.at.x, pose.at.y);
  grid_.Insert(i, boxes_[i]);
  for (size_t j = 0; j < poses_.size(); ++j) {
    if (j == i) continue;
    double old = pair(overlap_, i, j);
    double now = boxes_[i].overlaps(boxes_[j]) ? Measure(i, pose, j) : 0;
    if (old == now) continue;
    // The change is 1, 0 or -1 as the pair starts colliding, stays as it was or comes apart.
    // Adding -1 to the unsigned pair count wraps round to a plain decrement.
    int change = (now > 0) - (old > 0);
    collisions_[i] += change, collisions_[j] += change, collidingPairs_ += change;
    pair(overlap_, i, j) = pair(overlap_, j, i) = now;
    itemOverlap_[i] += now - old;
    itemOverlap_[j] += now - old;
  }
  // Sums of many small changes drift; an item with no overlapping pair is exactly clear.
  double sum = 0;
  for (size_t j = 0; j < poses_.size(); ++j) sum += pair(overlap_, i, j);
  itemOverlap_[i] = sum;
}

// Expects one pose per item, in item order. The weights are left alone, so what the search has
// learned survives a rebuild.
void Layout::SetAll(const std::vector<Pose>& poses) {
  poses_ = poses;
  grid_.Clear();
  for (size_t i = 0; i < poses_.size(); ++i) {
    boxes_[i] = formOf(i).box.moved(poses_[i].at.x, poses_[i].at.y);
    grid_.Insert(i, boxes_[i]);
  }
  // Zeroed first because the pair loop skips clear pairs without writing them.
  std::fill(overlap_.begin(), overlap_.end(), 0);
  std::fill(itemOverlap_.begin(), itemOverlap_.end(), 0);
  std::fill(collisions_.begin(), collisions_.end(), 0);
  collidingPairs_ = 0;
  // Obstacles never move: how they lie against each other is no overlap the search could remove.
  for (size_t i = 0; i < problem_->movableCount; ++i)
    for (size_t j = i + 1; j < poses_.size(); ++j) {
      if (!boxes_[i].overlaps(boxes_[j])) continue;
      double v = Measure(i, poses_[i], j);
      if (v <= 0) continue;
      ++collisions_[i], ++collisions_[j], ++collidingPairs_;
      pair(overlap_, i, j) = pair(overlap_, j, i) = v;
      itemOverlap_[i] += v;
      itemOverlap_[j] += v;
    }
}

void Layout::SetLength(double length) {
  // Set before clamping, which reads it. The grid keeps the dimensions it was built with; boxes
  // beyond it fall into its outermost cells.
  length_ = length;
  std::vector<Pose> poses = poses_;
  for (size_t i = 0; i < problem_->movableCount; ++i) poses[i].at = Clamped(formOf(i), poses[i].at);
  SetAll(poses);
}

// Below the cutoff the result is the full weighted sum; otherwise it only shows that the candidate
// is no better.
double Layout::WeightedCost(size_t i, const Pose& pose, double cutoff) const {
  const Form& f = form(i, pose.form);
  Box box = f.box.moved(pose.at.x, pose.at.y);
  EvaluationCounts& counts = ThreadEvaluationCounts();
  ++counts.costs;
  // Most candidates are refused, many already on what the largest poles of their pairs press.
  thread_local std::vector<size_t> partners;
  if (double bound = Partners(i, f, pose.at, box, cutoff, partners); bound * (1 - 1e-9) > cutoff) return bound;
  double cost = 0;
  for (size_t j : partners) {
    if (!(cost < cutoff)) break;
    ++counts.pairs;
    double w = pair(weight_, i, j);
    // The last argument is the remaining allowance in unweighted overlap: cutoff 10, cost 4 and
    // weight 2 leave 3.
    double v = OverlapMeasure(f, pose.at, formOf(j), poses_[j].at, problem_->proxyEpsilon, problem_->tolerance,
                              (cutoff - cost) / w);
    if (v > 0) cost += v * w;
  }
  return cost;
}

double Layout::Partners(size_t i, const Form& f, Point at, const Box& box, double cutoff,
                        std::vector<size_t>& partners) const {
  partners.clear();
  double bound = 0;
  bool bounded = cutoff < INFINITY;
  grid_.ForEachNear(box, [&](size_t j) {
    if (j == i || !box.overlaps(boxes_[j])) return true;
    partners.push_back(j);
    if (bounded)
      bound += pair(weight_, i, j) * LargestPolesBound(f, at, formOf(j), poses_[j].at, problem_->proxyEpsilon);
    // The slack absorbs rounding in the bound. It must match the test in WeightedCost, so that a
    // list cut short here is never summed as if complete.
    return bound * (1 - 1e-9) <= cutoff;
  });
  return bound;
}

double Layout::totalOverlap() const {
  double sum = 0;
  for (size_t i = 0; i < poses_.size(); ++i) sum += itemOverlap_[i];
  // Each pair is counted in both of its items.
  return sum / 2;
}

void Layout::ResetWeights() { std::fill(weight_.begin(), weight_.end(), 1); }

// Needs at least one item, as the largest table entry is read directly.
void Layout::RaiseWeights(double least, double most) {
  double worst = *std::max_element(overlap_.begin(), overlap_.end());
  size_t n = poses_.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      double& w = pair(weight_, i, j);
      double v = pair(overlap_, i, j);
      // With least 1, most 2, v 3 and worst 6 the weight grows by 1.5. A clear pair loses five
      // percent but stays at 1 or more. If nothing overlaps, the division by worst is never
      // reached.
      w = v > 0 ? w * (least + (most - least) * v / worst) : std::max(1.0, 0.95 * w);
      pair(weight_, j, i) = w;
    }
}

double Layout::UsedLength() const {
  double end = 0;
  // Obstacles are left out, so they do not lengthen the used strip.
  for (size_t i = 0; i < problem_->movableCount; ++i) end = std::max(end, boxes_[i].maxX);
  return end + problem_->margin;
}

}  // namespace kroja::nest
