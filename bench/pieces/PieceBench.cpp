// PieceBench.cpp: making a piece from an n-sided outline in a drawing of three sizes, and numbering a new
// grade point in a drawing that holds n of them.
#include <benchmark/benchmark.h>

#include "bench/BenchInstall.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "construction/Kroja_Form.h"
#include "construction/Kroja_Settings.h"
#include "grading/GradePointBlock.h"
#include "grading/Kroja_Points_Gradable.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbLine.h"
#include "host/ed/ZcEdCommandKit.h"
#include "host/ed/ZcEdDocManager.h"
#include "host/ed/ZcEdEnv.h"
#include "tests/module/pieces/GradePointTemplate.h"
#include "toolkit/ModuleFolders.h"

namespace {

namespace fs = std::filesystem;

void Install() { BenchInstall("pieces"); }

// A new drawing whose layers make the sizes ^38, 40 and 42.
void NewDrawing() {
  // The new document comes first because the layers go into whichever drawing is current.
  zcDocManagerPtr()->newDocument();
  for (const wchar_t* layer : {L"^38", L"40", L"42"}) zcedCurDwg()->getOrCreateLayer(layer);
}

// Draws n lines between points on a circle of radius 100 round (cx, 0). The last line ends at
// at(n), a full turn of 2 pi, which meets at(0) again but for rounding. With n = 4 the corners lie
// at 0, 90, 180 and 270 degrees.
ZcDbObjectIdArray Polygon(int n, double cx) {
  ZcDbObjectIdArray ids;
  auto at = [&](int i) {
    const double a = 2 * M_PI * i / n;
    return ZcGePoint3d(cx + 100 * std::cos(a), 100 * std::sin(a), 0);
  };
  for (int i = 0; i < n; ++i) ids.append(zced_kit::addToModelSpace(new ZcDbLine(at(i), at(i + 1))));
  return ids;
}

void BM_CreatePiece(benchmark::State& state) {
  Install();
  NewDrawing();
  const int n = static_cast<int>(state.range(0));
  int piece = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Drawing the outline is not timed. Centres 300 apart with radius 100 leave 100 between
    // neighbours, and each pass uses a new name, P0, P1 and so on, as the earlier pieces stay in
    // the drawing.
    const ZcDbObjectIdArray outline = Polygon(n, 300.0 * piece);
    const std::wstring name = L"P" + std::to_wstring(piece++);
    state.ResumeTiming();
    benchmark::DoNotOptimize(Kroja_Form(name.c_str(), L"0").CreateFromCurves(outline));
  }
  state.SetItemsProcessed(state.iterations() * n);
}
// Runs with 4, 16, 64 and 256 sides.
BENCHMARK(BM_CreatePiece)->RangeMultiplier(4)->Range(4, 256)->Unit(benchmark::kMillisecond);

void BM_NextNumber(benchmark::State& state) {
  Install();
  NewDrawing();
  const int n = static_cast<int>(state.range(0));
  const GradePointSettings settings = GradePointSettings::Read();
  // Numbers 1 to n are taken before timing starts; the timed loop itself inserts no points.
  for (int i = 0; i < n; ++i) {
    ZcDbObjectId id;
    InsertGradePoint(ZcGePoint3d(i, 0, 0), i + 1, id, settings);
  }
  for (auto _ : state) benchmark::DoNotOptimize(NextNumber());
  // Counting n items a pass keeps the items per second level if the cost grows in proportion to n.
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_NextNumber)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
