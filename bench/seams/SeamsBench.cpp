// SeamsBench.cpp: the seam allowance of one edge of a piece of ten sizes, offset and joined in every size,
// and one corner of that piece closed in every size, each in a drawing that holds only that piece and in
// one that also holds 1,000 other pieces.
#include <benchmark/benchmark.h>

#include "bench/BenchInstall.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "construction/Kroja_Corner_Factory.h"
#include "construction/Kroja_Corner_MultiJoin_Cmd.h"
#include "construction/Kroja_Cut.h"
#include "construction/Kroja_Form.h"
#include "construction/Kroja_Part.h"
#include "construction/Kroja_Settings.h"
#include "construction/PieceCurves.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbLine.h"
#include "host/ed/ZcEdCommandKit.h"
#include "host/ed/ZcEdConsole.h"
#include "host/ed/ZcEdDocManager.h"
#include "host/ed/ZcEdEnv.h"
#include "host/ed/ZcEdHostCommands.h"
#include "tests/module/pieces/GradePointTemplate.h"
#include "toolkit/ModuleFolders.h"
#include "toolkit/PreparedCommands.h"
#include "toolkit/ResBuf.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSizes = 10;

void Install() { BenchInstall("seams"); }

// A square piece 100 across with its lower left corner at x; its base lines from the hem counterclockwise.
ZcDbObjectIdArray Square(const wchar_t* name, double x) {
  ZcDbObjectIdArray outline;
  const ZcGePoint3d corners[] = {{x, 0, 0}, {x + 100, 0, 0}, {x + 100, 100, 0}, {x, 100, 0}};
  for (int i = 0; i < 4; ++i) outline.append(zced_kit::addToModelSpace(new ZcDbLine(corners[i], corners[(i + 1) % 4])));
  Kroja_Part_Drawer record(name, 0);
  Kroja_Form(name, L"0").CreateFromCurves(outline);
  return outline;
}

// A new drawing of ten sizes holding the square piece "Front" (its grade points 1 to 4 from (0, 0)
// counterclockwise) and that many other pieces; the front's outline in the base group.
ZcDbObjectIdArray DrawingOfPieces(int others) {
  zcDocManagerPtr()->newDocument();
  for (int i = 0; i < kSizes; ++i) {
    const std::wstring size = (i == 0 ? L"^" : L"") + std::to_wstring(34 + 2 * i);
    zcedCurDwg()->getOrCreateLayer(size.c_str());
    zcedCurDwg()->getOrCreateLayer((size + L"'").c_str());
  }
  const ZcDbObjectIdArray front = Square(L"Front", 0);
  for (int i = 0; i < others; ++i) Square((L"Other" + std::to_wstring(i)).c_str(), 200.0 + 150.0 * i);
  return front;
}

// The cut lines of the hem of a piece of ten sizes, with the right side's cut lines already there to join
// with; each pass is undone (untimed) so that every pass draws the same. Argument: the other pieces.
void BM_CutLineOfOneEdgeInTenSizes(benchmark::State& state) {
  Install();
  ZcEdQueueInput quiet;
  ZcEdInputScope input(&quiet);
  const ZcDbObjectIdArray front = DrawingOfPieces(static_cast<int>(state.range(0)));
  {
    Kroja_Cut side;
    side.SetEdge(front[1]);
    side.ApplyToAllSizes();
  }
  ResBuf undo;
  undo.addString(L"_U");
  for (auto _ : state) {
    Kroja_Cut cut;
    cut.SetEdge(front[0]);
    UndoBegin();
    UndoMark();
    benchmark::DoNotOptimize(cut.ApplyToAllSizes());
    UndoEnd();
    state.PauseTiming();
    undo.RunCommand();
    state.ResumeTiming();
  }
  zcDocManagerPtr()->closeDocument();
}
BENCHMARK(BM_CutLineOfOneEdgeInTenSizes)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

// "Kroja:MultiCorner" without its prompts: the hem's right corner of a piece of ten sizes, whose hem and
// right side have their cut lines, picked in the base size and closed square in every size (its grade
// points taken, each size's curves found and joined); each pass is undone (untimed). Argument: the other
// pieces.
void BM_CornerInTenSizes(benchmark::State& state) {
  Install();
  ZcEdQueueInput quiet;
  ZcEdInputScope input(&quiet);
  const ZcDbObjectIdArray front = DrawingOfPieces(static_cast<int>(state.range(0)));
  for (int edge : {0, 1}) {
    Kroja_Cut cut;
    cut.SetEdge(front[edge]);
    cut.ApplyToAllSizes();
  }
  const ZcDbObjectIdArray base = PieceMembers(L"Front", L"34");
  const ZcDbObjectId hemCut = CurvesBetween(base, L"^34'", 1, 2, 25.0)[0];
  const ZcDbObjectId sideCut = CurvesBetween(base, L"^34'", 2, 3, 25.0)[0];
  const ZcDbObjectId hem = CurvesBetween(base, L"^34", 1, 2, 1.0)[0];
  ResBuf undo;
  undo.addString(L"_U");
  for (auto _ : state) {
    std::unique_ptr<Kroja_Corner_MultiJoin_Cmd> corner = MakeCornerMultiJoinCmd(CornerKind::kSquare);
    corner->single->join->outline = hem;
    corner->single->join->first = sideCut;
    corner->single->join->second = hemCut;
    UndoBegin();
    UndoMark();
    if (corner->TakeCorner() != 0 || corner->Run() != 0) state.SkipWithError("the corner was not closed");
    UndoEnd();
    state.PauseTiming();
    undo.RunCommand();
    state.ResumeTiming();
  }
  zcDocManagerPtr()->closeDocument();
}
BENCHMARK(BM_CornerInTenSizes)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
