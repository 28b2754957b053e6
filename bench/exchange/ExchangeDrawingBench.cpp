// ExchangeDrawingBench.cpp: the export and import as the commands do them, against a drawing of 50 pieces
// in 10 sizes — each piece four lines and a half-circle arc, two of its corners graded by the grading engine.
#include <benchmark/benchmark.h>

#include "bench/BenchInstall.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "construction/Kroja_Form.h"
#include "construction/Kroja_Part.h"
#include "construction/Kroja_Settings.h"
#include "exchange/GarmentDxfReader.h"
#include "exchange/GarmentDxfWriter.h"
#include "grading/GradeMoves.h"
#include "grading/GradePointBlock.h"
#include "grading/Kroja_SizePoints.h"
#include "grading/Kroja_Sizes_Sorters.h"
#include "host/db/ZcDbArc.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbLine.h"
#include "host/ed/ZcEdCommandKit.h"
#include "host/ed/ZcEdDocManager.h"
#include "host/ed/ZcEdEnv.h"
#include "host/ed/ZcEdHostCommands.h"
#include "kroja_plot/StyleOfDrawing.h"
#include "kroja_plot/StyleToDrawing.h"
#include "tests/module/pieces/GradePointTemplate.h"
#include "toolkit/ModuleFolders.h"

namespace {

namespace fs = std::filesystem;

// Times the way from a drawing to garment files and back. Both benchmarks first write the
// settings, open a drawing with the size layers and fill it through GradedPieces(). The export
// then repeats StyleOfDrawing and WriteGarmentFiles on that one drawing; the import does this
// once, closes the drawing, and repeats ReadGarmentFiles and StyleToDrawing, each time with a new
// drawing. Pieces go into the current document, so NewDrawing() has to come before GradedPieces().
const wchar_t* const kSizes[] = {L"34", L"36", L"^38", L"40", L"42", L"44", L"46", L"48", L"50", L"52"};

void Install() {
  const std::filesystem::path root = BenchInstall(
      "exchange", "SortersPath=Config\\SizeOrders.txt\nSortersSeparator=;\nMaterialAttribute=MATERIAL\n", 1.0);
  // SortersPath above names this file, and its separator matches SortersSeparator. The temporary
  // stream closes at the end of the statement, so the file is complete when the function returns.
  std::ofstream(root / "install" / "Config" / "SizeOrders.txt") << "34;36;38;40;42;44;46;48;50;52\n";
}

void NewDrawing(bool withSizes) {
  zcDocManagerPtr()->newDocument();
  if (withSizes)
    for (const wchar_t* layer : kSizes) zcedCurDwg()->getOrCreateLayer(layer);
}

void GradedPieces() {
  for (int p = 0; p < 50; ++p) {
    // Ten pieces to a row; a piece is 200 wide and 350 high with its arc, so these steps leave 50
    // between neighbours: piece 23 starts at (750, 800).
    const double x = (p % 10) * 250.0, y = (p / 10) * 400.0;
    ZcDbObjectIdArray ids;
    ids.append(zced_kit::addToModelSpace(new ZcDbLine(ZcGePoint3d(x, y, 0), ZcGePoint3d(x + 200, y, 0))));
    ids.append(zced_kit::addToModelSpace(new ZcDbLine(ZcGePoint3d(x + 200, y, 0), ZcGePoint3d(x + 200, y + 250, 0))));
    // Runs from angle 0 to pi, so it starts where the right side ends and finishes where the left
    // side begins, which closes the outline.
    ids.append(zced_kit::addToModelSpace(new ZcDbArc(ZcGePoint3d(x + 100, y + 250, 0), 100, 0, M_PI)));
    ids.append(zced_kit::addToModelSpace(new ZcDbLine(ZcGePoint3d(x, y + 250, 0), ZcGePoint3d(x, y, 0))));
    const std::wstring name = L"P" + std::to_wstring(p);
    Kroja_Part_Drawer record(name.c_str(), 0);
    Kroja_Form base(name.c_str(), L"0");
    base.CreateFromCurves(ids);
    // The right-hand corners 3 mm a size wider.
    for (int corner = 0; corner < 2; ++corner) {
      Kroja_SizePoints copies;
      ZcDbObjectIdArray members;
      Kroja_Form(name.c_str(), L"38").Members(members);
      for (const ZcDbObjectId& id : members) {
        // Numbers run on from piece to piece, four for each, so piece 0 has its right-hand corners
        // at 2 and 3, and piece 3 at 14 and 15.
        if (GetNumber(id) != 4 * p + 2 + corner) continue;
        copies.AddCopies(id);
        std::vector<GradeMoveRow> rows;
        for (int k = 0; k < 10; ++k) {
          std::wstring size = kSizes[k];
          // The caret belongs to the base size's layer name; the row takes the bare size.
          if (size[0] == L'^') size = size.substr(1);
          // The step counts from index 2, the base: 34 gets -6, 38 gets 0 and 52 gets 21.
          rows.push_back({size.c_str(), true, true, 3.0 * (k - 2), 0.0});
        }
        ApplyMoves(copies, rows);
        break;
      }
    }
  }
}

StyleReading Reading() {
  StyleReading r;
  r.notchBlock = L"Notch";
  r.holeBlock = L"Holes";
  return r;
}

void BM_ExportFromDrawing(benchmark::State& state) {
  Install();
  NewDrawing(true);
  GradedPieces();
  size_t points = 0;
  for (auto _ : state) {
    GarmentStyle style;
    if (StyleOfDrawing({}, Reading(), style) != 0) state.SkipWithError("no pieces");
    const GarmentFiles files = WriteGarmentFiles(style, GarmentWriteOptions());
    points = style.pieces.empty() ? 0 : style.pieces[0].sizes[0].boundary.points.size();
    benchmark::DoNotOptimize(files.dxf.size());
  }
  state.counters["points_per_outline"] = static_cast<double>(points);
  zcDocManagerPtr()->closeDocument();
}
// With a fixed count the function is entered without trial runs to find one, so the drawing is not
// built again for each of them.
BENCHMARK(BM_ExportFromDrawing)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImportIntoDrawing(benchmark::State& state) {
  Install();
  NewDrawing(true);
  GradedPieces();
  GarmentStyle exported;
  StyleOfDrawing({}, Reading(), exported);
  const GarmentFiles files = WriteGarmentFiles(exported, GarmentWriteOptions());
  zcDocManagerPtr()->closeDocument();
  StyleBuilding building;
  building.notchBlock = L"Notch";
  building.holeBlock = L"Holes";
  for (auto _ : state) {
    state.PauseTiming();
    // Every import gets a drawing of its own, without the size layers; opening and closing it is
    // not timed.
    NewDrawing(false);
    state.ResumeTiming();
    GarmentStyle style;
    GarmentReadReport report;
    if (!ReadGarmentFiles(files.dxf, &files.rul, style, report)) state.SkipWithError("refused");
    if (StyleToDrawing(style, building) != 0) state.SkipWithError("not built");
    state.PauseTiming();
    zcDocManagerPtr()->closeDocument();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ImportIntoDrawing)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
