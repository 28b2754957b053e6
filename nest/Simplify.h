// Conservative simplification: fewer vertices for the search, never less area than the piece itself.
// Every step adds a small triangle outside the ring, so the result always contains the original.
#pragma once

#include "nest/Geometry.h"

namespace kroja::nest {

// Fills reflex notches and cuts convex corners outwards, cheapest first, while the added area stays within
// `areaBudget` x the ring's area; past that, keeps going only while more than `maxVertices` remain.
Ring SimplifiedOutward(const Ring& ring, double areaBudget, size_t maxVertices);

}  // namespace kroja::nest
