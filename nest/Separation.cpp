// Overlap removal at a fixed strip length: guided local search that moves one colliding item at a time to the
// least weighted overlap it can find, raising the weights of pairs that keep colliding.
#include "nest/Separation.h"

namespace kroja::nest {
namespace {

// Separate sweeps over the colliding movable items in random order and calls Move on each. Move
// chains Sampled, Descended and TurnedInPlace, which hand on one pose together with its cost and
// replace it only when a candidate costs strictly less. After a sweep that leaves collisions, the
// pair weights are raised, so the same pose can cost more next time. Separate itself keeps the
// poses with the least total overlap and puts them back after each strike or on a stop.
bool Stopped(Clock::time_point deadline, const std::atomic<bool>* cancel) {
  return Clock::now() >= deadline || (cancel && cancel->load(std::memory_order_relaxed));
}

}  // namespace

// An inverted range also gives lo, and neither case consumes a draw from rng.
double UniformIn(std::mt19937_64& rng, double lo, double hi) {
  return hi > lo ? std::uniform_real_distribution<double>(lo, hi)(rng) : lo;
}

int RandomForm(const Layout& layout, size_t i, std::mt19937_64& rng) {
  // The kind needs at least one form: forms - 1 is unsigned and would wrap at zero.
  size_t forms = layout.problem().kinds[layout.problem().items[i].kind].forms.size();
  return int(std::uniform_int_distribution<size_t>(0, forms - 1)(rng));
}

Pose RandomPose(const Layout& layout, size_t i, std::mt19937_64& rng) {
  int f = RandomForm(layout, i, rng);
  // The allowed range depends on the form's box, so the form has to be drawn first.
  Box shift = layout.AllowedShift(layout.form(i, f));
  return {f, {UniformIn(rng, shift.minX, shift.maxX), UniformIn(rng, shift.minY, shift.maxY)}};
}

Point Separator::Recentred(const Layout& layout, size_t i, const Pose& pose, int f) {
  // Twice the centre difference, halved: with x from 0 to 4 in the old form and -2 to 0 in the
  // new, the origin moves by (0 + 4 + 2 - 0) / 2 = 3. The result is not clamped; callers do that.
  const Box &from = layout.form(i, pose.form).box, &to = layout.form(i, f).box;
  return {pose.at.x + (from.minX + from.maxX - to.minX - to.maxX) / 2,
          pose.at.y + (from.minY + from.maxY - to.minY - to.maxY) / 2};
}

Pose Separator::NearbyPose(const Layout& layout, size_t i) {
  Pose pose = layout.pose(i);
  // One draw in five picks a form at random, which may be the current one again.
  if (std::uniform_int_distribution<int>(0, 4)(rng_) == 0) {
    pose.form = RandomForm(layout, i, rng_);
    pose.at = Recentred(layout, i, layout.pose(i), pose.form);
  }
  const Form& form = layout.form(i, pose.form);
  double rx = form.box.width() / 2, ry = form.box.height() / 2;
  Point at{pose.at.x + UniformIn(rng_, -rx, rx), pose.at.y + UniformIn(rng_, -ry, ry)};
  return {pose.form, layout.Clamped(form, at)};
}

// The item's box set against one side of a neighbour's box, keeping its place along that side: pieces that fill
// the strip tightly lie against each other, and a random pose seldom lands exactly there.
Pose Separator::AlignedPose(const Layout& layout, size_t i, const std::vector<size_t>& neighbours) {
  Pose pose = layout.pose(i);
  if (neighbours.empty()) return NearbyPose(layout, i);
  size_t j = neighbours[std::uniform_int_distribution<size_t>(0, neighbours.size() - 1)(rng_)];
  const Box& own = layout.form(i, pose.form).box;
  const Box& other = layout.box(j);
  switch (std::uniform_int_distribution<int>(0, 3)(rng_)) {
    // Form boxes are relative to the item's origin: with other.maxX = 10 and own.minX = -2 the
    // origin goes to 12, so the placed left side lies at 10. Clamping afterwards can break the
    // contact.
    case 0: pose.at.x = other.maxX - own.minX; break;
    case 1: pose.at.x = other.minX - own.maxX; break;
    case 2: pose.at.y = other.maxY - own.minY; break;
    default: pose.at.y = other.minY - own.maxY; break;
  }
  return {pose.form, layout.Clamped(layout.form(i, pose.form), pose.at)};
}

Pose Separator::Sampled(const Layout& layout, size_t i, int global, int local, double& cost) {
  Pose best = layout.pose(i);
  // The present pose sets the cost to beat, so the result never costs more than staying put.
  cost = layout.WeightedCost(i, best, INFINITY);
  // Half the samples near the item lie against a neighbour within half the item's size.
  thread_local std::vector<size_t> neighbours;
  // The buffer outlives the call and still holds the previous item's neighbours.
  neighbours.clear();
  const Box& box = layout.box(i);
  double grow = std::max(box.width(), box.height()) / 2;
  Box near{box.minX - grow, box.minY - grow, box.maxX + grow, box.maxY + grow};
  for (size_t j = 0; j < layout.size(); ++j)
    if (j != i && near.overlaps(layout.box(j))) neighbours.push_back(j);
  // Ends early once a pose costs nothing. With 50 global and 25 local samples, k = 50 to 74 gives
  // 12 aligned and 13 nearby poses.
  for (int k = 0; k < global + local && cost > 0; ++k) {
    Pose candidate = k < global ? RandomPose(layout, i, rng_)
                     : k % 2    ? AlignedPose(layout, i, neighbours)
                                : NearbyPose(layout, i);
    double c = layout.WeightedCost(i, candidate, cost);
    if (c < cost) cost = c, best = candidate;
  }
  return best;
}

Pose Separator::Descended(const Layout& layout, size_t i, Pose pose, double& cost) {
  const Form& form = layout.form(i, pose.form);
  double size = std::max(form.box.width(), form.box.height());
  static constexpr Point directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
  // Halving from 0.05 to above 0.00001 of the size allows 13 step lengths; an improvement keeps
  // the step, so moves may be many more.
  for (double step = 0.05 * size; step > 1e-5 * size && cost > 0;) {
    bool improved = false;
    for (Point d : directions) {
      Pose candidate{pose.form, layout.Clamped(form, {pose.at.x + d.x * step, pose.at.y + d.y * step})};
      double c = layout.WeightedCost(i, candidate, cost);
      if (c < cost) {
        cost = c, pose = candidate, improved = true;
        break;
      }
    }
    if (!improved) step /= 2;
  }
  return pose;
}

Pose Separator::TurnedInPlace(const Layout& layout, size_t i, Pose pose, double& cost) {
  // Every turn starts from the pose passed in, even after pose has taken another form.
  const Pose found = pose;
  int forms = int(layout.problem().kinds[layout.problem().items[i].kind].forms.size());
  for (int f = 0; f < forms && cost > 0; ++f) {
    if (f == found.form) continue;
    Pose turned{f, layout.Clamped(layout.form(i, f), Recentred(layout, i, found, f))};
    double c = layout.WeightedCost(i, turned, cost);
    if (c >= cost) continue;
    // Descent starts from the turn's own cost in c and can only lower it, so c stays below cost.
    pose = Descended(layout, i, turned, c);
    cost = c;
  }
  return pose;
}

void Separator::Move(Layout& layout, size_t i) {
  double cost;
  Pose pose = Sampled(layout, i, options_.globalSamples, options_.localSamples, cost);
  pose = Descended(layout, i, pose, cost);
  pose = TurnedInPlace(layout, i, pose, cost);
  layout.Place(i, pose);
}

bool Separator::Separate(Layout& layout, Clock::time_point deadline, const std::atomic<bool>* cancel) {
  sweeps_ = 0;
  if (layout.feasible()) return true;
  // Weights are reset once per call, not per strike, so a restart from the same best poses
  // searches under different weights.
  layout.ResetWeights();
  std::vector<Pose> best = layout.poses();
  double bestOverlap = layout.totalOverlap();
  std::vector<size_t> order;
  for (int strike = 0; strike < options_.strikes; ++strike) {
    for (int stale = 0; stale < options_.patience;) {
      // Checked only between sweeps, so a sweep under way runs to its end.
      if (Stopped(deadline, cancel)) {
        layout.SetAll(best);
        return false;
      }
      order.clear();
      for (size_t i = 0; i < layout.problem().movableCount; ++i)
        if (layout.collides(i)) order.push_back(i);
      std::shuffle(order.begin(), order.end(), rng_);
      // Tested again because an earlier move in this sweep may have freed the item.
      for (size_t i : order)
        if (layout.collides(i)) Move(layout, i);
      ++sweeps_;
      if (layout.feasible()) return true;
      double overlap = layout.totalOverlap();
      if (overlap < bestOverlap) {
        // Any gain restarts the count, so a strike ends only after `patience` sweeps in a row
        // without one.
        bestOverlap = overlap, best = layout.poses(), stale = 0;
      } else {
        ++stale;
      }
      layout.RaiseWeights(options_.leastGrowth, options_.mostGrowth);
    }
    layout.SetAll(best);
  }
  return false;
}

}  // namespace kroja::nest
