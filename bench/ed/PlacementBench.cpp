// PlacementBench.cpp: the loop of automatic placement — insert a piece, then look for room with a crossing
// selection around it — for 100, 200 and 400 pieces. The index hears each insert, so the loop grows with the
// number of pieces, not with its square (which it did while every selection after an edit rebuilt the index).
#include <benchmark/benchmark.h>

#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbLine.h"
#include "host/ed/ZcEdCommandKit.h"
#include "host/ed/ZcEdDocManager.h"
#include "host/ed/ZcEdEntityIndex.h"
#include "host/ed/ZcEdSelection.h"

namespace {

// A block of a square piece outline, 10 x 10.
ZcDbObjectId makePiece(ZcDbDatabase* db) {
  ZcDbBlockTable* table = nullptr;
  db->getBlockTable(table, ZcDb::kForWrite);
  auto* block = new ZcDbBlockTableRecord;
  block->setName(L"PIECE");
  ZcDbObjectId id;
  table->add(id, block);
  table->close();
  const double corners[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    auto* side = new ZcDbLine({corners[i][0], corners[i][1], 0}, {corners[i + 1][0], corners[i + 1][1], 0});
    ZcDbObjectId sideId;
    block->appendZcDbEntity(sideId, side);
    side->close();
  }
  block->close();
  return id;
}

void InsertThenCrossing(benchmark::State& state) {
  const int pieces = static_cast<int>(state.range(0));
  unsigned long rebuilds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    zcDocManagerPtr()->newDocument();
    ZcDbDatabase* db = zcedCurDwg();
    ZcDbObjectId piece = makePiece(db);
    ZcEdEntityIndex& index = ZcEdEntityIndex::of(db);
    const unsigned long before = index.rebuilds();
    state.ResumeTiming();
    for (int i = 0; i < pieces; ++i) {
      const double x = (i % 20) * 12.0, y = (i / 20) * 12.0;
      zced_kit::addToModelSpace(new ZcDbBlockReference({x, y, 0}, piece));
      const ads_point a = {x - 1, y - 1, 0}, b = {x + 13, y + 13, 0};
      ads_name ss;
      if (zcedSSGet(L"C", a, b, nullptr, ss) == RTNORM) zcedSSFree(ss);
    }
    state.PauseTiming();
    rebuilds = index.rebuilds() - before;
    zcDocManagerPtr()->closeDocument();
    state.ResumeTiming();
  }
  state.counters["index_builds"] = static_cast<double>(rebuilds);
  state.SetItemsProcessed(state.iterations() * pieces);
}

BENCHMARK(InsertThenCrossing)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
