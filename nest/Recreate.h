// Ruin and recreate for a search stuck at one strip length: items taken out of the layout and put back one at a
// time, each where it overlaps least, so that the separation starts again from a new arrangement.
#pragma once

#include "nest/Separation.h"

namespace kroja::nest {

// Takes the items out of the strip, then puts them back one at a time, largest first: each at the clear pose that
// ends furthest left and lowest once dropped, among the first few clear poses found by sampling every allowed
// turn anywhere in the strip; where none is found, at the least overlap sampled, refined by descent. The weights
// are reset.
void Recreate(Layout& layout, std::vector<size_t> items, std::mt19937_64& rng, int samples);

}  // namespace kroja::nest
