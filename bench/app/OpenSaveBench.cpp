// OpenSaveBench.cpp: krojacad opening a drawing of 100,000 or 400,000 mixed entities written by the outside
// DXF library and saving it again (an empty script in between), as a user runs it: wall time and the peak
// resident memory of the process, per entity. bench/big_drawings.py puts the figures beside the outside
// library's own read and write of the same file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BigDrawing.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
  double seconds = 0, cpuSeconds = 0;
  long peakKiB = 0;
  bool ok = false;
};

// One krojacad process with its own registry and user folder.
Run runKrojaCad(const std::string& drawing, const fs::path& dir) {
  const std::string bin = KROJA_BINARY_DIR "/bin/krojacad", script = (dir / "empty.scr").string(),
                    saved = (dir / "saved.dxf").string(), registry = "KROJA_REGISTRY=" + (dir / "registry.txt").string(),
                    appdata = "KROJA_APPDATA=" + (dir / "appdata").string();
  std::ofstream(script) << "";
  std::vector<std::string> args = {bin, drawing, "--script", script, "--save", saved};
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = {registry, appdata};
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 0, "/dev/null", O_RDONLY, 0);
  Run run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, bin.c_str(), &quiet, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
      run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      run.peakKiB = usage.ru_maxrss;
      run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    }
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&quiet);
  return run;
}

void OpenSave(benchmark::State& state) {
  const int entities = static_cast<int>(state.range(0));
  const std::string drawing = kroja_bench::mixedDrawing(entities);
  if (drawing.empty()) return state.SkipWithError("the drawing could not be made (python3-ezdxf?)");
  const fs::path dir = fs::temp_directory_path() / ("kroja-bench-open-save-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  long peak = 0;
  double cpu = 0;
  for (auto _ : state) {
    Run run = runKrojaCad(drawing, dir);
    if (!run.ok) {
      state.SkipWithError("krojacad failed");
      break;
    }
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakKiB);
    cpu += run.cpuSeconds;
  }
  fs::remove_all(dir);
  state.counters["cpu_s"] = cpu / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["peak_MiB"] = peak / 1024.0;
  state.counters["peak_B/entity"] = peak * 1024.0 / entities;
  state.counters["entities/s"] = benchmark::Counter(entities, benchmark::Counter::kIsIterationInvariantRate);
}

// One process a repetition: bench/big_drawings.py takes the best of them (other work on the machine only
// ever adds time).
BENCHMARK(OpenSave)->Arg(100000)->Arg(400000)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(
    benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
