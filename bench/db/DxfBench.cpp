// DxfBench.cpp: writing and reading a drawing of 100,000 mixed entities (lines, arcs, splines, polylines,
// references with attributes; every ten entities grouped): entities per second and heap bytes per entity.
// KROJA_DXF_BENCH_FILE=path also leaves the file there, for the comparison script beside this file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "host/db/ZcDbArc.h"
#include "host/db/ZcDbAttribute.h"
#include "host/db/ZcDbAttributeDefinition.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbDictionary.h"
#include "host/db/ZcDbGroup.h"
#include "host/db/ZcDbLine.h"
#include "host/db/ZcDbPolyline.h"
#include "host/db/ZcDbSpline.h"
#include "host/db/dxf/ZcDbDxfDatabase.h"
#include "host/db/dxf/ZcDbDxfFile.h"

// ---- heap accounting: every allocation of the program goes through these. (The compiler cannot see that
// the replaced operator new allocates with malloc, hence the warning it is told to keep quiet about.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// Builds one drawing in memory, turns it into DXF text once, then times writing that text and
// reading it back from memory and from disk. fixture() holds the drawing and its text for all
// three benchmarks, so the first to run builds them, before its timed loop. The replaced operator
// new and delete keep gLive at the bytes now allocated; gPeak is the highest total since its last
// reset. The read benchmarks set gPeak to gLive just before a read and take differences
// afterwards, so anything else allocating meanwhile would be counted in.
std::atomic<std::size_t> gLive{0}, gPeak{0};

void noteAlloc(std::size_t n) {
  std::size_t now = gLive.fetch_add(n) + n;
  std::size_t peak = gPeak.load();
  // A failed exchange reloads peak, so the loop ends once another thread has stored something at
  // least as high: with now 150 and peak 100, a rival's 180 stops it and stays in place.
  while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
  }
}
}  // namespace

