// PreviewBench.cpp: the thumbnail of a drawing of 100,000 mixed entities written by the outside DXF library
// (the picture every save makes): the first one on a drawing just read, which also finds every entity's box,
// then the following ones; and the heap the pictures leave held by the drawing (nothing but the boxes).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/BigDrawing.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/dxf/ZcDbDxfDatabase.h"
#include "host/render/ZcRender.h"

namespace {

std::size_t heapInUse() { return mallinfo2().uordblks; }

void Preview(benchmark::State& state) {
  const int entities = static_cast<int>(state.range(0));
  const std::string drawing = kroja_bench::mixedDrawing(entities);
  if (drawing.empty()) return state.SkipWithError("the drawing could not be made (python3-ezdxf?)");
  std::unique_ptr<ZcDbDatabase> db;
  std::wstring error;
  if (zcdbDxfReadFile(std::wstring(drawing.begin(), drawing.end()).c_str(), db, error) != Zcad::eOk)
    return state.SkipWithError("the drawing could not be read");
  const std::size_t before = heapInUse();
  const auto start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(zcrenderThumbnail(db.get()).size());
  const double first = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const std::size_t afterFirst = heapInUse();
  for (auto _ : state) benchmark::DoNotOptimize(zcrenderThumbnail(db.get()).size());
  state.counters["first_ms"] = first;
  state.counters["kept_B/entity"] = (static_cast<double>(afterFirst) - static_cast<double>(before)) / entities;
  state.counters["kept_later_B"] = static_cast<double>(heapInUse()) - static_cast<double>(afterFirst);
}

BENCHMARK(Preview)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
