// The grading-rules dialog: a table composed row by row (names, the base mark moving with the selection,
// colours), installed into a drawing without sizes (layers and every piece's group per size) and refused
// once the drawing has sizes; rows read back with their colours; tables saved and loaded through size files.
#include <gtest/gtest.h>

#include "grading/Kroja_Sizes_Rules_dlg.h"
#include "grading/Kroja_Sizes_ZW.h"
#include "tests/module/grading/GradingFixture.h"
#include "tests/module/ui/DialogResources.h"
#include "toolkit/Layers.h"

namespace {

// Checks size tables at two levels: directly, where ApplyToDrawing returns the number of sizes or
// a negative refusal, and through the dialog, driven by queued answers. The answers must be queued
// before DoModal, which uses them up while it runs. Results are read from the drawing's layers and
// groups, from the dialog's table and from the transcript.
class GradingRules : public GradingFixture {
 protected:
  void SetUp() override {
    GradingFixture::SetUp();
    // Append mode keeps the settings already in the file. The stream is a temporary, so it is
    // closed and the lines are written by the end of this statement.
    std::ofstream(root_ / "install" / "Config" / "Construction.ini", std::ios::app)
        << "KrojaSizesFileExtension=*.krs\nVEAENVSizesFileExtension=*.rzm\n";
    Forget();
    resources_ = std::make_unique<DialogResources>(std::string(kTexts) + kGradingTexts + kRulesTexts,
                                                   std::initializer_list<const char*>{"8004"});
  }
  void TearDown() override {
    resources_.reset();
    GradingFixture::TearDown();
  }
  // Keeps the order in which LayerNames lists them, so the tests compare both the names and their
  // order.
  std::vector<std::wstring> layers() {
    CStringArray names;
    LayerNames(db(), names);
    std::vector<std::wstring> out;
    for (int i = 0; i < names.GetSize(); ++i) out.push_back(names[i].str());
    return out;
  }
  static constexpr const char* kRulesTexts =
      "40103\tSize\n40104\tColour\n40105\tSizes installed: %d\n40106\tThe drawing has sizes already.\n"
      "40107\tThe table has no base size.\n40109\tLoad...\n40121\tSave...\n40122\tInstall\n"
      "40123\tThe table is empty.\n40124\tgrading rules\n40306\tClose\n"
      "44501\tThe file %s does not exist: no sizes were read.\n"
      "44502\tThe file %s is no size table: its extension names no size-file format.\n";
  std::unique_ptr<DialogResources> resources_;
};

TEST_F(GradingRules, InstallingMakesTheLayersAndEveryPiecesGroups) {
  square(L"Front");
  Kroja_Part_Drawer(L"Back", 0);
  {
    ZcDbObjectIdArray curves;
    // A triangle beside the square, its lines joined end to end, so that installing has a second
    // piece to make groups for.
    curves.append(line(20, 0, 30, 0));
    curves.append(line(30, 0, 30, 10));
    curves.append(line(30, 10, 20, 0));
    piece(L"Back", curves);
  }
  Kroja_Sizes_ZW table;
  table.Add(Kroja_Size(3, L"36", false));
  table.Add(Kroja_Size(1, L"38", true));
  // The colour -1 stands for none chosen; the layer then gets colour 7.
  table.Add(Kroja_Size(-1, L"40", false));
  // Counts sizes, not layers: three sizes make six layers, since each also gets a cut-line layer
  // with an apostrophe. The base mark ^ is put before the name, so "38" becomes ^38 and ^38'.
  EXPECT_EQ(table.ApplyToDrawing(), 3);
  EXPECT_EQ(layers(), (std::vector<std::wstring>{L"0", L"DEFPOINTS", L"36", L"36'", L"^38", L"^38'", L"40", L"40'"}));
  EXPECT_EQ(LayerColorIndex(FindLayer(L"36'")), 3);
  EXPECT_EQ(LayerColorIndex(FindLayer(L"40")), 7);  // the default colour
  EXPECT_TRUE(IsLayerVisible(FindLayer(L"^38")));
  EXPECT_FALSE(IsLayerVisible(FindLayer(L"^38'")));
  for (const wchar_t* group : {L"Front|36", L"Front|38", L"Front|40", L"Back|36", L"Back|38", L"Back|40"})
    EXPECT_FALSE(members(group).isEmpty()) << group;
  // The group carries the plain size name while its entities lie on the marked layer.
  EXPECT_EQ(layerOf(members(L"Back|38")[0]), L"^38");

  // Once the drawing has sizes nothing more is installed.
  EXPECT_EQ(table.ApplyToDrawing(), -1);
  Kroja_Sizes_ZW noBase;
  noBase.Add(Kroja_Size(3, L"50", false));
  // The drawing has sizes by now, yet the answer is -2: a missing base is reported ahead of
  // existing sizes. Neither refusal adds a layer, so the count stays at 8.
  EXPECT_EQ(noBase.ApplyToDrawing(), -2);
  EXPECT_EQ(layers().size(), 8u);
}

TEST_F(GradingRules, ADrawingWithOneSizeLayerIsRefused) {
  // One plain layer, with no base mark and no cut-line layer, is enough to count as a size.
  addLayer(L"44");
  Kroja_Sizes_ZW table;
  table.Add(Kroja_Size(1, L"38", true));
  EXPECT_EQ(table.ApplyToDrawing(), -1);
  EXPECT_EQ(FindLayer(L"^38"), nullptr);
}

TEST_F(GradingRules, TheDialogComposesTheTableAndInstallsItOnce) {
  // Three clicks on 8015 add three rows, and the cell answers name them by row and column. Button
  // 1000 marks the selected row as base, and each "ok" closes the message that 8017 brings up.
  answer({L"click 8015", L"click 8015", L"click 8015", L"cell 8013 0 0 36", L"cell 8013 1 0 38", L"cell 8013 2 0 40",
          L"select 8013 0", L"click 1000",    // 36 first ...
          L"select 8013 1", L"click 1000",    // ... then the mark moves to 38
          L"click 8017", L"ok",               // installed
          L"click 8017", L"ok",               // refused: the drawing has sizes now
          L"click 8014"});
  Kroja_Sizes_Rules_dlg dialog({});
  dialog.DoModal();
  EXPECT_NE(transcript().find(L"Sizes installed: 3"), std::wstring::npos) << transcript();
  EXPECT_NE(transcript().find(L"The drawing has sizes already."), std::wstring::npos);
  EXPECT_EQ(layers(), (std::vector<std::wstring>{L"0", L"DEFPOINTS", L"36", L"36'", L"^38", L"^38'", L"40", L"40'"}));
  ASSERT_EQ(dialog.Table().size(), 3u);
  // Marking 38 cleared the mark on 36, so the table keeps a single base. The table can still be
  // read after DoModal has returned.
  EXPECT_FALSE(dialog.Table()[0].base);
  EXPECT_TRUE(dialog.Table()[1].base);
  EXPECT_EQ(dialog.Table()[1].name, L"38");
}

TEST_F(GradingRules, AnEmptyTableSaysSoAndHasNoBase) {
  // Installing an empty table brings two messages one after the other, hence two "ok" answers for
  // one click.
  answer({L"click 8017", L"ok", L"ok", L"click 8014"});
  Kroja_Sizes_Rules_dlg dialog({});
  dialog.DoModal();
  const std::wstring& said = transcript();
  const size_t empty = said.find(L"The table is empty."), noBase = said.find(L"The table has no base size.");
  ASSERT_NE(empty, std::wstring::npos) << said;
  EXPECT_GT(noBase, empty);
}

TEST_F(GradingRules, ColoursComeFromTheColourButtons) {
  answer({L"click 8014"});
  Kroja_Sizes_Rules_dlg dialog({Kroja_Size(5, L"38", true), Kroja_Size(-1, L"40", false)});
  ASSERT_TRUE(dialog.Create(Kroja_Sizes_Rules_dlg::IDD));
  dialog.List().SetItemText(0, 1, L"abc");  // the text is not what counts: the button's index is
  const std::vector<Kroja_Size> read = dialog.ReadTable();
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].colour, 5);
  EXPECT_EQ(read[0].name, L"38");
  EXPECT_TRUE(read[0].base);
  // The row given colour -1 reads back as 7, the same colour an installed layer gets.
  EXPECT_EQ(read[1].colour, 7);
  // The window was made with Create, so no modal loop ends it; it is destroyed here before the
  // local dialog goes out of scope.
  dialog.DestroyWindow();
}

