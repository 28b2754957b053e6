// How search threads share their best layouts at fixed points of their own progress rather than by the clock.
// A round sees the others' best as of a round fixed by its number: the searches do not depend on thread scheduling.
#pragma once

#include "nest/Layout.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace kroja::nest {

class Exchange {
 public:
  Exchange(int threads, int lag) : lag_(lag), offers_(size_t(threads)), left_(size_t(threads), false) {}

  // Thread t starts its round `round` (1, 2, ...) with this best layout. Returns in `length`/`poses` the shortest
  // layout of the other threads as at their round `round` - min(lag, 2 + round / 4) (ties to the lower thread)
  // when it is shorter than `length`, and false when none is. Waits for threads that have not got that far yet.
  bool Share(int t, int round, double& length, std::vector<Pose>& poses);
  // Thread t has stopped: nobody waits for it any more, and its last offer stands for its later rounds.
  void Leave(int t);

 private:
  struct Offer {
    double length = 0;
    std::shared_ptr<const std::vector<Pose>> poses;
  };

  int lag_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::vector<Offer>> offers_;  // of each thread, by round - 1
  std::vector<bool> left_;
};

}  // namespace kroja::nest
