// PlotBench.cpp: placing n pieces automatically on an empty layout, checking a layout of n pieces for
// overlaps, and building the layout piece block of a piece with n vertices once.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/GrowthReporter.h"
#include "construction/Kroja_Form.h"
#include "construction/Kroja_Part.h"
#include "construction/Kroja_Settings.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbLine.h"
#include "host/db/ZcDbPoint.h"
#include "host/ed/ZcEdCommandKit.h"
#include "host/ed/ZcEdDocManager.h"
#include "host/ed/ZcEdEnv.h"
#include "host/ed/ZcEdHostCommands.h"
#include "host/ed/ZcEdVars.h"
#include "plot/CheckIntersections_cmd.h"
#include "plot/Kroja_Form_To_Plot.h"
#include "plot/Layout_draw_form.h"
#include "plot/Layout_drawer.h"
#include "plot/Plot_Settings.h"
#include "tests/module/pieces/GradePointTemplate.h"
#include "toolkit/BlockInsert.h"
#include "toolkit/ModuleFolders.h"
#include "toolkit/UI_Entity.h"
#include "toolkit/ZWDrawer.h"

namespace {

namespace fs = std::filesystem;

fs::path Root() { return fs::temp_directory_path() / ("kroja-bench-plot-" + std::to_string(::getpid())); }

// An install folder with the settings and the template, for the whole run.
void Install() {
  static bool done = false;
  if (done) return;
  done = true;
  const fs::path root = Root();
  fs::create_directories(root / "install" / "Config");
  fs::create_directories(root / "install" / "Templates");
  fs::create_directories(root / "appdata" / "Config");
  std::ofstream(root / "install" / "Config" / "Construction.ini")
      << "GradePoint=Templates\\GradePoint.dxf\nGradePointNumber=NR\nSizeDefaultColor=7\nMaterialAttribute=MATERIAL\n";
  std::ofstream(root / "install" / "Config" / "Plot.ini")
      << "GradePoint=Templates\\GradePoint.dxf\nPartDescriptionDefaultName=Templates\\PartDescription.dxf\n";
  WriteGradePointTemplate((root / "install" / "Templates" / "GradePoint.dxf").wstring().c_str());
  zcedSetEnvFile(L"");
  zcedSetEnv(L"Kroja_Construction_Path", (root / "install").wstring().c_str());
  zcedSetEnv(L"Kroja_Construction_AppdataPath", (root / "appdata").wstring().c_str());
  ForgetModuleFolders();
  Kroja_Settings::ReleaseTable();
  Plot_Settings::ReleaseTable();
  zcedRegisterHostCommands();
}

void NewDrawing() {
  if (zcedCurDwg()) zcDocManagerPtr()->closeDocument();
  zcDocManagerPtr()->newDocument();
}

// A model drawing of one size "40" with the piece "P": a polygon of n vertices inscribed in an ellipse
// of the given half axes, with a grain line along X. Written once per n.
std::wstring Model(int n, double rx, double ry) {
  const fs::path file = Root() / ("model-" + std::to_string(n) + ".dxf");
  if (fs::exists(file)) return file.wstring();
  NewDrawing();
  zcedCurDwg()->getOrCreateLayer(L"40");
  ZcDbObjectIdArray curves;
  auto at = [&](int i) {
    const double a = 2 * M_PI * i / n;
    return ZcGePoint3d(rx * std::cos(a), ry * std::sin(a), 0);
  };
  for (int i = 0; i < n; ++i) curves.append(zced_kit::addToModelSpace(new ZcDbLine(at(i), at(i + 1))));
  Kroja_Part_Drawer record(L"P", Kroja_Part::kSingle);
  Kroja_Form(L"P", L"0").CreateFromCurves(curves);
  ZcDbObjectId leader;
  ZWDrawer::DrawLeader(ZcGePoint3d(rx / 2, 0, 0), ZcGePoint3d(-rx / 2, 0, 0), 1.0, 1.0, leader);
  UI_Entity(leader).setLayer(L"0");
  ZcDbObjectIdArray grain;
  grain.append(leader);
  Kroja_Part_Drawer(L"P").AddToAllSizes(grain);
  zcedCurDwg()->saveAs(file.wstring().c_str());
  return file.wstring();
}

// A new layout drawing with its border and the block of the piece: the block's name.
CString Layout(const std::wstring& model, double width, double length) {
  NewDrawing();
  Layout_drawer border;
  border.width = width;
  border.length = length;
  border.Draw();
  Kroja_Form_To_Plot piece(model.c_str(), L"", L"40", Kroja_Form_To_Plot::kSingle, Kroja_Form_To_Plot::kSewingLines);
  piece.LoadPart(L"P");
  return piece.BlockName();
}

void BM_AutomaticPlacement(benchmark::State& state) {
  Install();
  const std::wstring model = Model(12, 15, 5);
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    const CString block = Layout(model, 200, 100000);
    state.ResumeTiming();
    for (int i = 0; i < n; ++i) {
      Layout_draw_form_ByCalc form(block, 0);
      if (form.Draw() != 0) state.SkipWithError("a piece found no room");
      Layout_drawer::MarkForm(form.Id());
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
}
// Repeated and interleaved like the overlap check: the growth is read from the fastest runs (see the end).
BENCHMARK(BM_AutomaticPlacement)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", FastestRepetition);

// Pieces 30 x 10 in rows 11 apart, each overlapping its right neighbour by 2.
void BM_OverlapCheck(benchmark::State& state) {
  Install();
  const std::wstring model = Model(4, 15 * std::sqrt(2.0), 5 * std::sqrt(2.0));
  const int n = static_cast<int>(state.range(0));
  const CString block = Layout(model, 400, 100000);
  const int perRow = 20;
  for (int i = 0; i < n; ++i) {
    ZcDbObjectId id;
    InsertBlock(block, ZcGePoint3d(20 + 28.0 * (i % perRow), 10 + 11.0 * (i / perRow), 0), ZcGeVector3d::kZAxis,
                1, 0, id);
  }
  for (auto _ : state) {
    CheckIntersections_cmd check;
    check.Execute();
    state.PauseTiming();
    ZcDbBlockTableRecord* space = nullptr;
    zcdbOpenObject(space, zcedCurDwg()->modelSpaceId(), ZcDb::kForRead);
    const ZcDbObjectIdArray ids = space->entityIds();
    space->close();
    for (const ZcDbObjectId& id : ids) {
      ZcDbPoint* mark = nullptr;
      if (zcdbOpenObject(mark, id, ZcDb::kForWrite) != Zcad::eOk) continue;
      mark->erase();
      mark->close();
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_OverlapCheck)
    ->Arg(250)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", FastestRepetition);

void BM_BuildPieceBlock(benchmark::State& state) {
  Install();
  const int n = static_cast<int>(state.range(0));
  const std::wstring model = Model(n, 300, 150);
  for (auto _ : state) {
    state.PauseTiming();
    NewDrawing();
    state.ResumeTiming();
    Kroja_Form_To_Plot piece(model.c_str(), L"", L"40", Kroja_Form_To_Plot::kLeft, Kroja_Form_To_Plot::kBothLines);
    if (piece.LoadPart(L"P") != 0) state.SkipWithError("the block was not built");
  }
}
BENCHMARK(BM_BuildPieceBlock)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWithGrowthReport(argc, argv); }
