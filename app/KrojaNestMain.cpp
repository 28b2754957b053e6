// KrojaNestMain.cpp: kroja-nest's entry point — nests a strip-packing instance file and writes the solution.
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/KrojaNestOptions.h"
#include "nest/FeasibilityCheck.h"
#include "nest/Instance.h"
#include "nest/Svg.h"

namespace {

// Reads a packing instance, searches for a short layout, and writes the solution as JSON and, if
// asked, as SVG. The request is validated before the search and the result is checked for
// feasibility after it. The interrupted flag joins the signal handler to the search, which
// receives its address as the cancel flag. Progress, statistics and errors go to standard error,
// so redirected standard output holds nothing but the solution or the requested usage text. Bad
// options or a bad instance give exit code 2, a failed write or an infeasible result 1.
std::atomic<bool> interrupted{false};

// The handler does nothing but store the flag: printing or allocating here could deadlock with the
// code that the signal interrupted.
void OnInterrupt(int) { interrupted.store(true); }

// Density arrives as a fraction and is shown as a percentage: 0.853 prints as "85.30 %".
void PrintProgress(const kroja::nest::Progress& progress) {
  std::fprintf(stderr, "kroja-nest: %6.1f s  length %.6g  density %.2f %%\n", progress.seconds, progress.bestLength,
               100 * progress.bestDensity);
}

// "exploring 24.0 s: 31 separations, 18 cleared (58 %), 9 failed with at most two pieces colliding, 4 of 6 cleared
// at a longer length, 540 sweeps each, 2.10 % shorter"
void PrintPhase(const char* name, const kroja::nest::PhaseStats& phase) {
  // Used only as a divisor, so a phase without separations divides by 1 instead of 0.
  double tried = phase.separations > 0 ? double(phase.separations) : 1;
  std::fprintf(stderr,
               "kroja-nest:   %s %.1f s: %llu separations, %llu cleared (%.0f %%), %llu failed with at most two pieces "
               "colliding, %llu of %llu cleared at a longer length, %.0f sweeps each, %.2f %% shorter\n",
               name, phase.seconds, (unsigned long long)phase.separations, (unsigned long long)phase.separated,
               100 * double(phase.separated) / tried, (unsigned long long)phase.nearMisses,
               (unsigned long long)phase.reopenedCleared, (unsigned long long)phase.reopened,
               double(phase.sweeps) / tried, 100 * phase.shortened);
}

// With KROJA_NEST_STATS set (to anything but 0), how fast each search thread weighed candidate poses, and how its
// search went.
void PrintStats(const kroja::nest::NestResult& result) {
  const char* wanted = std::getenv("KROJA_NEST_STATS");
  // The null test must come first, since building a std::string from a null pointer is undefined.
  // An empty value counts as unset.
  if (!wanted || std::string(wanted) == "0" || std::string(wanted).empty()) return;
  for (size_t t = 0; t < result.threadStats.size(); ++t) {
    const kroja::nest::ThreadStats& s = result.threadStats[t];
    // A thread with no cpu time recorded divides by 1, so its rates print as the plain counts.
    double cpu = s.cpuSeconds > 0 ? s.cpuSeconds : 1;
    std::fprintf(stderr,
                 "kroja-nest: thread %zu: %llu evaluations (%.0f/s), %llu pair measures (%.0f/s), %.1f cpu s\n", t,
                 (unsigned long long)s.evaluations, double(s.evaluations) / cpu, (unsigned long long)s.pairMeasures,
                 double(s.pairMeasures) / cpu, s.cpuSeconds);
    PrintPhase("exploring", s.exploring);
    PrintPhase("compressing", s.compressing);
    std::fprintf(stderr, "kroja-nest:   %d adoptions of another thread's layout, last shorter at %.1f s\n", s.adoptions,
                 s.lastShortened);
    for (const kroja::nest::DisruptionStats& d : s.disruptions)
      std::fprintf(stderr, "kroja-nest:   %s: %llu tried, %llu cleared\n", d.name.c_str(),
                   (unsigned long long)d.tried, (unsigned long long)d.cleared);
  }
}

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  return bool(file);
}

int Run(const KrojaNestOptions& options) {
  using namespace kroja::nest;
  Instance instance;
  std::string error;
  if (!ReadInstance(options.instance, instance, error)) {
    std::fprintf(stderr, "kroja-nest: %s: %s\n", options.instance.c_str(), error.c_str());
    return 2;
  }
  // A negative gap means none was given, and the one in the request after ReadInstance stays; an
  // explicit 0 replaces it. The override comes before ValidateRequest so that it is validated too.
  if (options.gap >= 0) instance.request.gap = options.gap;
  if (std::string problem = ValidateRequest(instance.request); !problem.empty()) {
    std::fprintf(stderr, "kroja-nest: %s: %s\n", options.instance.c_str(), problem.c_str());
    return 2;
  }
  NestOptions nest;
  nest.timeLimit = options.time;
  nest.threads = options.threads;
  nest.seed = options.seed;
  nest.rounds = options.rounds;
  nest.cancel = &interrupted;
  nest.onProgress = PrintProgress;
  // The handler is in place only during the search. Before and after it Ctrl-C has its default
  // effect and ends the program, so reading or writing can still be interrupted.
  std::signal(SIGINT, OnInterrupt);
  NestResult result = Nest(instance.request, nest);
  std::signal(SIGINT, SIG_DFL);
  PrintStats(result);
  std::string solution = SolutionJson(instance, result).dump(2) + "\n";
  if (options.out.empty()) std::fputs(solution.c_str(), stdout);
  else if (!WriteText(options.out, solution)) return std::fprintf(stderr, "kroja-nest: cannot write %s\n", options.out.c_str()), 1;
  // The comma expression prints the message and then yields 1 as the return value; the JSON has
  // already been written by then.
  if (!options.svg.empty() && !WriteSolutionSvg(options.svg, instance.request, result))
    return std::fprintf(stderr, "kroja-nest: cannot write %s\n", options.svg.c_str()), 1;
  // Checked after the writing, so an infeasible layout can still be looked at in its files; the
  // exit code 1 marks it.
  std::vector<std::string> faults = FeasibilityFaults(instance.request, result);
  for (const std::string& fault : faults) std::fprintf(stderr, "kroja-nest: infeasible: %s\n", fault.c_str());
  return faults.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  KrojaNestOptions options;
  std::string error;
  if (!parseKrojaNestOptions(args, options, error)) {
    std::fprintf(stderr, "kroja-nest: %s\n%s", error.c_str(), krojaNestUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(krojaNestUsage(), stdout);
    return 0;
  }
  return Run(options);
}
