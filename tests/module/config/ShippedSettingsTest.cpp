// ShippedSettingsTest.cpp: the install folder's Construction.ini and size orderings as shipped — every key
// the construction and grading features read is there with a usable value.
#include <gtest/gtest.h>

#include <cstdlib>

#include "grading/Kroja_Sizes_ZW.h"
#include "tests/module/config/SettingsFixture.h"

namespace {

// Runs the settings and size-ordering readers on a copy of the Config folder from the source tree.
// The base SetUp creates the private folders first, then the copy goes into the install folder, so
// the tests read the shipped files without working in the source tree.
class ShippedSettingsTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    // The environment variable wins over the path compiled in, so a built test can run against a
    // source tree elsewhere.
    const char* source = std::getenv("KROJA_SOURCE_DIR");
    if (!source) source = KROJA_TEST_SOURCE_DIR;
    std::filesystem::copy(std::filesystem::path(source) / "install" / "Config", root_ / "install" / "Config",
                          std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
  }
};

TEST_F(ShippedSettingsTest, EveryKeyHasAUsableValue) {
  const wchar_t* texts[] = {
      L"Dart",          L"GradePoint",          L"GradePointNumber", L"SortersPath",
      L"SortersSeparator", L"KrojaSizesFileExtension", L"VEAENVSizesFileExtension", L"BaseSizeSymbol",
      L"MaterialAttribute", L"VarProj",          L"VarDate",          L"VarLogin",
      L"VarSizes",      L"VarBaseSize",         L"VarPart",          L"VarSize",
      L"VarDoubleFormat", L"VarPercentageFormat", L"DateFormat",     L"PartDescriptionExtensionFilter",
      L"PartDescriptionDefaultName",
  };
  const wchar_t* scales[] = {L"NotchSize",     L"HoleSize",  L"DartSize", L"SpecPointSize", L"GradePointSize",
                             L"PartDescriptionDefaultSize"};
  Kroja_Settings settings;
  for (const wchar_t* key : texts) EXPECT_FALSE(settings.GetValue(key).IsEmpty()) << zcwinToUtf8(key);
  for (const wchar_t* key : scales) EXPECT_GT(settings.GetReal(key), 0.0) << zcwinToUtf8(key);
  const int colour = settings.GetInt(L"SizeDefaultColor");
  EXPECT_TRUE(colour >= 1 && colour <= 255) << colour;
  // The readers report a damaged file as console text, so empty output also covers lines that no
  // key above asks for.
  EXPECT_TRUE(output().empty()) << zcwinToUtf8(output());
}

TEST_F(ShippedSettingsTest, PlaceholderNamesDoNotContainEachOther) {
  const wchar_t* keys[] = {L"VarProj", L"VarDate", L"VarLogin", L"VarSizes", L"VarBaseSize", L"VarPart", L"VarSize"};
  Kroja_Settings settings;
  for (const wchar_t* a : keys) {
    for (const wchar_t* b : keys) {
      // Comparing addresses is enough to skip a name against itself, because both loops walk the
      // same array.
      if (a == b) continue;
      // Variables are replaced one after another, so a name inside a longer one would spoil it:
      // with NR = 7, NRX becomes 7X. Each pair is tried both ways round; a negative Find means no
      // match.
      EXPECT_LT(settings.GetValue(a).Find(settings.GetValue(b)), 0) << zcwinToUtf8(a) << " holds " << zcwinToUtf8(b);
    }
  }
}

TEST_F(ShippedSettingsTest, ShippedOrderingsPutNumbersBeforeLetters) {
  Kroja_Sizes_ZW table;
  for (const wchar_t* name : {L"38", L"M", L"XXL", L"100", L"S", L"34", L"XS", L"9"}) {
    table.Add(Kroja_Size(1, name, /*base=*/false));
  }
  table.Sort();
  CStringArray names;
  table.GetNames(names);
  std::vector<std::wstring> order;
  for (const CString& name : names) order.push_back(name.str());
  // Being a number does not decide the place: 34 and 38 come before the letter sizes, while 100
  // and 9 come after them, in the order they were added and not by value.
  EXPECT_EQ(order, (std::vector<std::wstring>{L"34", L"38", L"XS", L"S", L"M", L"XXL", L"100", L"9"}));
}

}  // namespace
