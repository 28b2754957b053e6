// Ruin and recreate for a search stuck at one strip length: items taken out of the layout and put back one at a
// time, each where it overlaps least, so that the separation starts again from a new arrangement.
#pragma once

#include "nest/Separation.h"

namespace kroja::nest {

// The order in which taken-out items come back.
enum class RecreateOrder {
  largestFirst,   // by area
  longestFirst,   // by the longer side of the box: long pieces first, the rest fills around them
  shuffled,
};

// Where put-back poses are drawn: the item's box centre within `within` (the whole strip when empty), in every
// allowed turn.
struct RecreateRegion {
  bool whole = true;
  Box within;
};

// The items moved out past the strip's end, apart from each other, where nothing in the strip meets them.
void TakeOut(Layout& layout, const std::vector<size_t>& items);
// Item i put back at the clear pose that ends furthest left and lowest once dropped, among the first few clear
// poses found by sampling the region; where none is found, at the least overlap sampled, refined by descent.
void PutBack(Layout& layout, size_t i, std::mt19937_64& rng, Separator& separator, int samples,
             const RecreateRegion& region = {});

// Takes the items out of the strip, then puts them back one at a time in the given order: each at the clear pose
// that ends furthest left and lowest once dropped, among the first few clear poses found by sampling the region;
// where none is found, at the least overlap sampled, refined by descent. The weights are reset.
void Recreate(Layout& layout, std::vector<size_t> items, std::mt19937_64& rng, int samples,
              RecreateRegion region = {}, RecreateOrder order = RecreateOrder::largestFirst);

}  // namespace kroja::nest
