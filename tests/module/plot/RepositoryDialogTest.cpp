// RepositoryDialogTest.cpp: the parts repository dialog driven as the user drives it — pieces of a model
// collected by material and size, counts going down as pieces are laid out (pairs side by side), the drag
// when the search finds no room and the drag that never ends, the figures beside the list, the repository
// file and the dialog reopened, and the inputs it refuses.
#include <fstream>

#include "descriptions/VarFormats.h"
#include "host/db/ZcDbAttribute.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/gui/ZcGuiDialogDriver.h"
#include "nest/FeasibilityCheck.h"
#include "plot/BlockOutline.h"
#include "plot/BlockReferenceCounts.h"
#include "plot/Layout_calc.h"
#include "plot/Layout_saver.h"
#include "plot/Warehouse_dlg.h"
#include "tests/module/plot/PlotFixture.h"
#include "tests/module/ui/DialogResources.h"
#include "toolkit/Extents.h"
#include "toolkit/NumberText.h"
#include "toolkit/OpenedObject.h"
#include "toolkit/TextLines.h"

namespace {

// The texts of the dialog, as the module ships them in English.
std::string RepositoryTexts() {
  const char* source = std::getenv("KROJA_SOURCE_DIR");
  std::ifstream in(std::filesystem::path(source ? source : ".") / "resources" / "strings" / "en.txt");
  std::string texts, line;
  while (std::getline(in, line))
    if (line.rfind("431", 0) == 0 || line.rfind("432", 0) == 0 || line.rfind("447", 0) == 0 ||
        line.rfind("4492", 0) == 0)
      texts += line + "\n";
  return texts;
}

class RepositoryDialogTest : public PlotFixture {
 protected:
  void SetUp() override {
    PlotFixture::SetUp();
    writeFile(root_ / "install" / "Config" / "Plot.ini",
              "DefaultPartQuantity=2\n"
              "DefaultPartRotation=0\n"
              "GradePoint=Templates\\GradePoint.dxf\n"
              "Layout_ExtensionFilter=*.krl\n"
              "Layout_FileExtension=krl\n"
              "MaterialAttribute=MATERIAL\n"
              "ModelExtensionFilter=*.dxf\n"
              "NestGap=0.5\n"
              "NestTimeLimit=0.5\n"
              "PartDescriptionDefaultName=Templates\\PartDescription.dxf\n"
              "VarLayoutEfficiency=<EFFICIENCY>\n"
              "WarehouseExtensionFilter=*.krm\n"
              "WarehouseFileExtension=krm\n");
    std::ofstream(root_ / "install" / "Config" / "Construction.ini", std::ios::app) << "VarPercentageFormat=%0.1f%%\n";
    Plot_Settings::ReleaseTable();
    Forget();
    Warehouse_memory::Forget();
    // Grain lines along X: A 30 x 10 and the pair Sleeve 20 x 10 are of wool, Lining 10 x 10 of silk.
    WriteModel(path("jacket.dxf"), {piece(L"A", 0, 30, Kroja_Part::kSingle), piece(L"Sleeve", 100, 20, Kroja_Part::kLeftRightPair),
                                    piece(L"Lining", 200, 10, Kroja_Part::kSingle)});
    resources_ = std::make_unique<DialogResources>(std::string(kTexts) + kPlotTexts + RepositoryTexts(),
                                                   std::initializer_list<const char*>{"12000"});
  }
  void TearDown() override {
    dialog_.reset();
    resources_.reset();
    Warehouse_memory::Forget();
    PlotFixture::TearDown();
  }
  static ModelPiece piece(const wchar_t* name, double x, double w, int mode) {
    ModelPiece p{name, Rectangle(x, 0, w, 10)};
    p.grain = true;
    p.grainFrom = ZcGePoint3d(x + 2, 5, 0);
    p.grainTo = ZcGePoint3d(x + w - 2, 5, 0);
    p.mode = mode;
    return p;
  }
  // Each piece's label in its base size names its material.
  void DecorateModel() override {
    const struct {
      const wchar_t* piece;
      const wchar_t* material;
    } labels[] = {{L"A", L"Wool"}, {L"Sleeve", L"Wool"}, {L"Lining", L"Silk"}};
    for (const auto& label : labels) {
      const ZcDbObjectId id = reference(300, 300, L"PartDescription");
      addAttribute(id, L"MATERIAL", label.material);
      ZcDbObjectIdArray ids;
      ids.append(id);
      ASSERT_EQ(Kroja_Form(label.piece, L"38").AddEntities(ids), 0);
    }
  }

