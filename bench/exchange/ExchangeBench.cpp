// ExchangeBench.cpp: a style of 50 pieces in 10 sizes — each a 64-point outline with a curved side, a dart,
// a hole, a notch and a grain line, graded differently at every corner — written in both forms and read back.
#include <benchmark/benchmark.h>

#include <cmath>

#include "exchange/GarmentDxfReader.h"
#include "exchange/GarmentDxfWriter.h"

namespace {

// Times turning a style into a pair of files and parsing such a pair again. Style() calls Shape()
// for every piece and size, and both benchmarks prepare their input from it before the timed loop;
// argument 0 selects the sample form, 1 the nest form. The reader is fed what the writer has just
// made, so a change in the writer also changes what the reading figure measures.
GarmentShape Shape(int piece, int k) {
  GarmentShape s;
  const double w = 200 + 4 * k + piece, h = 300 + 6 * k, r = 60 + 2 * k;
  s.boundary.closed = true;
  s.boundary.points = {{0, 0}, {w, 0}};
  // 61 points from (w, h - r) over the top to (0, h - r); after the two bottom corners they take
  // indices 2 to 62, which turns relies on.
  for (int i = 0; i <= 60; ++i) {
    const double a = M_PI * i / 60;
    s.boundary.points.push_back({w / 2 + (w / 2) * std::cos(a), h - r + r * std::sin(a) * 1.5});
  }
  s.boundary.points.push_back({0, h - r});
  s.boundary.turns = {0, 1, 2, 62, 63};
  GarmentLine dart;
  dart.points = {{80.0 + k, 0}, {90.0 + k, 120.0 + 2 * k}, {100.0 + k, 0}};
  s.internalLines.push_back(dart);
  s.drillHoles.push_back({90.0 + k, 110.0 + 2 * k});
  s.notches.push_back({{w, 150.0 + 3 * k}, 180.0});
  s.hasGrainLine = true;
  s.grainStart = {40, 60};
  s.grainEnd = {40, 200.0 + 6 * k};
  return s;
}

GarmentStyle Style() {
  GarmentStyle style;
  style.name = "BENCH";
  for (int k = 0; k < 10; ++k) style.sizes.push_back(std::to_string(34 + 2 * k));
  style.sample = 2;
  for (int p = 0; p < 50; ++p) {
    GarmentPiece piece{"PIECE" + std::to_string(p), 1, "WOOL", {}};
    // k - 2 makes the size at index 2, the sample 38, the ungraded one: piece 0 is 200 wide there
    // and 192 in size 34.
    for (int k = 0; k < 10; ++k) piece.sizes.push_back(Shape(p, k - 2));
    style.pieces.push_back(piece);
  }
  return style;
}

void BM_WriteFiles(benchmark::State& state) {
  const GarmentStyle style = Style();
  GarmentWriteOptions options;
  options.form = state.range(0) ? GarmentForm::Nest : GarmentForm::Sample;
  size_t bytes = 0;
  for (auto _ : state) {
    const GarmentFiles files = WriteGarmentFiles(style, options);
    bytes = files.dxf.size() + files.rul.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteFiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReadFiles(benchmark::State& state) {
  GarmentWriteOptions options;
  options.form = state.range(0) ? GarmentForm::Nest : GarmentForm::Sample;
  const GarmentFiles files = WriteGarmentFiles(Style(), options);
  for (auto _ : state) {
    // A fresh style and report each time, so nothing read earlier is carried over.
    GarmentStyle style;
    GarmentReadReport report;
    if (!ReadGarmentFiles(files.dxf, &files.rul, style, report)) state.SkipWithError("refused");
    benchmark::DoNotOptimize(style.pieces.size());
  }
}
BENCHMARK(BM_ReadFiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
