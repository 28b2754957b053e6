// The first solution: items one at a time, largest first, each dropped to the left and bottom of the strip at
// the best of many sampled clear positions.
#pragma once

#include "nest/Separation.h"

namespace kroja::nest {

// Whether item i in the pose would meet no other item.
bool Clear(const Layout& layout, size_t i, const Pose& pose);
// Slides a clear pose left, then down, as far as it stays clear, with halving steps.
Pose Dropped(const Layout& layout, size_t i, Pose pose);

// A feasible layout whose length is what the items use.
Layout Constructed(const Problem& problem, std::mt19937_64& rng, int samplesPerItem = 200);

}  // namespace kroja::nest