  Warehouse_dlg& open() {
    dialog_ = std::make_unique<Warehouse_dlg>();
    EXPECT_TRUE(dialog_->Create(Warehouse_dlg::IDD));
    return *dialog_;
  }
  void close() {
    act(L"click 8");
    dialog_.reset();
  }
  void act(const std::wstring& line) {
    std::wstring error;
    ASSERT_TRUE(ZcGuiPerformDialogAction(*dialog_, line, error)) << zcwinToUtf8(line) << ": " << zcwinToUtf8(error);
  }
  // The model chosen, the fabric `width` x 500 and the wool pieces added, their sewing lines to be laid
  // out; the repository file named when asked.
  void collect(int width = 100) {
    answer({path("jacket.dxf")});
    act(L"click 1006");
    act(L"select 1009 Sewing lines only");
    act(L"prop 1001 Width " + std::to_wstring(width));
    act(L"prop 1001 Length 500");
    answer({path("jacket.krm")});
    act(L"click 1008");
  }
  // The shown texts of a row, from the model's name to the last size column.
  std::vector<std::wstring> row(int r) {
    std::vector<std::wstring> texts;
    Warehouse_list& list = dialog_->List();
    for (int c = 0; c < list.SizeColumnEnd(); ++c) texts.push_back(list.GetItemText(r, c).str());
    return texts;
  }
  int rowOf(const wchar_t* pieceName) {
    for (int r = 0; r < dialog_->List().GetItemCount(); ++r)
      if (dialog_->List().PieceName(r) == pieceName) return r;
    return -1;
  }
  // What the sizes grid's editors hold, column by column.
  std::vector<std::wstring> sizeCells() {
    std::vector<std::wstring> cells;
    for (int c = 1; c < SizesList::kColumns; ++c)
      for (int r : {SizesList::kQuantityRow, SizesList::kRotationRow})
        cells.push_back(dialog_->Sizes().EditorText(r, c).str());
    return cells;
  }
  std::vector<std::wstring> fileLines(const char* name) {
    CStringArray lines;
    if (!ReadLines(path(name).c_str(), lines)) return {};
    std::vector<std::wstring> out;
    for (int i = 0; i < lines.GetSize(); ++i) out.push_back(lines[i].str());
    return out;
  }
  static int placed(const wchar_t* blockName) { return BlockReferenceCounts().Of(blockName); }
  // The outline of a layout piece as it lies in the drawing.
  static kroja::nest::Ring outlineOf(const ZcDbObjectId& piece) {
    OpenedObject<ZcDbBlockReference> reference(piece, ZcDb::kForRead);
    kroja::nest::Ring ring, placed;
    EXPECT_TRUE(reference && BlockOutline(reference->blockTableRecord(), 0.1, ring));
    for (const kroja::nest::Point& p : ring) {
      const ZcGePoint3d at = ZcGePoint3d(p.x, p.y, 0).transformedBy(reference->blockTransform());
      placed.push_back({at.x, at.y});
    }
    return placed;
  }
  static int references() { return Layout_drawer::LayoutPieces().length(); }

