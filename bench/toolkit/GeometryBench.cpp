// GeometryBench.cpp: the intersection search of one curve against drawings of 1,000 to 10,000 lines, and
// lengths and points along a spline through 50 fit points.
#include <benchmark/benchmark.h>

#include "host/db/ZcDbLine.h"
#include "host/db/ZcDbSpline.h"
#include "host/ed/ZcEdCommandKit.h"
#include "host/ed/ZcEdDocManager.h"
#include "toolkit/IntersectionsDefault.h"
#include "toolkit/LengthCalculator.h"
#include "toolkit/UI_Curve.h"

namespace {

// A new drawing with n short lines scattered over a square and one long diagonal line, whose id is returned.
ZcDbObjectId Drawing(int n) {
  zcDocManagerPtr()->newDocument();
  for (int i = 0; i < n; ++i) {
    double x = (i * 7919) % 1000, y = (i * 104729) % 1000;
    zced_kit::addToModelSpace(new ZcDbLine(ZcGePoint3d(x, y, 0), ZcGePoint3d(x + 3, y + 5, 0)));
  }
  return zced_kit::addToModelSpace(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1000, 1000, 0)));
}

void BM_IntersectionsCheck(benchmark::State& state) {
  ZcDbObjectId diagonal = Drawing(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    IntersectionsDefault search;
    search.Check(diagonal);
    benchmark::DoNotOptimize(search.points.length());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  zcDocManagerPtr()->closeDocument();
}
BENCHMARK(BM_IntersectionsCheck)->RangeMultiplier(10)->Range(1000, 10000)->Unit(benchmark::kMillisecond);

ZcDbObjectId Spline() {
  zcDocManagerPtr()->newDocument();
  ZcGePoint3dArray fit;
  for (int i = 0; i < 50; ++i) fit.append(ZcGePoint3d(i * 10.0, (i % 2) * 7.0, 0));
  return zced_kit::addToModelSpace(new ZcDbSpline(fit));
}

void BM_SplineLengthAndPoints(benchmark::State& state) {
  ZcDbObjectId id = Spline();
  for (auto _ : state) {
    double length = CurveLength(id);
    UI_Curve curve(id);
    ZcGePoint3d p;
    for (int i = 0; i < 10; ++i) curve.PointAtDist(length * i / 10, p);
    benchmark::DoNotOptimize(p);
  }
  zcDocManagerPtr()->closeDocument();
}
BENCHMARK(BM_SplineLengthAndPoints)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
