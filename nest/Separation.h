// Overlap removal at a fixed strip length: guided local search that moves one colliding item at a time to the
// least weighted overlap it can find, raising the weights of pairs that keep colliding.
#pragma once

#include "nest/Layout.h"

#include <chrono>
#include <random>

namespace kroja::nest {

using Clock = std::chrono::steady_clock;

// A number drawn evenly from [lo, hi) (lo when the range is empty).
double UniformIn(std::mt19937_64& rng, double lo, double hi);
// One of item i's allowed forms, drawn evenly.
int RandomForm(const Layout& layout, size_t i, std::mt19937_64& rng);
// A random form of item i anywhere its box fits across the strip.
Pose RandomPose(const Layout& layout, size_t i, std::mt19937_64& rng);

struct SeparationOptions {
  int strikes = 3;            // restarts from the best state before giving up
  int patience = 50;          // sweeps without a better state per strike
  int globalSamples = 50;     // positions tried anywhere in the strip per move
  int localSamples = 25;      // positions tried near the item per move
  // How much a colliding pair's weight grows each sweep, from the slightest overlap to the worst. Faster growth
  // chases overlaps around: at a tight length the moved items land on fresh, light pairs and the collisions
  // spread instead of clearing.
  double leastGrowth = 1.1, mostGrowth = 1.5;
};

class Separator {
 public:
  Separator(std::mt19937_64& rng, SeparationOptions options) : rng_(rng), options_(options) {}

  // Moves items until none overlap (true) or the strikes run out or the deadline passes (false). The layout
  // ends in the least overlapping state met.
  bool Separate(Layout& layout, Clock::time_point deadline, const std::atomic<bool>* cancel);
  // Sweeps (moves of every colliding item) the last Separate made.
  int sweeps() const { return sweeps_; }

  // Moves item i to the best pose found by sampling and descent under the current weights.
  void Move(Layout& layout, size_t i);

  // Best pose for item i by sampling only; `global` draws anywhere, `local` near the item, half of those against a
  // neighbour.
  Pose Sampled(const Layout& layout, size_t i, int global, int local, double& cost);
  // Coordinate descent from a pose, halving the step when no neighbour is better.
  Pose Descended(const Layout& layout, size_t i, Pose pose, double& cost);
  // The pose turned in place into each other allowed form; a turn that already costs less is refined by descent.
  // A piece that fits a gap only in another turn finds it where sampling near the item seldom does.
  Pose TurnedInPlace(const Layout& layout, size_t i, Pose pose, double& cost);

 private:
  Pose NearbyPose(const Layout& layout, size_t i);
  // The item's box set against a side of one of the neighbours' boxes.
  Pose AlignedPose(const Layout& layout, size_t i, const std::vector<size_t>& neighbours);
  // Where form f of item i keeps the box centre it has in `pose`: forms turn about the piece's
  // origin, which may lie far from the piece, so a turn in place must move the origin too.
  Point Recentred(const Layout& layout, size_t i, const Pose& pose, int f);

  std::mt19937_64& rng_;
  SeparationOptions options_;
  int sweeps_ = 0;
};

}  // namespace kroja::nest
