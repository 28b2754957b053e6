// GrowthReporter.h: the console report, followed by how each benchmark grows from one size to the next —
// time(next) / time(this) of the repetitions' minimum and median — with the machine's load beside it.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// The fastest repetition: the one least disturbed by other work on the machine. Other work only ever adds
// time, so the minimum is the steadiest estimate of what the code itself costs; the median is shown beside it.
inline double FastestRepetition(const std::vector<double>& times) {
  return times.empty() ? 0.0 : *std::min_element(times.begin(), times.end());
}

// For benchmarks with one size argument, repeated (Repetitions) with the statistic "min" added
// (ComputeStatistics("min", FastestRepetition)). Asked for another format (--benchmark_format=json), the
// benchmarks report as usual instead, every repetition included.
class GrowthReporter : public benchmark::ConsoleReporter {
 public:
  GrowthReporter() : ConsoleReporter(OO_None) {}
  bool ReportContext(const Context& context) override {
    loadAtStart_ = LoadAverage();
    return ConsoleReporter::ReportContext(context);
  }
  // Repeated benchmarks show their statistics only (each repetition stays in the machine formats).
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate) shown.push_back(run);
    ConsoleReporter::ReportRuns(shown.empty() ? runs : shown);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Aggregate || run.error_occurred) continue;
      if (run.aggregate_name != "min" && run.aggregate_name != "median") continue;
      char* end = nullptr;
      const long long size = std::strtoll(run.run_name.args.c_str(), &end, 10);
      if (end == run.run_name.args.c_str()) continue;
      times_[run.run_name.function_name][run.aggregate_name][size] = run.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (times_.empty()) return;
    std::printf("\nGrowth, time(next size) / time(size) (load average at the start %.1f, at the end %.1f):\n",
                loadAtStart_, LoadAverage());
    for (const auto& [family, byStatistic] : times_)
      for (const auto& [statistic, bySize] : byStatistic) {
        std::printf("  %-24s %-6s", family.c_str(), statistic.c_str());
        for (auto it = bySize.begin(); std::next(it) != bySize.end(); ++it) {
          const auto next = std::next(it);
          std::printf("  %lld->%lld: %.2f", it->first, next->first, it->second > 0 ? next->second / it->second : 0.0);
        }
        std::printf("\n");
      }
  }

 private:
  static double LoadAverage() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : 0.0;
  }
  double loadAtStart_ = 0;
  std::map<std::string, std::map<std::string, std::map<long long, double>>> times_;
};

// A main for benchmarks reported so; repetitions of different benchmarks are interleaved in a random order
// unless the command line says otherwise, so that a spell of load elsewhere falls on all sizes alike.
inline int RunWithGrowthReport(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  const bool chosen = std::any_of(args.begin(), args.end(), [](const char* a) {
    return std::string(a).rfind("--benchmark_enable_random_interleaving", 0) == 0;
  });
  if (!chosen) args.insert(args.begin() + 1, interleave);
  const bool console = std::none_of(args.begin(), args.end(), [](const char* a) {
    const std::string arg(a);
    return arg.rfind("--benchmark_format=", 0) == 0 && arg != "--benchmark_format=console";
  });
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  GrowthReporter reporter;
  if (console) benchmark::RunSpecifiedBenchmarks(&reporter);
  else benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
