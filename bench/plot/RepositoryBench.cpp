// RepositoryBench.cpp: the parts repository dialog opening with 100 pieces in 10 sizes remembered, the
// same pieces added from their model drawing, and one more piece laid out by a double-click on a layout
// that holds 300 pieces already.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "bench/BenchInstall.h"
#include "construction/Kroja_Form.h"
#include "construction/Kroja_Part.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbLayerTableRecord.h"
#include "host/db/ZcDbLine.h"
#include "host/ed/ZcEdCommandKit.h"
#include "host/ed/ZcEdConsole.h"
#include "host/ed/ZcEdDocManager.h"
#include "host/gui/AfxModuleState.h"
#include "host/gui/ZcGuiDialogDriver.h"
#include "host/win/WinResources.h"
#include "plot/Kroja_Form_To_Plot.h"
#include "plot/Layout_drawer.h"
#include "plot/Plot_Settings.h"
#include "plot/Warehouse_dlg.h"
#include "toolkit/BlockInsert.h"
#include "toolkit/UI_Entity.h"
#include "toolkit/ZWDrawer.h"

namespace {

namespace fs = std::filesystem;

// The model, the remembered entries and the checks on the list all use these two counts, while the
// benchmark names spell out 100 and 10 and have to be changed by hand.
constexpr int kPieces = 100;
constexpr int kSizes = 10;

// Copies the file character by character, white space included. A file that cannot be opened gives
// an empty string and no error.
std::string ReadSource(const fs::path& relative) {
  std::ifstream in(fs::path(KROJA_SOURCE_DIR) / relative);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The module's English texts and the dialog's template, in force for the whole run.
void Resources() {
  // The resource items below hold bare pointers into these strings, so the strings are static and
  // must not be changed after the items are built.
  static std::string texts = ReadSource("resources/strings/en.txt");
  static std::string dialog = ReadSource("resources/dialogs/12000.txt");
  // Both language entries point to the same English texts, so the texts are English whichever of
  // the two is looked up.
  static ZcwinResource items[] = {
      {"strings", "en", reinterpret_cast<const unsigned char*>(texts.data()), texts.size()},
      {"strings", "pl", reinterpret_cast<const unsigned char*>(texts.data()), texts.size()},
      {"dialogs", "12000", reinterpret_cast<const unsigned char*>(dialog.data()), dialog.size()}};
  // The 3 is the number of items and must follow any change to the array above.
  static ZcwinResourceTable table{kZcwinResourceTableVersion, 3, items};
  // Only the address of tag matters: it serves as the module handle, and the same handle must go
  // to the registration and to AfxSetResourceHandle.
  static int tag = 0;
  static bool done = false;
  if (done) return;
  done = true;
  zcwinRegisterResources(reinterpret_cast<HINSTANCE>(&tag), &table);
  AfxSetResourceHandle(reinterpret_cast<HINSTANCE>(&tag));
}

// Callers use this both to set up and to get the root folder, so it runs many times; the part
// under done, which writes Plot.ini and registers the resources, runs once.
fs::path Install() {
  const fs::path root = BenchInstall("repository", "MaterialAttribute=MATERIAL\nVarPercentageFormat=%0.1f%%\n", 1.0);
  static bool done = false;
  if (!done) {
    done = true;
    // The unnamed stream is destroyed at the end of this statement, so the file is written out and
    // closed before the settings table is released.
    std::ofstream(root / "install" / "Config" / "Plot.ini")
        << "DefaultPartQuantity=3\nDefaultPartRotation=0\nGradePoint=Templates\\GradePoint.dxf\n"
           "Layout_ExtensionFilter=*.krl\nLayout_FileExtension=krl\nMaterialAttribute=MATERIAL\n"
           "ModelExtensionFilter=*.dxf\nPartDescriptionDefaultName=Templates\\PartDescription.dxf\n"
           "VarLayoutEfficiency=<EFFICIENCY>\n"
           "WarehouseExtensionFilter=*.krm\nWarehouseFileExtension=krm\n";
    Plot_Settings::ReleaseTable();
    Resources();
  }
  return root;
}

void NewDrawing() {
  if (zcedCurDwg()) zcDocManagerPtr()->closeDocument();
  zcDocManagerPtr()->newDocument();
}

// A model of 100 pieces 30 x 10 with grain lines along X, in the sizes S0 (the base) to S9. Written once.
std::wstring Model() {
  // When the file exists, the function returns without touching the current drawing; when it
  // writes the file, the model's drawing stays current. Callers therefore call NewDrawing after
  // Model, so that both cases start from an empty drawing.
  const fs::path file = Install() / "model.dxf";
  if (fs::exists(file)) return file.wstring();
  NewDrawing();
  for (int s = 0; s < kSizes; ++s) {
    // Gives ^S0 for the first size and S1 to S9 for the others, each with a second layer whose
    // name ends in an apostrophe.
    const std::wstring name = (s == 0 ? L"^S" : L"S") + std::to_wstring(s);
    zcedCurDwg()->getOrCreateLayer(name.c_str());
    zcedCurDwg()->getOrCreateLayer((name + L"'").c_str());
  }
  for (int p = 0; p < kPieces; ++p) {
    // Pieces begin 40 apart and are 30 wide, so 10 stays free between them: P2 runs from 80 to
    // 110.
    const double x = 40.0 * p;
    ZcDbObjectIdArray curves;
    const ZcGePoint3d c[] = {{x, 0, 0}, {x + 30, 0, 0}, {x + 30, 10, 0}, {x, 10, 0}};
    for (int i = 0; i < 4; ++i) curves.append(zced_kit::addToModelSpace(new ZcDbLine(c[i], c[(i + 1) % 4])));
    const CString name = (L"P" + std::to_wstring(p)).c_str();
    Kroja_Part_Drawer record(name, Kroja_Part::kSingle);
    Kroja_Form(name, L"0").CreateFromCurves(curves);
    ZcDbObjectId leader;
    // The grain line runs at half the height, from 28 to 2 within the piece, so it ends 2 short of
    // either side.
    ZWDrawer::DrawLeader(ZcGePoint3d(x + 28, 5, 0), ZcGePoint3d(x + 2, 5, 0), 1.0, 1.0, leader);
    ZcDbObjectIdArray grain;
    grain.append(leader);
    Kroja_Part_Drawer(name).AddToAllSizes(grain);
  }
  zcedCurDwg()->saveAs(file.wstring().c_str());
  return file.wstring();
}

// The remembered state of a repository of every piece in every size of the model.
void RememberAllPieces(const std::wstring& model) {
  // Entries and sizes are appended below, so whatever an earlier benchmark remembered has to be
  // dropped first.
  Warehouse_memory::Forget();
  Warehouse_memory& memory = Warehouse_memory::Get();
  memory.width = 200;
  memory.length = 100000;
  memory.linesIndex = Kroja_Form_To_Plot::kSewingLines;
  memory.modelText = model.c_str();
  memory.layoutFilePath = (Install() / "bench.krm").wstring().c_str();
  // Makes 100 x 10 = 1,000 entries, the ten sizes of a piece next to each other.
  for (int p = 0; p < kPieces; ++p) {
    for (int s = 0; s < kSizes; ++s) {
      Layout_entry entry;
      entry.modelPath = model.c_str();
      entry.piece = Kroja_Part((L"P" + std::to_wstring(p)).c_str(), Kroja_Part::kSingle, 1);
      entry.sizeName = (L"S" + std::to_wstring(s)).c_str();
      entry.quantity = 1000;
      memory.entries.push_back(entry);
      // The sizes are added during the first piece only, which gives 10 of them instead of one for
      // every entry.
      if (p == 0) memory.sizes.push_back({entry.sizeName, 3, 0});
    }
  }
}

void BM_RepositoryOpensWith100PiecesIn10Sizes(benchmark::State& state) {
  ZcEdStringOutput quiet;
  // Declared after the output it points to, so it is destroyed before it.
  ZcEdOutputScope scope(&quiet);
  const std::wstring model = Model();
  NewDrawing();
  RememberAllPieces(model);
  for (auto _ : state) {
    Warehouse_dlg dialog;
    dialog.Create(Warehouse_dlg::IDD);
    // The list has a row for each piece, not for each entry: 100 rows for 1,000 entries. The check
    // keeps a dialog that opened without its pieces from passing as a fast result.
    if (dialog.List().GetItemCount() != kPieces) state.SkipWithError("the list is not full");
    dialog.DestroyWindow();
  }
}
BENCHMARK(BM_RepositoryOpensWith100PiecesIn10Sizes)->Unit(benchmark::kMillisecond);

void BM_RepositoryAdds100PiecesIn10SizesFromTheModel(benchmark::State& state) {
  ZcEdStringOutput quiet;
  ZcEdOutputScope scope(&quiet);
  const std::wstring model = Model();
  NewDrawing();
  for (auto _ : state) {
    state.PauseTiming();
    RememberAllPieces(model);
    // Only the entries are emptied; the sizes, the fabric and the model text stay remembered. This
    // is repeated in every pass because AddPieces fills the list again.
    Warehouse_memory::Get().entries.clear();
    Warehouse_dlg dialog;
    dialog.Create(Warehouse_dlg::IDD);
    dialog.ChooseModel(model.c_str());
    // Opening the dialog and choosing the model are left out of the time; AddPieces and the count
    // of rows are in it.
    state.ResumeTiming();
    dialog.AddPieces();
    if (dialog.List().GetItemCount() != kPieces) state.SkipWithError("the pieces were not added");
    state.PauseTiming();
    dialog.DestroyWindow();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RepositoryAdds100PiecesIn10SizesFromTheModel)->Unit(benchmark::kMillisecond);

// 300 pieces in columns of 18 on a fabric 200 wide, the last column part full; then each iteration lays
// one more out by a double-click and takes it away again.
void BM_DoubleClickPlacesOneOf300(benchmark::State& state) {
  ZcEdStringOutput quiet;
  ZcEdOutputScope scope(&quiet);
  const std::wstring model = Model();
  NewDrawing();
  RememberAllPieces(model);
  // One dialog serves all passes here, so opening it is not part of the time, and it is destroyed
  // only after the loop.
  Warehouse_dlg dialog;
  dialog.Create(Warehouse_dlg::IDD);
  Layout_drawer border;
  border.width = 200;
  border.length = 100000;
  border.Draw();
  Kroja_Form_To_Plot piece(model.c_str(), L"P0", L"S0", Kroja_Form_To_Plot::kSingle, Kroja_Form_To_Plot::kSewingLines);
  piece.LoadPart(L"P0");
  // Whole-number division gives the column and the remainder the place in it. Piece 17 sits at y =
  // 5 + 11.1 x 17 = 193.7, still within the width of 200. Piece 299 falls in column 16 at place
  // 11, so 16 columns are full and the last holds 12 pieces.
  for (int i = 0; i < 300; ++i) {
    ZcDbObjectId id;
    InsertBlock(piece.BlockName(), ZcGePoint3d(15 + 31.1 * (i / 18), 5 + 11.1 * (i % 18), 0), ZcGeVector3d::kZAxis,
                1, 0, id);
    Layout_drawer::MarkForm(id);
  }
  std::wstring error;
  for (auto _ : state) {
    // The count is taken afresh in each pass, so the check below asks for exactly one more piece
    // than this pass began with.
    const int before = Layout_drawer::LayoutPieces().length();
    if (!ZcGuiPerformDialogAction(dialog, L"dblclick 12000 0 2", error)) state.SkipWithError("no double-click");
    state.PauseTiming();
    const ZcDbObjectIdArray pieces = Layout_drawer::LayoutPieces();
    // The erased piece is the last in the list, which relies on LayoutPieces putting the newest at
    // the end. Erasing it brings the next pass back to 300 pieces; if none was laid out, nothing
    // is erased, so the original pieces stay.
    if (pieces.length() != before + 1) state.SkipWithError("no piece was laid out");
    else UI_Entity(pieces[pieces.length() - 1]).erase();
    state.ResumeTiming();
  }
  dialog.DestroyWindow();
}
BENCHMARK(BM_DoubleClickPlacesOneOf300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
