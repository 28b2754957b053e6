// PlotSettingsTest.cpp: "Plot.ini" merged from the shipped and the user's copy, whole numbers read from
// it, missing keys, and the shipped file with every key the marker layout reads.
#include "tests/module/config/SettingsFixture.h"
#include "toolkit/TextLines.h"
#include "plot/Plot_Settings.h"

namespace {

// The settings table outlives a single test, so it is released on both sides of each one. Tests
// write their files first and look up afterwards, because the first lookup after a release reads
// the files.
class PlotSettingsTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    Plot_Settings::ReleaseTable();
  }
  void TearDown() override {
    Plot_Settings::ReleaseTable();
    SettingsFixture::TearDown();
  }
  std::filesystem::path shippedPlot() const { return root_ / "install" / "Config" / "Plot.ini"; }
  std::filesystem::path userPlot() const { return root_ / "appdata" / "Config" / "Plot.ini"; }
};

TEST_F(PlotSettingsTest, UserCopyOverridesAndEndsUpWithEveryKeySorted) {
  // The keys are out of order on purpose, so the sorted result below cannot come from copying the
  // file as it stands.
  writeFile(shippedPlot(), "WarehouseFileExtension=krm\nDefaultPartQuantity=1\nLayout_FileExtension=krl\n");
  writeFile(userPlot(), "DefaultPartQuantity=3\nZUserOnly=yes\n");
  EXPECT_EQ(GetPlotSettingInt(L"DefaultPartQuantity", 1), 3);
  EXPECT_EQ(GetPlotSetting(L"ZUserOnly"), L"yes");
  EXPECT_EQ(GetPlotSetting(L"WarehouseFileExtension"), L"krm");
  // Read only after the lookups above, which bring about the merge that rewrites the user's file.
  CStringArray lines;
  ASSERT_TRUE(ReadLines(userPlot().wstring().c_str(), lines));
  // Three shipped keys and one of the user's make four lines: DefaultPartQuantity is in both files
  // but appears once, with the user's 3.
  const std::vector<std::wstring> expected = {L"DefaultPartQuantity=3", L"Layout_FileExtension=krl",
                                              L"WarehouseFileExtension=krm", L"ZUserOnly=yes"};
  // Fatal on purpose, as the loop below indexes lines by the expected count.
  ASSERT_EQ(lines.GetSize(), static_cast<INT_PTR>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[static_cast<INT_PTR>(i)], expected[i].c_str());
}

TEST_F(PlotSettingsTest, WholeNumbersMissingKeysAndCase) {
  writeFile(shippedPlot(), "DefaultPartRotation=45.7\nVarFormDescmodel=<MODEL>\nBad=abc\n");
  // The fraction is cut off, not rounded: 45.7 gives 45, not 46.
  EXPECT_EQ(GetPlotSettingInt(L"DefaultPartRotation", 0), 45);
  // Text that is no number gives the caller's default, and the next line shows that this is not
  // reported.
  EXPECT_EQ(GetPlotSettingInt(L"Bad", 1), 1);
  EXPECT_TRUE(output().empty());
  // A missing key is treated differently from a bad number: the default 1 is not used, and the key
  // is named in the output. The check for empty output therefore has to come before this line.
  EXPECT_EQ(GetPlotSettingInt(L"DefaultPartQuantity", 1), 0);  // the empty text reads 0
  EXPECT_NE(output().find(L"DefaultPartQuantity"), std::wstring::npos);
  // Keys are case-sensitive: the file spells it with a small m, so the capital M counts as
  // missing.
  EXPECT_EQ(GetPlotSetting(L"VarFormDescModel"), L"");
  EXPECT_NE(output().find(L"VarFormDescModel"), std::wstring::npos);
  EXPECT_EQ(GetPlotSetting(L"VarFormDescmodel"), L"<MODEL>");
}

TEST_F(PlotSettingsTest, ShippedFileHasEveryKeyWithAUsableValue) {
  const char* source = std::getenv("KROJA_SOURCE_DIR");
  if (!source) source = KROJA_TEST_SOURCE_DIR;
  // Without an overwrite option copy_file throws if the source is missing or the target already
  // exists.
  std::filesystem::copy_file(std::filesystem::path(source) / "install" / "Config" / "Plot.ini", shippedPlot());
  const wchar_t* texts[] = {L"Layout_FileExtension", L"Layout_ExtensionFilter", L"WarehouseFileExtension",
                            L"WarehouseExtensionFilter", L"ModelExtensionFilter", L"GradePoint",
                            L"PartDescriptionDefaultName", L"MaterialAttribute", L"FormDescriptionDefaultName",
                            L"LayoutDescriptionDefaultName", L"VarLayoutPiecesCounter", L"VarLayoutEfficiency",
                            L"VarLayoutWidth", L"VarLayoutUsedLength", L"VarLayoutUsePerPiece",
                            L"VarFormDescMaterial", L"VarFormDescSize", L"VarFormDescPart", L"VarFormDescmodel"};
  Plot_Settings settings;
  for (const wchar_t* key : texts) EXPECT_FALSE(settings.GetValue(key).IsEmpty()) << zcwinToUtf8(key);
  EXPECT_GE(GetPlotSettingInt(L"DefaultPartQuantity", -1), 1);
  // Unreadable text would give -1 and fail here. A missing key would read 0 and pass, but the
  // check for empty output below catches it.
  EXPECT_EQ(GetPlotSettingInt(L"DefaultPartRotation", -1), 0);
  EXPECT_GT(settings.GetReal(L"FormDescriptionDefaultSize"), 0.0);
  EXPECT_TRUE(output().empty()) << zcwinToUtf8(output());
  // Variable names must not hold one another, or substituting one would spoil the other.
  const wchar_t* variables[] = {L"VarLayoutPiecesCounter", L"VarLayoutEfficiency", L"VarLayoutWidth",
                                L"VarLayoutUsedLength",    L"VarLayoutUsePerPiece", L"VarFormDescMaterial",
                                L"VarFormDescSize",        L"VarFormDescPart",      L"VarFormDescmodel"};
  for (const wchar_t* a : variables) {
    for (const wchar_t* b : variables) {
      if (a == b) continue;
      // The loops visit every pair in both orders, so one Find per pass is enough. Two equal
      // values fail as well, because Find then returns 0.
      EXPECT_LT(settings.GetValue(a).Find(settings.GetValue(b)), 0) << zcwinToUtf8(a);
    }
  }
}

}  // namespace
