// MarkersBench.cpp: the drawing browser listing a folder of 1,000 symbol drawings with their previews, and
// one notch slid onto a piece of ten sizes and copied into each at its relative place on the curve.
#include <benchmark/benchmark.h>

#include "bench/BenchInstall.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "construction/Kroja_Form.h"
#include "construction/Kroja_Miarka.h"
#include "construction/Kroja_Observer_Symbol.h"
#include "construction/Kroja_Part.h"
#include "construction/Kroja_Settings.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbLine.h"
#include "host/ed/ZcEdCommandKit.h"
#include "host/ed/ZcEdDocManager.h"
#include "host/ed/ZcEdEnv.h"
#include "tests/module/pieces/GradePointTemplate.h"
#include "tests/module/pieces/MarkerTemplates.h"
#include "toolkit/BlockInsert.h"
#include "toolkit/ModuleFolders.h"
#include "ui/UI_DwgListCtrl.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDrawings = 1000;
constexpr int kSizes = 10;

fs::path Root() { return BenchInstall("markers"); }

void Install() {
  static bool done = false;
  if (done) return;
  done = true;
  WriteSlitNotchTemplate((Root() / "install" / "Templates" / "NotchSlit.dxf").wstring().c_str());
}

// 1,000 copies of a notch drawing with its preview.
fs::path FolderOfDrawings() {
  const fs::path folder = Root() / "symbols";
  if (fs::exists(folder)) return folder;
  fs::create_directories(folder);
  const fs::path first = folder / "Notch0.dxf";
  WriteTNotchTemplate(first.wstring().c_str());
  for (int i = 1; i < kDrawings; ++i) fs::copy_file(first, folder / ("Notch" + std::to_string(i) + ".dxf"));
  return folder;
}

void BM_ListFolderOfDrawingsWithPreviews(benchmark::State& state) {
  const CString folder = FolderOfDrawings().wstring().c_str();
  CWnd parent;
  parent.CreateEx(0, nullptr, L"browser", WS_POPUP, CRect(0, 0, 600, 400), nullptr, 0);
  for (auto _ : state) {
    UI_DwgListCtrl browser;
    browser.Create(WS_CHILD | LVS_ICON, CRect(0, 0, 500, 300), &parent, 8025);
    browser.ShowFolder(folder, UI_DwgListCtrl::kDrawingExtension);
    benchmark::DoNotOptimize(browser.GetItemCount());
  }
  state.SetItemsProcessed(state.iterations() * kDrawings);
}
BENCHMARK(BM_ListFolderOfDrawingsWithPreviews)->Unit(benchmark::kMillisecond);

// A square piece 100 across in a drawing of ten sizes, each with its group.
void PieceOfTenSizes() {
  zcDocManagerPtr()->newDocument();
  for (int i = 0; i < kSizes; ++i) {
    const std::wstring size = (i == 0 ? L"^" : L"") + std::to_wstring(34 + 2 * i);
    zcedCurDwg()->getOrCreateLayer(size.c_str());
    zcedCurDwg()->getOrCreateLayer((size + L"'").c_str());
  }
  ZcDbObjectIdArray outline;
  const ZcGePoint3d corners[] = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
  for (int i = 0; i < 4; ++i) outline.append(zced_kit::addToModelSpace(new ZcDbLine(corners[i], corners[(i + 1) % 4])));
  Kroja_Part_Drawer record(L"Front", 0);
  Kroja_Form(L"Front", L"0").CreateFromCurves(outline);
}

// The tape from corner 1 along the hem to 40 and the pick there: the notch located and copied into the
// ten sizes.
void BM_PlaceNotchInTenSizes(benchmark::State& state) {
  Install();
  PieceOfTenSizes();
  const CString source = (Root() / "install" / "Templates" / "NotchSlit.dxf").wstring().c_str();
  for (auto _ : state) {
    Kroja_Observer_Symbol symbol(Kroja_SpecialPoint(source, 1.0));
    Kroja_Picket tape;
    tape.Attach(&symbol);
    tape.Announce();
    tape.startPoint = tape.endPoint = ZcGePoint3d(0, 0, 0);
    tape.lastCursor = ZcGePoint3d(40, 0.5, 0);
    tape.PointerMoved();
    tape.NotifyFinish();
    benchmark::DoNotOptimize(symbol.relativePosition);
  }
  // Each size's group got one notch per pass: its members are the outline, 4 grade points and the notches.
  ZcDbObjectIdArray members;
  Kroja_Form(L"Front", L"52").Members(members);
  state.counters["notches_in_size_52"] = members.length() - 8;
  zcDocManagerPtr()->closeDocument();
}
BENCHMARK(BM_PlaceNotchInTenSizes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
