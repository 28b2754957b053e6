// The first solution: items one at a time, largest first, each dropped to the left and bottom of the strip at
// the best of many sampled clear positions.
#pragma once

#include "nest/Separation.h"

namespace kroja::nest {

// A feasible layout whose length is what the items use.
Layout Constructed(const Problem& problem, std::mt19937_64& rng, int samplesPerItem = 200);

}  // namespace kroja::nest
