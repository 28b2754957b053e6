// GeBench.cpp: queries per second on fit-point splines of 10 to 500 points (closest point, point at a
// distance, intersection with a line, offset) and boundary tracing time in grids of 100 to 10,000 cells with
// a local seed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "host/ge/ZcGeCurve.h"
#include "host/ge/ZcGeRegion.h"

namespace {

ZcGeSplineData wave(int n) {
  ZcGeSplineData s;
  for (int i = 0; i < n; ++i) s.fitPoints.push_back({i * 1.0, std::sin(i * 0.7) * 2.0, 0.0});
  return s;
}

// Building the kernel curve (interpolation, chord and length tables): what an edited entity pays once.
void BM_SplineBuild(benchmark::State& state) {
  const ZcGeSplineData data = wave(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ZcGeCurve s(data);
    benchmark::DoNotOptimize(s.length());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_SplineClosestPoint(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ZcGeCurve s(wave(n));
  std::vector<ZcGePoint3d> queries;
  for (int i = 0; i < 997; ++i) queries.push_back({(n - 1) * (i / 997.0), 3.0 * std::cos(i * 1.3), 0.0});
  size_t k = 0;
  ZcGePoint3d p;
  for (auto _ : state) {
    s.getClosestPointTo(queries[k++ % queries.size()], p);
    benchmark::DoNotOptimize(p);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_SplinePointAtDist(benchmark::State& state) {
  ZcGeCurve s(wave(static_cast<int>(state.range(0))));
  const double len = s.length();
  size_t k = 0;
  ZcGePoint3d p;
  for (auto _ : state) {
    s.getPointAtDist(len * ((k++ * 7919) % 1000) / 1000.0, p);
    benchmark::DoNotOptimize(p);
  }
  state.SetItemsProcessed(state.iterations());
}

// Offset of a wavy spline by 1 and by 3 (wider than its tightest bends, so the loops are cut out).
void BM_SplineOffset(benchmark::State& state) {
  ZcGeCurve s(wave(static_cast<int>(state.range(0))));
  const double dist = static_cast<double>(state.range(1));
  for (auto _ : state) {
    std::vector<ZcGeCurveData> pieces;
    benchmark::DoNotOptimize(s.getOffsetCurves(dist, pieces));
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_SplineIntersectLine(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ZcGeCurve s(wave(n));
  ZcGeCurve l(ZcGeLineData{{-1, 0.3, 0}, {n * 1.0, 0.3, 0}});
  std::vector<ZcGePoint3d> pts;
  for (auto _ : state) {
    pts.clear();
    s.intersectWith(l, ZcGe::kOnBothOperands, pts);
    benchmark::DoNotOptimize(pts.data());
  }
  state.SetItemsProcessed(state.iterations());
}

// A square grid of about `cells` unit cells drawn with unit lines (two per cell, so the drawing grows with
// the cells); the seed sits in a middle cell.
void BM_TraceBoundary(benchmark::State& state) {
  const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(state.range(0)))));
  std::vector<ZcGeCurveData> curves;
  for (int i = 0; i <= side; ++i)
    for (int j = 0; j < side; ++j) {
      curves.push_back(ZcGeLineData{{j * 1.0, i * 1.0, 0}, {j + 1.0, i * 1.0, 0}});
      curves.push_back(ZcGeLineData{{i * 1.0, j * 1.0, 0}, {i * 1.0, j + 1.0, 0}});
    }
  const ZcGePoint3d seed(side / 2 + 0.5, side / 2 + 0.5, 0);
  for (auto _ : state) {
    std::vector<ZcGeRegionLoop> loops;
    if (zcgeTraceBoundary(curves, seed, /*detectIslands=*/true, loops) != Zcad::eOk || loops.size() != 1)
      state.SkipWithError("no boundary");
    benchmark::DoNotOptimize(loops.data());
  }
  state.counters["cells"] = side * side;
  state.counters["curves"] = static_cast<double>(curves.size());
  state.SetComplexityN(side * side);
}

}  // namespace

BENCHMARK(BM_SplineBuild)->Arg(10)->Arg(50)->Arg(100)->Arg(500);
BENCHMARK(BM_SplineClosestPoint)->Arg(10)->Arg(50)->Arg(100)->Arg(500);
BENCHMARK(BM_SplinePointAtDist)->Arg(10)->Arg(50)->Arg(100)->Arg(500);
BENCHMARK(BM_SplineOffset)->ArgsProduct({{10, 100, 500}, {1, 3}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplineIntersectLine)->Arg(10)->Arg(50)->Arg(100)->Arg(500);
BENCHMARK(BM_TraceBoundary)
    ->Arg(100)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();  // fits the growth with the cells: O(1), O(N), O(N log N) ...

BENCHMARK_MAIN();