  std::unique_ptr<DialogResources> resources_;
  std::unique_ptr<Warehouse_dlg> dialog_;
};

TEST_F(RepositoryDialogTest, PiecesOfTheMaterialFillOneRowEachWithAColumnPerSize) {
  open();
  collect();
  EXPECT_EQ(dialog_->Material().GetWindowTextString(), L"Wool");
  ASSERT_EQ(dialog_->Material().GetCount(), 2);  // Wool, then Silk: in the order the labels lie
  ASSERT_EQ(dialog_->List().GetItemCount(), 2);
  EXPECT_EQ(row(rowOf(L"A")), (std::vector<std::wstring>{L"jacket", L"A", L"2", L"2"}));
  EXPECT_EQ(row(rowOf(L"Sleeve")), (std::vector<std::wstring>{L"jacket", L"Sleeve", L"2:2", L"2:2"}));
  EXPECT_EQ(dialog_->List().HeaderText(2), L"38");
  EXPECT_EQ(dialog_->List().HeaderText(3), L"40");
  // The border was drawn for the fabric typed in.
  EXPECT_DOUBLE_EQ(Layout_calc_Width().Value(), 100);
  // Adding again with other quantities keeps the first ones in every cell.
  act(L"cell 1007 0 1 5");
  act(L"click 1008");
  EXPECT_EQ(row(rowOf(L"A")), (std::vector<std::wstring>{L"jacket", L"A", L"2", L"2"}));
  EXPECT_EQ(dialog_->List().Value(rowOf(L"A"), 2, Warehouse_list::kQuantityValue), L"2");
}

TEST_F(RepositoryDialogTest, ColumnsShareTheListsWidthAndFollowTheUsersDrag) {
  open();
  collect();
  Warehouse_list& list = dialog_->List();
  const auto widths = [&] {
    std::vector<int> w;
    for (int c = 0; c < list.SizeColumnEnd(); ++c) w.push_back(list.GetColumnWidth(c));
    return w;
  };
  // 595 pixels inside the borders: a fifth for the model, three tenths for the piece, the rest shared.
  EXPECT_EQ(widths(), (std::vector<int>{119, 178, 149, 149}));
  act(L"drag 12000 0 238");
  EXPECT_EQ(widths(), (std::vector<int>{238, 178, 89, 89}));
  // A wider dialog widens the list and keeps the close button in its corner.
  CRect before, after, close;
  list.GetWindowRect(&before);
  dialog_->GetDlgItem(Warehouse_dlg::kClose)->GetWindowRect(&close);
  act(L"resize 1000 660");
  list.GetWindowRect(&after);
  EXPECT_EQ(after.Width(), before.Width() + 100);
  CRect moved;
  dialog_->GetDlgItem(Warehouse_dlg::kClose)->GetWindowRect(&moved);
  EXPECT_EQ(moved.TopLeft(), close.TopLeft() + CPoint(100, 100));
}

TEST_F(RepositoryDialogTest, CountsGoDownPerCellAndPairsLayOutRightThenLeft) {
  open();
  collect();
  const int sleeve = rowOf(L"Sleeve"), single = rowOf(L"A");
  const std::wstring sleeveCell = L"dblclick 12000 " + std::to_wstring(sleeve) + L" 3";
  const wchar_t* shown[] = {L"1:2", L"1:1", L"0:1", L"0:0"};
  for (const wchar_t* expected : shown) {
    act(sleeveCell);
    EXPECT_EQ(dialog_->List().GetItemText(sleeve, 3), expected);
  }
  EXPECT_EQ(placed(L"jacket|Sleeve|40|R|S"), 2);
  EXPECT_EQ(placed(L"jacket|Sleeve|40|L|S"), 2);
  EXPECT_EQ(dialog_->List().GetItemText(sleeve, 2), L"2:2");  // the other size is untouched
  const std::wstring singleCell = L"dblclick 12000 " + std::to_wstring(single) + L" 2";
  for (const wchar_t* expected : {L"1", L"0"}) {
    act(singleCell);
    EXPECT_EQ(dialog_->List().GetItemText(single, 2), expected);
  }
  // Nothing left: more double-clicks, on the single piece and on the pair, place nothing and say so.
  const int laidOut = references();
  const size_t told = transcript().size();
  act(singleCell);
  act(sleeveCell);
  EXPECT_EQ(references(), laidOut);
  EXPECT_EQ(dialog_->List().GetItemText(single, 2), L"0");
  EXPECT_EQ(dialog_->List().GetItemText(sleeve, 3), L"0:0");
  EXPECT_NE(transcript().find(L"Every A of size 38 is laid out already", told), std::wstring::npos);
  EXPECT_NE(transcript().find(L"Every Sleeve of size 40 is laid out already", told), std::wstring::npos);
  // The counts are of the lines chosen: none of these pieces has its cut lines laid out.
  act(L"select 1009 Cut lines only");
  EXPECT_EQ(dialog_->List().GetItemText(single, 2), L"2");
  EXPECT_EQ(dialog_->List().GetItemText(sleeve, 3), L"2:2");
  // A click on a piece's name lays nothing out.
  const int before = references();
  act(L"dblclick 12000 0 1");
  EXPECT_EQ(references(), before);
}

TEST_F(RepositoryDialogTest, FiguresBesideTheListAreTheLayoutCalculations) {
  open();
  collect();
  EXPECT_EQ(dialog_->Properties().FigureText(Layout_property::kPieces), L"0");
  act(L"dblclick 12000 " + std::to_wstring(rowOf(L"A")) + L" 2");
  act(L"dblclick 12000 " + std::to_wstring(rowOf(L"Sleeve")) + L" 2");
  Layout_property& figures = dialog_->Properties();
  EXPECT_EQ(figures.FigureText(Layout_property::kUsedLength), FormatReal(0, Layout_calc_Length().Value()));
  EXPECT_EQ(figures.FigureText(Layout_property::kEfficiency), FormatVarPercent(Layout_calc_Efficiency().Value()));
  EXPECT_EQ(figures.FigureText(Layout_property::kPieces), L"2");
  EXPECT_DOUBLE_EQ(Layout_calc_Length().Value(), 30);
  EXPECT_EQ(figures.FigureText(Layout_property::kEfficiency), L"16.7%");  // (300 + 200) / (30 x 100)
}

TEST_F(RepositoryDialogTest, NestingTheRestKeepsThePiecesInPlaceAndLaysOutEveryOtherClearOfThem) {
  open();
  collect();
  act(L"dblclick 12000 " + std::to_wstring(rowOf(L"A")) + L" 2");
  ASSERT_EQ(references(), 1);
  const ZcDbObjectId fixed = Layout_drawer::LayoutPieces()[0];
  const ZcGePoint3d corner = EntityExtents(fixed).minPoint();
  act(L"click 12013");
  // Three more A and, in both sizes, two sleeves of each side.
  ASSERT_EQ(references(), 12);
  ExpectNear(EntityExtents(fixed).minPoint(), corner, 1e-9);
  EXPECT_EQ(row(rowOf(L"A")), (std::vector<std::wstring>{L"jacket", L"A", L"0", L"0"}));
  EXPECT_EQ(row(rowOf(L"Sleeve")), (std::vector<std::wstring>{L"jacket", L"Sleeve", L"0:0", L"0:0"}));
  EXPECT_EQ(dialog_->Properties().FigureText(Layout_property::kPieces), L"12");
  EXPECT_NE(transcript().find(L"Nesting:"), std::wstring::npos);
  // The independent check: the nested pieces inside the fabric, apart from each other and from the piece
  // that lay there before by the gap.
  kroja::nest::NestRequest request;
  request.stripWidth = 100;
  request.gap = 0.5;
  request.obstacles = {{outlineOf(fixed)}};
  kroja::nest::NestResult result;
  result.stripLength = Layout_calc_Length().Value() + request.gap;  // the gap to the strip's end too
  for (const ZcDbObjectId& piece : Layout_drawer::LayoutPieces()) {
    if (piece == fixed) continue;
    result.placements.push_back({int(request.pieces.size()), 0, false, 0, 0, 0});
    request.pieces.push_back({zcwinToUtf8(std::to_wstring(request.pieces.size())), outlineOf(piece), 1, 0, {0}});
  }
  for (const std::string& fault : kroja::nest::FeasibilityFaults(request, result)) ADD_FAILURE() << fault;
  // Nothing is left: a second click lays out nothing more.
  act(L"click 12013");
  EXPECT_EQ(references(), 12);
  EXPECT_NE(transcript().find(L"nothing to nest"), std::wstring::npos);
}

TEST_F(RepositoryDialogTest, NoRoomFallsBackToADragAndADragThatNeverEndsLeavesNothing) {
  open();
  collect(/*width=*/5);  // every piece is 10 high: none finds room
  const int single = rowOf(L"A");
  const std::wstring cell = L"dblclick 12000 " + std::to_wstring(single) + L" 2";
  answer({L"200,50"});
  act(cell);
  ASSERT_EQ(references(), 1);
  ExpectNear(EntityExtents(Layout_drawer::LayoutPieces()[0]).minPoint(), ZcGePoint3d(185, 45, 0), 1e-9);
  EXPECT_EQ(dialog_->List().GetItemText(single, 2), L"1");
  EXPECT_TRUE(dialog_->IsWindowVisible());  // back after the drag
  // Cancelled: the piece that waited at the origin is taken away and the count stays.
  answer({L"^C"});
  act(cell);
  EXPECT_EQ(references(), 1);
  EXPECT_EQ(dialog_->List().GetItemText(single, 2), L"1");
  EXPECT_NE(transcript().find(L"the drag did not end"), std::wstring::npos);
}

TEST_F(RepositoryDialogTest, ClosingWhileADragWaitsLeavesNoReference) {
  answer({L"click 1006", path("jacket.dxf"), L"select 1009 Sewing lines only", L"prop 1001 Width 5",
          L"prop 1001 Length 500", L"click 1008", path("jacket.krm"), L"dblclick 12000 0 2"});
  Warehouse_dlg dialog;
  dialog.DoModal();  // the input ends while the piece is being dragged: the dialog closes
  EXPECT_EQ(references(), 0);
  int blockReferences = 0;
  for (const wchar_t* name : {L"jacket|A|38|S|S", L"jacket|Sleeve|38|R|S"}) blockReferences += placed(name);
  EXPECT_EQ(blockReferences, 0);
  EXPECT_EQ(Warehouse_memory::Get().entries.size(), 4u);  // and remembered what it held
}

TEST_F(RepositoryDialogTest, RepositoryFileAfterEveryChangeAndTheDialogReopenedAsItWas) {
  open();
  collect();
  act(L"cell 1007 1 2 90");
  EXPECT_EQ(fileLines("jacket.krm"),
            (std::vector<std::wstring>{L"100.0000", L"500.0000", path("jacket.dxf") + L";A;38;2;0.00",
                                       path("jacket.dxf") + L";A;40;2;0.00", path("jacket.dxf") + L";Sleeve;38;2;0.00",
                                       path("jacket.dxf") + L";Sleeve;40;2;0.00"}));
  dialog_->List().SetItemState(rowOf(L"A"), LVIS_SELECTED, LVIS_SELECTED);
  dialog_->List().SetSelectionMark(rowOf(L"A"));
  act(L"click 1013");
  EXPECT_EQ(fileLines("jacket.krm").size(), 4u);  // removed and saved without asking again
  act(L"dblclick 12000 0 2");
  const std::vector<std::wstring> shown = row(0);
  close();

  open();
  EXPECT_EQ(row(0), shown);
  EXPECT_EQ(dialog_->Material().GetWindowTextString(), L"Wool");
  EXPECT_EQ(dialog_->Lines().GetCurSel(), 1);
  EXPECT_EQ(dialog_->Sizes().HeaderText(2), L"40");
  EXPECT_EQ(dialog_->Sizes().GetItemText(SizesList::kRotationRow, 2), L"90");
  EXPECT_EQ(dialog_->Properties().LayoutFilePath(), path("jacket.krm"));
  EXPECT_DOUBLE_EQ(dialog_->Properties().Width(), 100);
  close();

  // A new start reads the list back from the file.
  Warehouse_memory::Forget();
  open();
  answer({path("jacket.krm")});
  act(L"click 12005");
  act(L"select 1009 Sewing lines only");
  EXPECT_EQ(row(0), shown);
  EXPECT_DOUBLE_EQ(dialog_->Properties().Length(), 500);
  // Clearing leaves the 32 columns without sizes, and the file without entries.
  act(L"click 12011");
  EXPECT_EQ(dialog_->List().ColumnCount(), 32);
  EXPECT_EQ(dialog_->List().SizeColumnEnd(), 2);
  EXPECT_EQ(fileLines("jacket.krm").size(), 2u);
}

TEST_F(RepositoryDialogTest, BadInputIsRefusedAndTheListStaysAsItWas) {
  writeFile(root_ / "size.krl", "");
  Layout_KRL size;
  size.width = 70;
  size.length = 80;
  size.path = path("size.krl").c_str();
  ASSERT_TRUE(size.Save());
  writeFile(root_ / "damaged.krm", "100.0000\n500.0000\nno separators in this line\n");
  writeFile(root_ / "future.krm", "KRM 2\n100.0000\n500.0000\n");
  const struct {
    const char* what;
    std::vector<std::wstring> answers;  // what the dialogs and boxes the actions open are told
    std::vector<std::wstring> actions;
    const wchar_t* message;  // a part of what the user is told
  } cases[] = {
      {"no pieces of the material", {L"ok"}, {L"edit 1005 Linen", L"click 1008"}, L"no pieces of the chosen material"},
      {"quantity as text", {}, {L"cell 1007 0 1 two"}, L"two is not a quantity of size 38"},
      {"negative quantity", {}, {L"cell 1007 0 1 -3"}, L"-3 is not a quantity of size 38"},
      {"rotation as text", {}, {L"cell 1007 1 2 right"}, L"right is not a rotation of size 40"},
      {"layout size file as the repository", {path("size.krl")}, {L"click 1001 Layout/Layout file"}, L"is a layout size file"},
      {"layout size file loaded", {path("size.krl")}, {L"click 12005"}, L"is a layout size file"},
      {"repository saved as a layout size", {path("jacket.krm"), L"yes"}, {L"click 12012"}, L"is a repository file"},
      {"damaged repository", {path("damaged.krm")}, {L"click 12005"}, L"damaged.krm is refused: line 3"},
      {"repository of another version", {path("future.krm")}, {L"click 12005"}, L"was not loaded"},
      {"model file missing", {path("gone.dxf"), L"ok"}, {L"click 1006"}, L"[Kroja] (error)\nFile not found"},
  };
  open();
  collect();
  for (const auto& c : cases) {
    const std::vector<std::wstring> file = fileLines("jacket.krm");
    const std::vector<std::wstring> first = row(0);
    const std::vector<std::wstring> cells = sizeCells();
    const size_t told = transcript().size();
    for (const std::wstring& line : c.answers) answer({line});
    for (const std::wstring& line : c.actions) act(line);
    EXPECT_EQ(fileLines("jacket.krm"), file) << c.what;
    EXPECT_EQ(row(0), first) << c.what;
    EXPECT_EQ(dialog_->List().GetItemCount(), 2) << c.what;
    EXPECT_EQ(sizeCells(), cells) << c.what;
    EXPECT_DOUBLE_EQ(dialog_->Properties().Width(), 100) << c.what;
    EXPECT_EQ(dialog_->Properties().LayoutFilePath(), path("jacket.krm")) << c.what;
    EXPECT_NE(transcript().find(c.message, told), std::wstring::npos) << c.what;
  }
  // Every message names the kind of file it read.
  EXPECT_EQ(transcript().find(L"The layout file"), std::wstring::npos) << zcwinToUtf8(transcript());
}

}  // namespace
