// Poles of a ring: disjoint inscribed circles, largest first, that stand in for the shape when overlap is weighed.
// Two shapes whose poles meet certainly overlap, and how deep the poles press gives a smooth overlap measure.
#pragma once

#include "nest/Geometry.h"

namespace kroja::nest {

// No outline gets more poles than this: the overlap measure keeps them in fixed arrays.
constexpr size_t kMostPoles = 32;
// How many of the largest poles the overlap measure's quick lower bound weighs.
constexpr size_t kLargestPoles = 4;

struct Pole {
  Point centre;
  double radius = 0;
};

// Poles as separate coordinate arrays, so that pair loops over them run on vector registers.
struct PoleArrays {
  static constexpr size_t capacity = kMostPoles;
  alignas(32) double x[capacity], y[capacity], r[capacity];
  size_t count = 0;
  size_t size() const { return count; }
};

// The first kMostPoles of `poles`, in their order.
PoleArrays ArraysOf(const std::vector<Pole>& poles);

// Up to `maxPoles` circles, each the largest that fits in the ring clear of the ones before; stops early once a
// circle would be smaller than `smallest` x the first one, or once they cover `coverage` x the ring's area.
std::vector<Pole> PolesOf(const Ring& ring, size_t maxPoles, double smallest, double coverage);

}  // namespace kroja::nest
