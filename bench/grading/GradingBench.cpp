// GradingBench.cpp: moving one grade-point copy of a 256-sided piece in a drawing that holds that piece
// alone or 999 more (16-sided), in 10 sizes; grading every grade point of a 64-sided piece in 10 sizes; and the
// grades dialog on 40 sizes and a piece of 500 grade points (filled, and one cell edited).
#include <benchmark/benchmark.h>

#include "bench/BenchInstall.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "construction/Kroja_Form.h"
#include "construction/Kroja_Part.h"
#include "construction/Kroja_Settings.h"
#include "grading/GradePointBlock.h"
#include "grading/Kroja_SizePoints.h"
#include "grading/Kroja_SizePoints_dlg.h"
#include "host/gui/ZcGuiDialogTemplate.h"
#include "grading/Kroja_Point_Gradable.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbDictionary.h"
#include "host/db/ZcDbGroup.h"
#include "host/db/ZcDbLine.h"
#include "host/ed/ZcEdCommandKit.h"
#include "host/ed/ZcEdDocManager.h"
#include "host/ed/ZcEdEnv.h"
#include "host/ed/ZcEdHostCommands.h"
#include "tests/module/pieces/GradePointTemplate.h"
#include "toolkit/ModuleFolders.h"

namespace {

namespace fs = std::filesystem;

void Install() { BenchInstall("grading", {}, /*markSize=*/1.0); }

// A new drawing with ten sizes, 38 the base.
void NewDrawing() {
  zcDocManagerPtr()->newDocument();
  for (const wchar_t* layer : {L"34", L"36", L"^38", L"40", L"42", L"44", L"46", L"48", L"50", L"52"})
    zcedCurDwg()->getOrCreateLayer(layer);
}

// An n-sided piece of radius 100 around (cx, cy), in every size.
void Piece(const std::wstring& name, int n, double cx, double cy) {
  ZcDbObjectIdArray ids;
  auto at = [&](int i) {
    const double a = 2 * M_PI * i / n;
    return ZcGePoint3d(cx + 100 * std::cos(a), cy + 100 * std::sin(a), 0);
  };
  for (int i = 0; i < n; ++i) ids.append(zced_kit::addToModelSpace(new ZcDbLine(at(i), at(i + 1))));
  Kroja_Part_Drawer record(name.c_str(), 0);
  Kroja_Form(name.c_str(), L"0").CreateFromCurves(ids);
}

// The grade-point copies of the group, in group order.
ZcDbObjectIdArray Copies(const std::wstring& group) {
  ZcDbObjectIdArray ids, copies;
  ZcDbDictionary* groups = nullptr;
  zcedCurDwg()->getGroupDictionary(groups, ZcDb::kForRead);
  ZcDbObject* obj = nullptr;
  if (groups->getAt(group.c_str(), obj, ZcDb::kForRead) == Zcad::eOk) {
    ZcDbGroup::cast(obj)->allEntityIds(ids);
    obj->close();
  }
  groups->close();
  const ZcDbObjectId block = zcedCurDwg()->blockId(L"GradePoint");
  for (const ZcDbObjectId& id : ids) {
    ZcDbBlockReference* ref = nullptr;
    if (zcdbOpenObject(ref, id, ZcDb::kForRead) != Zcad::eOk) continue;
    if (ref->blockTableRecord() == block) copies.append(id);
    ref->close();
  }
  return copies;
}

ZcGePoint3d PositionOf(const ZcDbObjectId& id) {
  ZcDbBlockReference* ref = nullptr;
  zcdbOpenObject(ref, id, ZcDb::kForRead);
  const ZcGePoint3d p = ref->position();
  ref->close();
  return p;
}

// Moves the copy out by half a unit and back on alternate calls.
int MoveToAndFro(const ZcDbObjectId& copy, int& call) {
  const ZcGePoint3d p = PositionOf(copy);
  const double dx = (call++ % 2 == 0) ? 0.5 : -0.5;
  return Kroja_SizePoint(copy).MoveTo(p.x + dx, p.y, p.z);
}

void BM_MoveOneCopy(benchmark::State& state) {
  Install();
  const int others = static_cast<int>(state.range(0));
  // The drawing is made once per size of drawing; the runs that measure reuse it.
  static int madeFor = -1;
  if (madeFor != others) {
    NewDrawing();
    Piece(L"Big", 256, 0, 0);
    for (int i = 0; i < others; ++i) Piece(L"P" + std::to_wstring(i), 16, 300.0 * (1 + i % 40), 300.0 * (i / 40));
    madeFor = others;
  }
  const ZcDbObjectId copy = Copies(L"Big|40")[10];
  int call = 0;
  for (auto _ : state) benchmark::DoNotOptimize(MoveToAndFro(copy, call));
  state.counters["pieces"] = 1 + others;
}
BENCHMARK(BM_MoveOneCopy)->Arg(0)->Arg(999)->Unit(benchmark::kMicrosecond);

void BM_GradeAllPoints(benchmark::State& state) {
  Install();
  NewDrawing();
  Piece(L"Front", 64, 0, 0);
  std::vector<ZcDbObjectIdArray> sizes;
  for (const wchar_t* size : {L"34", L"36", L"38", L"40", L"42", L"44", L"46", L"48", L"50", L"52"})
    sizes.push_back(Copies(std::wstring(L"Front|") + size));
  int call = 0;
  for (auto _ : state) {
    for (const ZcDbObjectIdArray& copies : sizes) {
      for (const ZcDbObjectId& copy : copies) {
        int once = call;
        benchmark::DoNotOptimize(MoveToAndFro(copy, once));
      }
    }
    ++call;
  }
  state.SetItemsProcessed(state.iterations() * 640);
}
BENCHMARK(BM_GradeAllPoints)->Unit(benchmark::kMillisecond);

// The grades dialog's own template, read from the source tree.
std::optional<ZcGuiDialogTemplate> GradesTemplate() {
  std::ifstream in(fs::path(KROJA_SOURCE_DIR) / "resources" / "dialogs" / "8003.txt");
  const std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::wstring error;
  return ZcGuiParseDialogTemplate(std::wstring(utf8.begin(), utf8.end()), error);
}

// A drawing of 40 sizes and a piece of 500 grade points, made once.
void FortySizesFiveHundredPoints() {
  static bool made = false;
  if (made) return;
  made = true;
  zcDocManagerPtr()->newDocument();
  for (int size = 0; size < 40; ++size) {
    const std::wstring name = (size == 20 ? L"^" : L"") + std::to_wstring(100 + 2 * size);
    zcedCurDwg()->getOrCreateLayer(name.c_str());
  }
  Piece(L"Coat", 500, 0, 0);
}

void BM_FillGradesDialog(benchmark::State& state) {
  Install();
  FortySizesFiveHundredPoints();
  const auto dialogTemplate = GradesTemplate();
  for (auto _ : state) {
    Kroja_SizePoints_dlg dialog;
    dialog.CreateIndirect(*dialogTemplate);
    dialog.List().Show(Kroja_SizePoints_Set(L"250"));
    benchmark::DoNotOptimize(dialog.List().GetItemCount());
    dialog.DestroyWindow();
  }
}
BENCHMARK(BM_FillGradesDialog)->Unit(benchmark::kMillisecond);

// One typed displacement: the copy moved, its size stretched, the row's numbers refreshed.
void BM_EditOneGradesCell(benchmark::State& state) {
  Install();
  FortySizesFiveHundredPoints();
  const auto dialogTemplate = GradesTemplate();
  Kroja_SizePoints_dlg dialog;
  dialog.CreateIndirect(*dialogTemplate);
  Kroja_SizePoints_list& list = dialog.List();
  list.Show(Kroja_SizePoints_Set(L"250"));
  const int row = list.BaseRow() + 1;
  CWnd* editor = list.CellEditor(Kroja_SizePoints_list::kDx, row);
  int call = 0;
  for (auto _ : state) {
    editor->SetWindowText(call++ % 2 == 0 ? L"0.5" : L"0");
    list.ApplyEdit(editor->GetDlgCtrlID());
  }
  dialog.DestroyWindow();
}
BENCHMARK(BM_EditOneGradesCell)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
