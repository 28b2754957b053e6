// Ruin and recreate for a search stuck at one strip length: items taken out of the layout and put back one at a
// time, each where it overlaps least, so that the separation starts again from a new arrangement.
#include "nest/Recreate.h"

#include "nest/Construction.h"

namespace kroja::nest {
namespace {

double LongestSide(const Layout& layout, size_t i) {
  const Box& box = layout.form(i, 0).box;
  return std::max(box.width(), box.height());
}

}  // namespace

void TakeOut(Layout& layout, const std::vector<size_t>& items) {
  std::vector<Pose> poses = layout.poses();
  double at = 2 * layout.length();
  for (size_t i : items) {
    const Box& box = layout.form(i, 0).box;
    poses[i] = {0, {at - box.minX, -box.minY}};
    at += 1.01 * box.width() + 1e-6 * layout.length();
  }
  layout.SetAll(poses);
}

namespace {

// Of the clear poses, the one that ends furthest left after dropping, then lowest.
struct LeftmostClear {
  Pose pose;
  double right = INFINITY, bottom = INFINITY;
  int seen = 0;
  void Offer(const Layout& layout, size_t i, Pose candidate) {
    ++seen;
    Pose dropped = Dropped(layout, i, candidate);
    const Box& box = layout.form(i, dropped.form).box;
    double r = dropped.at.x + box.maxX, b = dropped.at.y + box.minY;
    if (r < right || (r == right && b < bottom)) pose = dropped, right = r, bottom = b;
  }
};

// A random form of item i with its box centre in the region, as far as the strip allows.
Pose RegionPose(const Layout& layout, size_t i, std::mt19937_64& rng, const RecreateRegion& region) {
  if (region.whole) return RandomPose(layout, i, rng);
  int f = RandomForm(layout, i, rng);
  const Form& form = layout.form(i, f);
  Point at{UniformIn(rng, region.within.minX, region.within.maxX) - form.centre.x,
           UniformIn(rng, region.within.minY, region.within.maxY) - form.centre.y};
  return {f, layout.Clamped(form, at)};
}

}  // namespace

void PutBack(Layout& layout, size_t i, std::mt19937_64& rng, Separator& separator, int samples,
             const RecreateRegion& region) {
  constexpr int clearOnes = 6;  // clear poses dropped and compared before settling on one
  LeftmostClear clear;
  Pose best = RegionPose(layout, i, rng, region);
  double cost = layout.WeightedCost(i, best, INFINITY);
  for (int s = 0; s < samples && clear.seen < clearOnes; ++s) {
    Pose candidate = RegionPose(layout, i, rng, region);
    if (Clear(layout, i, candidate)) {
      clear.Offer(layout, i, candidate);
      continue;
    }
    if (clear.seen > 0) continue;
    double c = layout.WeightedCost(i, candidate, cost);
    if (c < cost) cost = c, best = candidate;
  }
  if (clear.seen > 0) {
    layout.Place(i, clear.pose);
    return;
  }
  best = separator.Descended(layout, i, best, cost);
  best = separator.TurnedInPlace(layout, i, best, cost);
  layout.Place(i, best);
}

void Recreate(Layout& layout, std::vector<size_t> items, std::mt19937_64& rng, int samples, RecreateRegion region,
              RecreateOrder order) {
  layout.ResetWeights();
  switch (order) {
    case RecreateOrder::largestFirst:
      std::stable_sort(items.begin(), items.end(), [&](size_t a, size_t b) {
        return layout.problem().itemArea(a) > layout.problem().itemArea(b);
      });
      break;
    case RecreateOrder::longestFirst:
      std::stable_sort(items.begin(), items.end(),
                       [&](size_t a, size_t b) { return LongestSide(layout, a) > LongestSide(layout, b); });
      break;
    case RecreateOrder::shuffled: std::shuffle(items.begin(), items.end(), rng); break;
  }
  TakeOut(layout, items);
  Separator separator(rng, {});
  for (size_t i : items) PutBack(layout, i, rng, separator, samples, region);
}

}  // namespace kroja::nest
