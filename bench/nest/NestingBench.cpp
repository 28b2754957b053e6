// Nesting benchmark: each instance of the strip-packing set nested for a fixed time with a fixed seed; prints the
// table (instance, density, length, seconds) and writes an SVG of each solution.
//
//   bench_nest [--nest_data=DIR] [--nest_time=S] [--nest_threads=N] [--nest_seed=K] [--nest_svg=DIR]
//              [--benchmark_filter=REGEX]
// Defaults: the shared instance folder, 120 s, 2 threads, seed 1, SVGs into ./nest-svg.
#include "nest/FeasibilityCheck.h"
#include "nest/Instance.h"
#include "nest/Svg.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <sys/resource.h>

using namespace kroja::nest;
namespace fs = std::filesystem;

namespace {

// These defaults hold unless ReadSettings replaces them. It runs before anything else in main,
// because main takes the list of instances from data and NestInstance reads the other values only
// when its benchmark runs.
struct Settings {
  std::string data = "/work/shared/data/nesting";
  double time = 120;
  int threads = 2;
  std::uint64_t seed = 1;
  std::string svg = "nest-svg";
};
Settings settings;

// Density is kept as a fraction and multiplied by 100 only where it is shown: 0.85 appears as 85
// in the counter and 85.00% in the table.
struct Row {
  double density = 0, length = 0, seconds = 0;
  double cpu = 0;  // processor seconds of the whole process: on a busy machine well below threads x seconds
  bool feasible = false;
};

// Adds user and system time, seconds and microseconds apart, for the process with all its threads.
// The total counts from the start of the process, so only the difference of two calls measures one
// nesting.
double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}
// Keyed by the file name without its extension, so the printed rows come out in order of name. An
// instance that could not be read leaves no row, and nesting one again replaces its row.
std::map<std::string, Row> table;

// Reading the instance stays outside the timed loop, and a file that cannot be read ends only this
// benchmark, with the reader's message.
void NestInstance(benchmark::State& state, const std::string& path) {
  Instance instance;
  std::string error;
  if (!ReadInstance(path, instance, error)) return state.SkipWithError(error.c_str());
  std::string name = fs::path(path).stem();
  for (auto _ : state) {
    NestOptions options;
    options.timeLimit = settings.time;
    options.threads = settings.threads;
    options.seed = settings.seed;
    auto start = std::chrono::steady_clock::now();
    double cpuStart = ProcessorSeconds();
    NestResult result = Nest(instance.request, options);
    // Values in braces are evaluated from left to right, so both clocks are read before
    // FeasibilityFaults runs and its work is not counted in seconds or cpu. Moving the check ahead
    // of them would add it to both.
    Row row{result.density, result.stripLength,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            ProcessorSeconds() - cpuStart, FeasibilityFaults(instance.request, result).empty()};
    table[name] = row;
    state.counters["density"] = 100 * row.density;
    state.counters["length"] = row.length;
    state.counters["cpu_s"] = row.cpu;
    // Still inside the benchmark loop: the library's own time includes writing the SVG, while the
    // seconds in the table do not.
    fs::create_directories(settings.svg);
    WriteSolutionSvg((fs::path(settings.svg) / (name + ".svg")).string(), instance.request, result);
  }
}

// For "--nest_time=30" n is 11, arg[11] is '=' and value becomes "30". The comparison comes first,
// so arg[n] is read only when arg has at least n characters. When the flag does not match, value
// stays as it was.
bool TakeFlag(const char* arg, const char* name, std::string& value) {
  size_t n = std::strlen(name);
  if (std::strncmp(arg, name, n) != 0 || arg[n] != '=') return false;
  value = arg + n + 1;
  return true;
}

// Takes out the flags known here and moves the remaining arguments forward in their old order,
// leaving argv[0] in place, so that the benchmark library later sees only what is meant for it.
void ReadSettings(int& argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    std::string v;
    if (TakeFlag(argv[i], "--nest_data", v)) settings.data = v;
    else if (TakeFlag(argv[i], "--nest_time", v)) settings.time = std::stod(v);
    else if (TakeFlag(argv[i], "--nest_threads", v)) settings.threads = std::stoi(v);
    else if (TakeFlag(argv[i], "--nest_seed", v)) settings.seed = std::stoull(v);
    else if (TakeFlag(argv[i], "--nest_svg", v)) settings.svg = v;
    else argv[kept++] = argv[i];
  }
  argc = kept;
}

void PrintTable() {
  std::printf("\n%-10s %9s %14s %8s %8s  %s\n", "instance", "density", "length", "seconds", "cpu s", "feasible");
  for (const auto& [name, row] : table)
    std::printf("%-10s %8.2f%% %14.4f %8.1f %8.1f  %s\n", name.c_str(), 100 * row.density, row.length, row.seconds,
                row.cpu, row.feasible ? "yes" : "NO");
}

}  // namespace

// The settings must be read before the files are listed, since they name the folder, and before
// Initialize, which gets the shortened argv.
int main(int argc, char** argv) {
  ReadSettings(argc, argv);
  std::vector<fs::path> files;
  // Iterating over a folder that does not exist would throw; with this test no instance is
  // registered and the table has only its heading.
  if (fs::is_directory(settings.data))
    for (const auto& entry : fs::directory_iterator(settings.data))
      if (entry.path().extension() == ".json") files.push_back(entry.path());
  // A directory is listed in no particular order; sorting fixes the order of the runs.
  std::sort(files.begin(), files.end());
  // One iteration is set by hand because a single nesting may take the whole time limit, and the
  // library would otherwise choose the count itself.
  for (const fs::path& file : files)
    benchmark::RegisterBenchmark(("nest/" + file.stem().string()).c_str(), NestInstance, file.string())
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintTable();
  return 0;
}
