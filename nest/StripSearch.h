// One search thread's strategy: from the first solution, shorten the strip and separate the items again, in an
// exploring phase with large steps and a compressing phase with small ones, keeping the shortest feasible layout.
#pragma once

#include "nest/Exchange.h"
#include "nest/Rearrangement.h"
#include "nest/Separation.h"

#include <functional>
#include <mutex>

namespace kroja::nest {

// The best layout any thread has found; threads offer theirs as they go.
class BestSoFar {
 public:
  // Keeps the offer when it is shorter (ties go to the lower thread number, so the outcome does not depend on
  // which thread reports first).
  void Offer(double length, const std::vector<Pose>& poses, int thread);
  bool Get(double& length, std::vector<Pose>& poses) const;
  double length() const;

 private:
  mutable std::mutex mutex_;
  bool any_ = false;
  double length_ = 0;
  int thread_ = 0;
  std::vector<Pose> poses_;
};

struct StripSearchOptions {
  double explorePart = 0.8;     // of the time, with large steps; the rest compresses
  double exploreStep = 0.02;    // first shortening, as a part of the length
  double exploreFloor = 0.001;
  int exploreAttempts = 8;      // separations at one length, each from a disturbed or rebuilt earlier attempt
  size_t poolSize = 6;          // the least overlapping attempts kept to start again from
  int rebuildSamples = 500;     // poses tried for each item put back in a rebuilt layout
  // Of the shortening, the part given back to a failed attempt that left a few pieces colliding, opened between
  // them (Reopened).
  double reopenedPart = 0.5;
  double compressStep = 0.005;  // largest shortening at the start of compression, falling to a tenth of it
  SeparationOptions separation{3, 200, 100, 50};
  // One strike for a rebuilt layout: the time goes to further attempts rather than to one that did not separate
  // at once.
  SeparationOptions rebuilt{1, 200, 100, 50};
  SeparationOptions compression{2, 100, 100, 50};
  // An independent check of every shorter layout before it is kept: the search's own test allows contact within
  // rounding, and a layout the check refuses is never handed out.
  std::function<bool(double length, const std::vector<Pose>&)> confirm;
  // When positive, the thread stops after this many rounds (one shortening each) and its phases are split by rounds
  // rather than by the clock: the whole search is then fixed by the seed.
  int rounds = 0;
};

class StripSearch {
 public:
  // The disruptions exploring chooses among, by how often they led to a separation (in the tally's order); the
  // whole layout rebuilt, counted after them, is kept for attempts that end on slight overlaps alone.
  enum class Disruption : size_t {
    twoSwapped, bandLargestFirst, bandLongestFirst, bandShuffled, bandTurned, tradedForSmaller, wholeRebuilt
  };
  static constexpr size_t kDisruptions = size_t(Disruption::wholeRebuilt);
  StripSearch(const Problem& problem, std::uint64_t seed, int thread, BestSoFar& best, Exchange& exchange,
              StripSearchOptions options = {})
      : problem_(problem), rng_(seed), thread_(thread), best_(best), exchange_(exchange), options_(options),
        tally_(kDisruptions + 1) {}

  // Builds the first solution, then improves it until the deadline or cancel.
  void Run(Clock::time_point start, Clock::time_point deadline, const std::atomic<bool>* cancel);
  // How the search went: its separations per phase, adoptions, when it last got shorter (the counts of
  // evaluations are the caller's).
  const ThreadStats& stats() const { return stats_; }

 private:
  void Explore(Layout& layout, Clock::time_point until, const std::atomic<bool>* cancel);
  void Compress(Layout& layout, Clock::time_point until, const std::atomic<bool>* cancel);
  // The best feasible layout shortened to `length` by closing up the strip at a random place.
  void Shortened(Layout& layout, double length);
  // Swaps two large items of different kinds, so that a stuck separation starts somewhere new.
  void Disturb(Layout& layout);
  // Whether the layout's overlaps are all about as slight as an overlap can measure.
  bool OnlySlightOverlaps(const Layout& layout) const;
  // Takes every item out and puts them back one at a time at the current length (Recreate), so that a stuck
  // separation starts from a new arrangement.
  void Rebuild(Layout& layout);
  void Disrupt(Layout& layout, Disruption disruption);
  void Accept(Layout& layout, bool confirmed = false);
  // Separates and counts the attempt in the phase's stats.
  bool Separated(Separator& separator, Layout& layout, PhaseStats& phase, Clock::time_point until,
                 const std::atomic<bool>* cancel);
  // A failed attempt that left a few pieces colliding, separated once more at a longer length with the strip
  // opened between those pieces (OpenedAtCollisions). When that clears, the layout is the cleared one (true);
  // otherwise it stays the failed attempt.
  bool Reopened(Separator& separator, Layout& layout, double length, PhaseStats& phase, Clock::time_point until,
                const std::atomic<bool>* cancel);
  // The length a near miss at `target` is opened to: part of the way back to the best length.
  double Given(double target) const;
  // Runs one phase, timing it and measuring how much shorter the best layout got.
  template <class Phase>
  void Timed(PhaseStats& phase, Phase&& run);
  // Starts a round: takes over the best layout of the other threads when it is shorter than this thread's own.
  bool Adopted();
  bool Stopped(Clock::time_point until, const std::atomic<bool>* cancel) const;
  // How far through its phase the thread is, 0..1: by rounds when they are counted, otherwise by the clock.
  double Progress(Clock::time_point from, Clock::time_point until, int fromRound, int untilRound) const;

  std::vector<Pose> feasible_;  // the best feasible layout of this thread
  double length_ = 0;

  const Problem& problem_;
  std::mt19937_64 rng_;
  int thread_;
  BestSoFar& best_;
  Exchange& exchange_;
  StripSearchOptions options_;
  int round_ = 0;
  int roundLimit_ = 0;  // of the current phase, when rounds are counted
  Clock::time_point start_;
  ThreadStats stats_;
  DisruptionTally tally_;
};

}  // namespace kroja::nest
