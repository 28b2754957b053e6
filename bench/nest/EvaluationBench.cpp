// Evaluation benchmark: how many candidate poses a second the search's inner loop weighs, on fixed overlapping
// layouts of benchmark instances (the first solution shortened by 5 %, after 20 sweeps of separation), one item's
// move after another.
//
//   bench_nest_eval [--nest_data=DIR] [--benchmark_repetitions=N] [--benchmark_filter=REGEX]
// The counter evaluations/s is the figure to compare; a move's samples and descent never place the item, so every
// iteration weighs the same candidates.
#include "nest/Construction.h"
#include "nest/EvaluationCounts.h"
#include "nest/Instance.h"
#include "nest/Problem.h"
#include "nest/Separation.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

using namespace kroja::nest;

namespace {

std::string dataDir = "/work/shared/data/nesting";

struct Setup {
  Problem problem;
  std::unique_ptr<Layout> layout;
  std::vector<size_t> colliding;
};

// The first solution shortened by 5 %, then moved as separation moves it for a number of sweeps: a state of the
// search midway through separating, with the weights raised where overlaps persist.
bool Prepare(const std::string& name, Setup& setup, std::string& error) {
  Instance instance;
  if (!ReadInstance(dataDir + "/" + name + ".json", instance, error)) return false;
  setup.problem = MakeProblem(instance.request);
  std::mt19937_64 rng(1);
  setup.layout = std::make_unique<Layout>(Constructed(setup.problem, rng));
  Layout& layout = *setup.layout;
  layout.SetLength(layout.length() * 0.95);
  Separator separator(rng, SeparationOptions{});
  for (int sweep = 0; sweep < 20; ++sweep) {
    std::vector<Pose> before = layout.poses();
    for (size_t i = 0; i < setup.problem.movableCount; ++i)
      if (layout.collides(i)) separator.Move(layout, i);
    if (layout.feasible()) {  // separated: the state before the last sweep is weighed instead
      layout.SetAll(before);
      break;
    }
    layout.RaiseWeights(SeparationOptions{}.leastGrowth, SeparationOptions{}.mostGrowth);
  }
  for (size_t i = 0; i < setup.problem.movableCount; ++i)
    if (setup.layout->collides(i)) setup.colliding.push_back(i);
  if (setup.colliding.empty()) return error = "nothing overlaps", false;
  return true;
}

void WeighMoves(benchmark::State& state, const std::string& name) {
  Setup setup;
  std::string error;
  if (!Prepare(name, setup, error)) return state.SkipWithError(error.c_str());
  std::mt19937_64 rng(7);
  Separator separator(rng, SeparationOptions{});
  const EvaluationCounts start = ThreadEvaluationCounts();
  size_t next = 0;
  for (auto _ : state) {
    size_t i = setup.colliding[next++ % setup.colliding.size()];
    double cost;
    Pose pose = separator.Sampled(*setup.layout, i, 100, 50, cost);
    benchmark::DoNotOptimize(separator.Descended(*setup.layout, i, pose, cost));
  }
  const EvaluationCounts& end = ThreadEvaluationCounts();
  state.counters["evaluations/s"] = benchmark::Counter(double(end.costs - start.costs), benchmark::Counter::kIsRate);
  state.counters["pairs/s"] = benchmark::Counter(double(end.pairs - start.pairs), benchmark::Counter::kIsRate);
  state.counters["overlap"] = setup.layout->totalOverlap();  // of the state weighed: the same for builds that agree
}

}  // namespace

int main(int argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--nest_data=", 12) == 0) dataDir = argv[i] + 12;
    else argv[kept++] = argv[i];
  }
  argc = kept;
  for (const char* name : {"albano", "gardeyn4", "gardeyn5", "gardeyn6", "gardeyn9", "jakobs2"})
    benchmark::RegisterBenchmark((std::string("eval/") + name).c_str(), WeighMoves, std::string(name))
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
