// SelectionBench.cpp: crossing selections per second in drawings of 10,000 and 100,000 lines. The window
// is the same size in both and finds about the same number of lines, so with the spatial index the rate
// should hardly depend on the size of the drawing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "bench/GrowthReporter.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbLine.h"
#include "host/ed/ZcEdDocManager.h"
#include "host/ed/ZcEdSelection.h"

namespace {

// A square field of short lines, about one per 10 x 10 cell, in random directions.
void fillDrawing(int count) {
  zcDocManagerPtr()->newDocument();
  ZcDbDatabase* db = zcedCurDwg();
  ZcDbBlockTableRecord* ms = nullptr;
  zcdbOpenObject(ms, db->modelSpaceId(), ZcDb::kForWrite);
  std::mt19937 rng(42);
  double side = 10.0 * std::sqrt(static_cast<double>(count));
  std::uniform_real_distribution<double> pos(0, side), angle(0, 6.283185307);
  for (int i = 0; i < count; ++i) {
    double x = pos(rng), y = pos(rng), a = angle(rng);
    auto* line = new ZcDbLine(ZcGePoint3d(x, y, 0), ZcGePoint3d(x + 8 * std::cos(a), y + 8 * std::sin(a), 0));
    ZcDbObjectId id;
    ms->appendZcDbEntity(id, line);
    line->close();
  }
  ms->close();
}

void CrossingSelection(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  fillDrawing(count);
  double side = 10.0 * std::sqrt(static_cast<double>(count));
  std::mt19937 rng(1);
  std::uniform_real_distribution<double> pos(0, side - 30);
  ads_name warm;  // the first selection builds the index: not measured
  const ads_point a0 = {0, 0, 0}, b0 = {30, 30, 0};
  if (zcedSSGet(L"C", a0, b0, nullptr, warm) == RTNORM) zcedSSFree(warm);
  long found = 0;
  for (auto _ : state) {
    double x = pos(rng), y = pos(rng);
    const ads_point a = {x, y, 0}, b = {x + 30, y + 30, 0};
    ads_name ss;
    if (zcedSSGet(L"C", a, b, nullptr, ss) == RTNORM) {
      int32_t n = 0;
      zcedSSLength(ss, &n);
      found += n;
      zcedSSFree(ss);
    }
  }
  state.counters["found_per_selection"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
  zcDocManagerPtr()->closeDocument();
}

BENCHMARK(CrossingSelection)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Writes over more memory than the caches hold, so that the next selection finds none of the drawing there.
void evictCaches() {
  static std::vector<char> spill(256u << 20);
  static char round = 0;
  ++round;
  for (size_t i = 0; i < spill.size(); i += 64) spill[i] = round;
}

// Selections that find a share of the drawing: every entity ("X"), and a crossing window over its left half.
// They should cost what they find: twice the drawing, twice the time. The machine is shared, so each size is
// measured seven times, interleaved with the others, and the growth is read from the fastest of them (printed
// at the end, with the median's beside it and the load average). Selected again and again, a small drawing
// stays in the processor's caches and a big one cannot; the cold variants evict the caches before each
// selection (not timed), as a selection after other work finds them.
void selectMany(benchmark::State& state, const wchar_t* mode, bool leftHalf, bool cold = false) {
  int count = static_cast<int>(state.range(0));
  fillDrawing(count);
  double side = 10.0 * std::sqrt(static_cast<double>(count));
  const ads_point a = {-10, -10, 0}, b = {leftHalf ? side / 2 : side + 10, side + 10, 0};
  ads_name warm;  // the first selection builds the index: not measured
  if (zcedSSGet(L"C", a, b, nullptr, warm) == RTNORM) zcedSSFree(warm);
  int32_t found = 0;
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      evictCaches();
      state.ResumeTiming();
    }
    ads_name ss;
    if (zcedSSGet(mode, a, b, nullptr, ss) == RTNORM) {
      zcedSSLength(ss, &found);
      zcedSSFree(ss);
    }
  }
  state.counters["found"] = found;
  state.SetItemsProcessed(state.iterations() * found);
  zcDocManagerPtr()->closeDocument();
}

void SelectAll(benchmark::State& state) { selectMany(state, L"X", false); }
void CrossingHalf(benchmark::State& state) { selectMany(state, L"C", true); }
void SelectAllCold(benchmark::State& state) { selectMany(state, L"X", false, /*cold=*/true); }
void CrossingHalfCold(benchmark::State& state) { selectMany(state, L"C", true, /*cold=*/true); }

void GrowingDrawings(benchmark::internal::Benchmark* b) {
  b->Arg(50000)->Arg(100000)->Arg(200000)->Arg(400000)->Unit(benchmark::kMillisecond)->Repetitions(7);
  b->ComputeStatistics("min", FastestRepetition);
}

BENCHMARK(SelectAll)->Apply(GrowingDrawings);
BENCHMARK(CrossingHalf)->Apply(GrowingDrawings);
// Each cold selection first writes a quarter of a gigabyte (not timed), so a count fixed for every size keeps the
// run to minutes; the benchmark's own choice (enough selections to fill its minimum time) took half an hour.
void GrowingDrawingsCold(benchmark::internal::Benchmark* b) {
  GrowingDrawings(b);
  b->Iterations(64);
}

BENCHMARK(SelectAllCold)->Apply(GrowingDrawingsCold);
BENCHMARK(CrossingHalfCold)->Apply(GrowingDrawingsCold);

}  // namespace

int main(int argc, char** argv) { return RunWithGrowthReport(argc, argv); }