void* operator new(std::size_t n) {
  // The 16 bytes in front hold the requested size for operator delete and keep the returned
  // pointer on a 16-byte boundary; they are not counted in n.
  void* p = std::malloc(n + 16);
  if (!p) throw std::bad_alloc();
  *static_cast<std::size_t*>(p) = n;
  noteAlloc(n);
  return static_cast<char*>(p) + 16;
}
void operator delete(void* p) noexcept {
  // Deleting null is legal, and there is no header in front of it to read.
  if (!p) return;
  char* base = static_cast<char*>(p) - 16;
  gLive.fetch_sub(*reinterpret_cast<std::size_t*>(base));
  std::free(base);
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace {

constexpr int kEntities = 100000;

// Closes the entity but leaves the block open, so the caller can append more and must close the
// block itself.
ZcDbObjectId append(ZcDbBlockTableRecord* block, ZcDbEntity* ent, const wchar_t* layer) {
  ZcDbObjectId id;
  block->appendZcDbEntity(id, ent);
  ent->setLayer(layer);
  ent->close();
  return id;
}

ZcDbObjectId makeGradePointBlock(ZcDbDatabase& db) {
  ZcDbBlockTable* table = nullptr;
  db.getBlockTable(table, ZcDb::kForWrite);
  auto* block = new ZcDbBlockTableRecord;
  block->setName(L"GradePoint");
  ZcDbObjectId id;
  table->add(id, block);
  table->close();
  append(block, new ZcDbLine({-1, 0, 0}, {1, 0, 0}), L"0");
  append(block, new ZcDbAttributeDefinition({0, 0, 0}, L"0", L"NR"), L"0");
  block->close();
  return id;
}

// One entity of the mix, chosen by its number: 40% lines, 20% arcs, 15% polylines, 15% splines, 10%
// references.
ZcDbEntity* makeEntity(int i, const ZcDbObjectId& gradePoint) {
  // A thousand entities to a row, 10 units apart, with integer division giving the row: number
  // 2345 lands at x 3450, y 20.
  double x = (i % 1000) * 10.0, y = (i / 1000) * 10.0;
  switch (i % 20) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
      return new ZcDbLine({x, y, 0}, {x + 7.25, y + 3.5, 0});
    case 8:
    case 9:
    case 10:
    case 11:
      return new ZcDbArc({x, y, 0}, 4.5, 0.25, 2.75);
    case 12:
    case 13:
    case 14: {
      auto* p = new ZcDbPolyline;
      for (unsigned k = 0; k < 6; ++k) p->addVertexAt(k, {x + k, y + (k % 2) * 2.0}, k == 2 ? 0.5 : 0.0);
      return p;
    }
    case 15:
    case 16:
    case 17: {
      ZcGePoint3dArray fit;
      for (int k = 0; k < 5; ++k) fit.append(ZcGePoint3d(x + 2 * k, y + (k % 2 ? 1.5 : -0.5), 0));
      return new ZcDbSpline(fit);
    }
    default:
      return new ZcDbBlockReference({x, y, 0}, gradePoint);
  }
}

// Runs after append() has closed the reference, which is why it takes an id and opens the
// reference again for writing.
void addAttribute(const ZcDbObjectId& refId, int number) {
  ZcDbBlockReference* ref = nullptr;
  zcdbOpenObject(ref, refId, ZcDb::kForWrite);
  auto* attribute = new ZcDbAttribute;
  attribute->setTag(L"NR");
  attribute->setTextString(std::to_wstring(number).c_str());
  attribute->setPosition(ref->position());
  ZcDbObjectId id;
  ref->appendAttribute(id, attribute);
  attribute->close();
  ref->close();
}

std::unique_ptr<ZcDbDatabase> makeDrawing() {
  auto db = std::make_unique<ZcDbDatabase>();
  db->getOrCreateLayer(L"^M");
  db->getOrCreateLayer(L"M'");
  ZcDbObjectId gradePoint = makeGradePointBlock(*db);
  ZcDbBlockTableRecord* model = nullptr;
  zcdbOpenObject(model, db->modelSpaceId(), ZcDb::kForWrite);
  ZcDbObjectIdArray members;
  ZcDbDictionary* groups = nullptr;
  db->getGroupDictionary(groups, ZcDb::kForWrite);
  for (int i = 0; i < kEntities; ++i) {
    ZcDbEntity* ent = makeEntity(i, gradePoint);
    // Asked before append(), which closes the entity; afterwards only the id is used.
    bool isRef = ZcDbBlockReference::cast(ent) != nullptr;
    ZcDbObjectId id = append(model, ent, i % 3 ? L"^M" : L"M'");
    if (isRef) addAttribute(id, i);
    members.append(id);
    // kEntities is a multiple of ten, so no entity is left ungrouped: i = 19 completes the second
    // group, P1|0, with entities 10 to 19.
    if (members.length() == 10) {
      auto* group = new ZcDbGroup(L"piece");
      ZcDbObjectId groupId;
      groups->setAt((L"P" + std::to_wstring(i / 10) + L"|0").c_str(), group, groupId);
      group->append(members);
      group->close();
      members.removeAll();
    }
  }
  groups->close();
  model->close();
  return db;
}

struct Fixture {
  std::unique_ptr<ZcDbDatabase> db;
  std::string text;
};

Fixture& fixture() {
  static Fixture f = [] {
    Fixture made;
    made.db = makeDrawing();
    std::wstring error;
    zcdbDxfWriteText(*made.db, made.text, error);
    if (const char* path = std::getenv("KROJA_DXF_BENCH_FILE")) {
      std::string p = path;
      zcdbDxfWriteFileAtomically(std::wstring(p.begin(), p.end()), made.text, error);
    }
    return made;
  }();
  return f;
}

void BM_DxfWrite(benchmark::State& state) {
  Fixture& f = fixture();
  std::wstring error;
  for (auto _ : state) {
    // A new string each time, so growing it from empty is part of every measured write.
    std::string text;
    zcdbDxfWriteText(*f.db, text, error);
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["entities/s"] = benchmark::Counter(kEntities, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["MB"] = static_cast<double>(f.text.size()) / 1e6;
}
BENCHMARK(BM_DxfWrite)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DxfRead(benchmark::State& state) {
  Fixture& f = fixture();
  std::wstring error;
  std::size_t peakPerEntity = 0, heldPerEntity = 0;
  for (auto _ : state) {
    std::size_t before = gLive.load();
    // Without this reset the peak would still be that of building the fixture or of an earlier
    // read. Starting from before also keeps the subtraction below from going under zero.
    gPeak.store(before);
    std::unique_ptr<ZcDbDatabase> db;
    zcdbDxfReadText(f.text, db, error);
    peakPerEntity = (gPeak.load() - before) / kEntities;
    // Taken while db is alive, so it is what the finished drawing keeps; the peak also includes
    // what was freed again during the read. The division drops the fraction, and the last
    // iteration's figures are the ones reported.
    heldPerEntity = (gLive.load() - before) / kEntities;
    state.PauseTiming();
    db.reset();  // releasing is not reading
    state.ResumeTiming();
  }
  state.counters["entities/s"] = benchmark::Counter(kEntities, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["peak_B/entity"] = static_cast<double>(peakPerEntity);
  state.counters["held_B/entity"] = static_cast<double>(heldPerEntity);
  state.counters["file_B/entity"] = static_cast<double>(f.text.size()) / kEntities;
}
BENCHMARK(BM_DxfRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Reading from a file on disk: the whole path a document open takes (the file is mapped, not copied).
void BM_DxfReadFile(benchmark::State& state) {
  Fixture& f = fixture();
  // The process id keeps two runs at the same time from sharing the file.
  std::string name = "/tmp/kroja-bench-" + std::to_string(::getpid()) + ".dxf";
  std::wstring path(name.begin(), name.end()), error;
  zcdbDxfWriteFileAtomically(path, f.text, error);
  std::size_t peakPerEntity = 0;
  for (auto _ : state) {
    std::size_t before = gLive.load();
    gPeak.store(before);
    std::unique_ptr<ZcDbDatabase> db;
    zcdbDxfReadFile(path.c_str(), db, error);
    // Only memory from operator new is in here; the pages of the mapped file are not.
    peakPerEntity = (gPeak.load() - before) / kEntities;
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  std::remove(name.c_str());
  state.counters["entities/s"] = benchmark::Counter(kEntities, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["peak_B/entity"] = static_cast<double>(peakPerEntity);
}
BENCHMARK(BM_DxfReadFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
