// CollectionBench.cpp: ordering a collection by distance, transforming each entity and walking it with
// its iterator, for drawings of 1,000 to 100,000 lines (ordering in doubling sizes, to show where the cost per
// entity changes).
#include <benchmark/benchmark.h>

#include "host/db/ZcDbLine.h"
#include "host/ed/ZcEdCommandKit.h"
#include "host/ed/ZcEdDocManager.h"
#include "toolkit/UI_Kolekcja.h"
#include "toolkit/UI_Kolekcja_Iterator.h"

namespace {

// A new drawing with n short lines scattered over a square; the collection holds them all.
UI_Kolekcja Drawing(int n) {
  zcDocManagerPtr()->newDocument();
  UI_Kolekcja c;
  for (int i = 0; i < n; ++i) {
    double x = (i * 7919) % 1000, y = (i * 104729) % 1000;
    c.Add(zced_kit::addToModelSpace(new ZcDbLine(ZcGePoint3d(x, y, 0), ZcGePoint3d(x + 1, y + 2, 0))));
  }
  return c;
}

void BM_SortByDistance(benchmark::State& state) {
  UI_Kolekcja c = Drawing(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    c.SortByDistance(ZcGePoint3d(500, 500, 0));
    benchmark::DoNotOptimize(c.ids.first());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortByDistance)->RangeMultiplier(2)->Range(1000, 128000)->Unit(benchmark::kMillisecond);

void BM_TransformEach(benchmark::State& state) {
  UI_Kolekcja c = Drawing(static_cast<int>(state.range(0)));
  const ZcGeMatrix3d shift = ZcGeMatrix3d::translation(ZcGeVector3d(1, 0, 0));
  for (auto _ : state) c.TransformEach(shift);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TransformEach)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

void BM_IteratorWalk(benchmark::State& state) {
  UI_Kolekcja c = Drawing(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    UI_Kolekcja_Iterator it(c);
    while (!it.isDone()) benchmark::DoNotOptimize(it.Next());
    it.CloseCurrent();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IteratorWalk)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
