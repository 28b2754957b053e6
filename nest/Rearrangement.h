// Disruptions that move several items of a stuck layout together: a band of the strip recreated or turned half
// round, one large item traded for a few smaller ones; and a tally that favours the ones that lead to separations.
#pragma once

#include "nest/Recreate.h"

namespace kroja::nest {

// The items whose box centres lie in a band across the strip, about a colliding item (any item when none collide),
// between a sixth and a third of the strip long.
struct Band {
  double from = 0, to = 0;
  std::vector<size_t> items;
};
Band PickedBand(const Layout& layout, std::mt19937_64& rng);

// The band's items taken out and put back inside it, in the given order (every allowed turn sampled): the rest of
// the layout stays as it is.
void RecreateBand(Layout& layout, const Band& band, std::mt19937_64& rng, int samples, RecreateOrder order);
// The band turned half round about its centre: every item in it that may turn by 180 degrees does, and goes where
// the turn takes it, so that the band's own arrangement stays while its borders meet the rest anew.
void TurnBand(Layout& layout, const Band& band);
// A large item and a few smaller ones near a random spot, whose areas together come close to its own, trade places:
// the large one goes where they were (at its least overlap there), they are put back into its place.
void TradeForSmaller(Layout& layout, std::mt19937_64& rng, int samples);

// Chooses among several disruptions at random, each in proportion to how often the separation after it cleared
// every overlap so far (with a start of one in two, so that each keeps being tried).
class DisruptionTally {
 public:
  explicit DisruptionTally(size_t count) : tried_(count, 0), cleared_(count, 0) {}
  // One of the first `among` disruptions.
  size_t Pick(std::mt19937_64& rng, size_t among) const;
  void Count(size_t k, bool cleared) { ++tried_[k], cleared_[k] += cleared; }
  std::uint64_t tried(size_t k) const { return tried_[k]; }
  std::uint64_t cleared(size_t k) const { return cleared_[k]; }

 private:
  std::vector<std::uint64_t> tried_, cleared_;
};

}  // namespace kroja::nest