TEST_F(GradingRules, TablesGoToSizeFilesOfBothFormatsAndComeBackAboveTheRows) {
  for (const char* extension : {"krs", "rzm"}) {
    const std::wstring file = (root_ / (std::string("table.") + extension)).wstring();
    // Button 8011 saves, and the path answers its file dialog. The saving dialog is a temporary,
    // so the rows loaded below can come from nowhere but the file.
    answer({L"click 8011", file, L"click 8014"});
    Kroja_Sizes_Rules_dlg(std::vector<Kroja_Size>{Kroja_Size(3, L"36", false), Kroja_Size(1, L"38", true)}).DoModal();
    ASSERT_TRUE(std::filesystem::exists(file)) << transcript();

    answer({L"click 8010", file, L"click 8014"});
    Kroja_Sizes_Rules_dlg loaded({Kroja_Size(2, L"50", false)});
    loaded.DoModal();
    // Two loaded rows and the one already there make three: loading adds to the table and does not
    // replace it.
    ASSERT_EQ(loaded.Table().size(), 3u) << extension;
    EXPECT_EQ(loaded.Table()[0].name, L"36");
    EXPECT_TRUE(loaded.Table()[1].base);
    EXPECT_EQ(loaded.Table()[2].name, L"50");  // the old row below the loaded ones
  }
  // A file of another kind changes nothing.
  std::ofstream(root_ / "table.txt") << "36\n";
  // The extension decides the format, and txt belongs to neither, so the row 50 stays as it was.
  answer({L"click 8010", (root_ / "table.txt").wstring(), L"click 8014"});
  Kroja_Sizes_Rules_dlg other({Kroja_Size(2, L"50", false)});
  other.DoModal();
  EXPECT_EQ(other.Table().size(), 1u);
  EXPECT_NE(transcript().find(L"table.txt is no size table"), std::wstring::npos) << transcript();
  // A missing file leaves the table empty and the dialog running, so it still takes the closing
  // click.
  answer({L"click 8010", (root_ / "gone.krs").wstring(), L"click 8014"});
  Kroja_Sizes_Rules_dlg missing({});
  missing.DoModal();
  EXPECT_TRUE(missing.Table().empty());
  EXPECT_NE(transcript().find(L"gone.krs\nFile not found."), std::wstring::npos);  // the file dialog names it
}

}  // namespace
