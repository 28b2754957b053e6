// One search thread's strategy: from the first solution, shorten the strip and separate the items again, in an
// exploring phase with large steps and a compressing phase with small ones, keeping the shortest feasible layout.
#include "nest/StripSearch.h"

#include "nest/Construction.h"
#include "nest/Opening.h"
#include "nest/Recreate.h"

namespace kroja::nest {
namespace {

constexpr const char* kDisruptionNames[] = {"swap of two large items", "band recreated largest first",
                                            "band recreated longest first", "band recreated in random order",
                                            "band turned half round", "large item traded for smaller ones",
                                            "whole layout rebuilt"};

}  // namespace

void BestSoFar::Offer(double length, const std::vector<Pose>& poses, int thread) {
  std::lock_guard lock(mutex_);
  if (any_ && (length > length_ || (length == length_ && thread >= thread_))) return;
  any_ = true, length_ = length, thread_ = thread, poses_ = poses;
}

bool BestSoFar::Get(double& length, std::vector<Pose>& poses) const {
  std::lock_guard lock(mutex_);
  if (!any_) return false;
  length = length_, poses = poses_;
  return true;
}

double BestSoFar::length() const {
  std::lock_guard lock(mutex_);
  return any_ ? length_ : 0;
}

void StripSearch::Run(Clock::time_point start, Clock::time_point deadline, const std::atomic<bool>* cancel) {
  start_ = start;
  Layout layout = Constructed(problem_, rng_);
  Accept(layout, true);  // the first layout is the answer until a better one is confirmed
  // Counted rounds split the phases by rounds alone: only the time limit itself may cut them short.
  auto exploreEnd = options_.rounds > 0 ? deadline
                                        : start + std::chrono::duration_cast<Clock::duration>((deadline - start) *
                                                                                              options_.explorePart);
  roundLimit_ = int(options_.rounds * options_.explorePart);
  Timed(stats_.exploring, [&] { Explore(layout, exploreEnd, cancel); });
  for (size_t k = 0; k <= kDisruptions; ++k)
    stats_.disruptions.push_back({kDisruptionNames[k], tally_.tried(k), tally_.cleared(k)});
  roundLimit_ = options_.rounds;
  Timed(stats_.compressing, [&] { Compress(layout, deadline, cancel); });
}

template <class Phase>
void StripSearch::Timed(PhaseStats& phase, Phase&& run) {
  auto from = Clock::now();
  double length = length_;
  run();
  phase.seconds = std::chrono::duration<double>(Clock::now() - from).count();
  phase.shortened = length > 0 ? 1 - length_ / length : 0;
}

bool StripSearch::Separated(Separator& separator, Layout& layout, PhaseStats& phase, Clock::time_point until,
                            const std::atomic<bool>* cancel) {
  bool ok = separator.Separate(layout, until, cancel);
  ++phase.separations;
  phase.separated += ok;
  phase.sweeps += std::uint64_t(separator.sweeps());
  if (!ok) {
    size_t colliding = 0;
    for (size_t i = 0; i < problem_.movableCount; ++i) colliding += layout.collides(i);
    phase.nearMisses += colliding <= 2;
  }
  return ok;
}

double StripSearch::Given(double target) const { return target + options_.reopenedPart * (length_ - target); }

bool StripSearch::Reopened(Separator& separator, Layout& layout, double length, PhaseStats& phase,
                           Clock::time_point until, const std::atomic<bool>* cancel) {
  if (Stopped(until, cancel)) return false;
  Layout opened = layout;
  if (!OpenedAtCollisions(opened, length)) return false;
  bool ok = Separated(separator, opened, phase, until, cancel);
  ++phase.reopened;
  phase.reopenedCleared += ok;
  if (ok) layout = std::move(opened);
  return ok;
}

bool StripSearch::Stopped(Clock::time_point until, const std::atomic<bool>* cancel) const {
  if (options_.rounds > 0 && round_ >= roundLimit_) return true;
  return Clock::now() >= until || (cancel && cancel->load());
}

double StripSearch::Progress(Clock::time_point from, Clock::time_point until, int fromRound, int untilRound) const {
  if (options_.rounds > 0) return untilRound > fromRound ? double(round_ - fromRound) / (untilRound - fromRound) : 1;
  double span = std::chrono::duration<double>(until - from).count();
  return span > 0 ? std::chrono::duration<double>(Clock::now() - from).count() / span : 1;
}

bool StripSearch::Adopted() {
  double length = length_;
  std::vector<Pose> poses = feasible_;
  if (!exchange_.Share(thread_, ++round_, length, poses)) return false;
  feasible_ = poses, length_ = length;
  ++stats_.adoptions;
  stats_.lastShortened = std::chrono::duration<double>(Clock::now() - start_).count();
  return true;
}

void StripSearch::Accept(Layout& layout, bool confirmed) {
  if (!confirmed && options_.confirm && !options_.confirm(layout.UsedLength(), layout.poses())) return;
  feasible_ = layout.poses();
  if (layout.UsedLength() < length_) stats_.lastShortened = std::chrono::duration<double>(Clock::now() - start_).count();
  length_ = layout.UsedLength();
  best_.Offer(length_, feasible_, thread_);
}

void StripSearch::Shortened(Layout& layout, double length) {
  layout.SetAll(feasible_);
  double cut = std::uniform_real_distribution<double>(0, length_)(rng_), shift = length_ - length;
  std::vector<Pose> poses = feasible_;
  for (size_t i = 0; i < problem_.movableCount; ++i) {
    const Box& box = layout.box(i);
    if (box.centre().x > cut) poses[i].at.x -= shift;
  }
  layout.SetAll(poses);
  layout.SetLength(length);
}

void StripSearch::Disturb(Layout& layout) {
  std::vector<size_t> large;
  double median = 0;
  for (size_t i = 0; i < problem_.movableCount; ++i) median += problem_.kinds[problem_.items[i].kind].area;
  median /= double(std::max<size_t>(problem_.movableCount, 1));
  for (size_t i = 0; i < problem_.movableCount; ++i)
    if (problem_.kinds[problem_.items[i].kind].area >= median) large.push_back(i);
  if (large.size() < 2) return;
  std::uniform_int_distribution<size_t> pick(0, large.size() - 1);
  for (int tries = 0; tries < 20; ++tries) {
    size_t a = large[pick(rng_)], b = large[pick(rng_)];
    if (problem_.items[a].kind == problem_.items[b].kind) continue;
    Box boxA = layout.box(a), boxB = layout.box(b);
    Point da{(boxB.minX + boxB.maxX - boxA.minX - boxA.maxX) / 2, (boxB.minY + boxB.maxY - boxA.minY - boxA.maxY) / 2};
    Pose pa = layout.pose(a), pb = layout.pose(b);
    pa.at = layout.Clamped(layout.formOf(a), {pa.at.x + da.x, pa.at.y + da.y});
    pb.at = layout.Clamped(layout.formOf(b), {pb.at.x - da.x, pb.at.y - da.y});
    layout.Place(a, pa);
    layout.Place(b, pb);
    return;
  }
}

bool StripSearch::OnlySlightOverlaps(const Layout& layout) const {
  size_t colliding = 0;
  for (size_t i = 0; i < problem_.movableCount; ++i) colliding += layout.collides(i);
  return layout.totalOverlap() <= 10 * OverlapFloor(problem_.proxyEpsilon) * double(colliding);
}

void StripSearch::Rebuild(Layout& layout) {
  std::vector<size_t> every(problem_.movableCount);
  for (size_t i = 0; i < every.size(); ++i) every[i] = i;
  Recreate(layout, std::move(every), rng_, options_.rebuildSamples);
}

void StripSearch::Disrupt(Layout& layout, Disruption disruption) {
  auto recreateBand = [&](RecreateOrder order) {
    RecreateBand(layout, PickedBand(layout, rng_), rng_, options_.rebuildSamples, order);
  };
  switch (disruption) {
    case Disruption::twoSwapped: return Disturb(layout);
    case Disruption::bandLargestFirst: return recreateBand(RecreateOrder::largestFirst);
    case Disruption::bandLongestFirst: return recreateBand(RecreateOrder::longestFirst);
    case Disruption::bandShuffled: return recreateBand(RecreateOrder::shuffled);
    case Disruption::bandTurned: return TurnBand(layout, PickedBand(layout, rng_));
    case Disruption::tradedForSmaller: return TradeForSmaller(layout, rng_, options_.rebuildSamples);
    case Disruption::wholeRebuilt: return Rebuild(layout);
  }
}

// Shortens by the step after each success; at one length, tries again from the least overlapping attempts so
// far, disturbed, and halves the step once those run out. An attempt that fails with a few pieces colliding is
// first tried once more part of the way back to the best length, opened between those pieces (the room goes where
// the layout lacks it, and such an attempt mostly clears); when that clears, the step is halved too. An attempt
// that ends on slight overlaps alone is stuck where the measure is flat (a thin piece across another, say): a swap
// leaves those overlaps as they are, so the next attempt starts from the whole layout rebuilt at the length
// instead.
void StripSearch::Explore(Layout& layout, Clock::time_point until, const std::atomic<bool>* cancel) {
  Separator separator(rng_, options_.separation), rebuiltSeparator(rng_, options_.rebuilt);
  double step = options_.exploreStep;
  while (!Stopped(until, cancel)) {
    if (Adopted()) step = options_.exploreFloor * 4;
    double target = length_ * (1 - step);
    Shortened(layout, target);
    std::vector<std::pair<double, std::vector<Pose>>> pool;
    bool ok = false, rebuild = false, halve = true;
    for (int attempt = 0; attempt < options_.exploreAttempts && !ok && !Stopped(until, cancel); ++attempt) {
      size_t used = SIZE_MAX;
      if (rebuild) {
        Rebuild(layout);
        used = kDisruptions;
      } else if (!pool.empty()) {
        size_t k = size_t(double(pool.size()) * std::pow(std::uniform_real_distribution<double>(0, 1)(rng_), 2));
        layout.SetAll(pool[std::min(k, pool.size() - 1)].second);
        // While the steps still shrink, two items swapped; once at the smallest step the search is stuck at this
        // length, and rearranging several items at once is worth its cost.
        if (step <= options_.exploreFloor) {
          used = tally_.Pick(rng_, kDisruptions);
          Disrupt(layout, Disruption(used));
        } else {
          Disturb(layout);
        }
      }
      ok = Separated(rebuild ? rebuiltSeparator : separator, layout, stats_.exploring, until, cancel);
      if (used != SIZE_MAX) tally_.Count(used, ok);
      if (ok) {
        halve = false;
        break;
      }
      if ((ok = Reopened(separator, layout, Given(target), stats_.exploring, until, cancel))) break;
      rebuild = OnlySlightOverlaps(layout);
      pool.emplace_back(layout.totalOverlap(), layout.poses());
      std::sort(pool.begin(), pool.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
      if (pool.size() > options_.poolSize) pool.pop_back();
    }
    if (ok) Accept(layout);
    if (halve) step = std::max(options_.exploreFloor, step / 2);
  }
}

// Small random shortenings of the best layout, smaller as the deadline nears. A failure that leaves a few pieces
// colliding is tried once more part of the way back to the best length, opened between those pieces; any other
// failure goes back to the best.
void StripSearch::Compress(Layout& layout, Clock::time_point until, const std::atomic<bool>* cancel) {
  Separator separator(rng_, options_.compression);
  auto start = Clock::now();
  int startRound = round_;
  while (!Stopped(until, cancel)) {
    Adopted();
    double progress = Progress(start, until, startRound, roundLimit_);
    double most = options_.compressStep * (1 - 0.9 * std::min(progress, 1.0));
    double target = length_ * (1 - std::uniform_real_distribution<double>(0.1 * most, most)(rng_));
    Shortened(layout, target);
    bool ok = Separated(separator, layout, stats_.compressing, until, cancel);
    if (!ok) ok = Reopened(separator, layout, Given(target), stats_.compressing, until, cancel);
    if (ok) Accept(layout);
  }
}

}  // namespace kroja::nest
