// One search thread's strategy: from the first solution, shorten the strip and separate the items again, in an
// exploring phase with large steps and a compressing phase with small ones, keeping the shortest feasible layout.
#include "nest/StripSearch.h"

#include "nest/Construction.h"

namespace kroja::nest {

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
  Layout layout = Constructed(problem_, rng_);
  std::vector<Pose> feasible = layout.poses();
  double length = layout.UsedLength();
  best_.Offer(length, feasible, thread_);
  auto exploreEnd = start + std::chrono::duration_cast<Clock::duration>((deadline - start) * options_.explorePart);
  Shrink(layout, feasible, length, options_.exploreStep, options_.exploreFloor, exploreEnd, cancel);
  Shrink(layout, feasible, length, options_.compressStep, options_.compressFloor, deadline, cancel);
}

// Each round tries the best length shortened by `step`; a failure halves the step down to `floor`.
void StripSearch::Shrink(Layout& layout, std::vector<Pose>& feasible, double& length, double step, double floor,
                         Clock::time_point until, const std::atomic<bool>* cancel) {
  Separator separator(rng_, options_.separation);
  while (Clock::now() < until && !(cancel && cancel->load())) {
    layout.SetAll(feasible);
    layout.SetLength(length * (1 - step));
    if (separator.Separate(layout, until, cancel)) {
      feasible = layout.poses();
      length = layout.UsedLength();
      best_.Offer(length, feasible, thread_);
    } else {
      step = std::max(floor, step / 2);
    }
  }
}

}  // namespace kroja::nest
