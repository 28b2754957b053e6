// How much evaluating the search thread has done: weighted costs of candidate poses and the pair measures behind
// them. Each thread counts its own; the engine reports them per thread so that speed can be compared across runs.
#pragma once

#include <cstdint>

namespace kroja::nest {

struct EvaluationCounts {
  std::uint64_t costs = 0;  // weighted costs of a candidate pose (Layout::WeightedCost)
  std::uint64_t pairs = 0;  // overlap measures of one pair of placed forms
};

// The calling thread's counts, from zero when the thread starts.
inline EvaluationCounts& ThreadEvaluationCounts() {
  thread_local EvaluationCounts counts;
  return counts;
}

}  // namespace kroja::nest
