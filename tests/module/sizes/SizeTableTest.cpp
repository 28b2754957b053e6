// SizeTableTest.cpp: sizes and their layers, size tables read from a drawing's layers, and the display
// order given by the orderings file.
#include <gtest/gtest.h>

#include "grading/Kroja_Size_ZW.h"
#include "grading/Kroja_Sizes_ZW.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbLine.h"
#include "tests/module/sizes/SizesFixture.h"

namespace {

// Checks how sizes map to layers and how tables are ordered. A layer with ^ marks the base size
// and a trailing ' marks a cut layer, which adds no size of its own. Load and the size
// constructors read the working database, so tests add layers before calling them. Sorting needs
// no layers: it works on names and the orderings file, which a test writes before it sorts.
class SizeTableTest : public SizesFixture {
 protected:
  std::vector<std::wstring> sorted(std::initializer_list<const wchar_t*> names) {
    Kroja_Sizes_ZW table;
    for (const wchar_t* name : names) table.Add(Kroja_Size(1, name, /*base=*/false));
    table.Sort();
    std::vector<std::wstring> out;
    for (const Kroja_Size& s : table.sizes) out.push_back(s.name.str());
    return out;
  }

  Kroja_Sizes_ZW loaded() {
    Kroja_Sizes_ZW table;
    EXPECT_EQ(table.Load(), 0);
    return table;
  }

  // The layer has to be added first, or setLayer fails the check. The line is closed before its id
  // is returned so that the code under test can open it.
  ZcDbObjectId lineOn(const wchar_t* layer) {
    auto* line = new ZcDbLine({0, 0, 0}, {1, 0, 0});
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(db_->modelSpaceId(), ZcDb::kForWrite);
    ZcDbObjectId id;
    EXPECT_EQ(space->appendZcDbEntity(id, line), Zcad::eOk);
    EXPECT_EQ(line->setLayer(layer), Zcad::eOk);
    line->close();
    return id;
  }
};

TEST_F(SizeTableTest, SizeNamesItsLayers) {
  const Kroja_Size base(3, L"38", /*base=*/true);
  EXPECT_EQ(base.LayerName(), L"^38");
  EXPECT_EQ(base.CutLayerName(), L"^38'");
  const Kroja_Size plain(Kroja_Size::kDefaultColour, L"M", /*base=*/false);
  EXPECT_EQ(plain.LayerName(), L"M");
  EXPECT_EQ(plain.CutLayerName(), L"M'");
  EXPECT_EQ(plain.colour, 7);
  const Kroja_Size empty;
  EXPECT_EQ(empty.name, L"");
  EXPECT_EQ(empty.colour, 7);
  EXPECT_FALSE(empty.base);
  EXPECT_TRUE(Kroja_Sizes_ZW::IsCutLayerName(L"^38'"));
  EXPECT_FALSE(Kroja_Sizes_ZW::IsCutLayerName(L"38"));
  EXPECT_FALSE(Kroja_Sizes_ZW::IsCutLayerName(L""));
}

// Just one size comes back, so the other layers the fixture's drawing holds count as reserved.
TEST_F(SizeTableTest, OnlyReservedLayersMeanNoSizes) {
  addLayer(L"defpoints2", 1);  // a name that merely starts like the reserved one is a size
  Kroja_Sizes_ZW table = loaded();
  ASSERT_EQ(table.GetCount(), 1);
  EXPECT_EQ(table.GetAt(0).name, L"defpoints2");

  zcdbHostApplicationServices()->setWorkingDatabase(nullptr);
  ZcDbDatabase fresh;
  zcdbHostApplicationServices()->setWorkingDatabase(&fresh);
  EXPECT_EQ(Kroja_Sizes_ZW::BaseSizeName(), L"0");
  Kroja_Sizes_ZW none;
  EXPECT_EQ(none.Load(), 0);
  EXPECT_EQ(none.GetCount(), 0);
  // Put back before fresh goes out of scope, otherwise the working database would point at a
  // destroyed object.
  zcdbHostApplicationServices()->setWorkingDatabase(db_.get());
}

// Cut layers add nothing, so 38 keeps colour 5 and not the 6 of its cut layer. A ^ inside a name
// marks a base as well, which makes a^b a second one; GetBase returns the first, 38.
TEST_F(SizeTableTest, LayersGiveOneSizePerName) {
  addLayer(L"^38", 5);
  addLayer(L"^38'", 6);
  addLayer(L"40", 3);
  addLayer(L"40'", 4);
  addLayer(L"Wymiary", 2);
  addLayer(L"^", 1);
  addLayer(L"a^b", 9);
  Kroja_Sizes_ZW table = loaded();
  EXPECT_EQ(Describe(table.sizes),
            (std::vector<std::wstring>{L"^38/5", L"40/3", L"Wymiary/2", L"^/1", L"^a^b/9"}));
  Kroja_Size base;
  ASSERT_TRUE(table.GetBase(base));
  EXPECT_EQ(base.name, L"38");
  EXPECT_EQ(Kroja_Sizes_ZW::BaseSizeName(), L"38");
  EXPECT_TRUE(table.Contains(L"40"));
  EXPECT_FALSE(table.Contains(L"40'"));
  CStringArray names;
  table.GetNames(names);
  ASSERT_EQ(names.GetSize(), 5);
  EXPECT_EQ(names[2], L"Wymiary");
}

TEST_F(SizeTableTest, SizeFromANameOrAnEntity) {
  addLayer(L"^38", 5);
  addLayer(L"^38'", 6);
  addLayer(L"40", 3);

  // The bare name finds the layer ^38 and takes both the base mark and the colour from it.
  const Kroja_Size_ZW base(CString(L"38"));
  EXPECT_TRUE(base.base);
  EXPECT_EQ(base.colour, 5);
  const Kroja_Size_ZW plain(CString(L"40"));
  EXPECT_FALSE(plain.base);
  EXPECT_EQ(plain.colour, 7);  // a non-base size keeps the default colour

  // A cut line leads back to its size, with the size layer's colour 5. An entity also gives a
  // non-base size its layer colour, 3 for 40, where the name alone gave 7.
  const Kroja_Size_ZW fromCut(lineOn(L"^38'"));
  EXPECT_EQ(Describe({fromCut}), std::vector<std::wstring>{L"^38/5"});
  const Kroja_Size_ZW fromSize(lineOn(L"40"));
  EXPECT_EQ(Describe({fromSize}), std::vector<std::wstring>{L"40/3"});
  // Braces are needed: with parentheses this would declare a function.
  const Kroja_Size_ZW none{ZcDbObjectId()};
  EXPECT_EQ(Describe({none}), std::vector<std::wstring>{L"/7"});
}

// Names on one line follow their places there, so S precedes M although M has the lower code.
// Spaces around names and empty entries are ignored. Names on no line come last by code units, so
// L precedes 10 and 10 precedes 9.
TEST_F(SizeTableTest, OrderingsDecideTheDisplayOrder) {
  writeOrders("XS;S;M;L;XL\r\n 34 ; 36;;38\r\n");
  EXPECT_EQ(sorted({L"38", L"M", L"34", L"S", L"XXL"}),
            (std::vector<std::wstring>{L"34", L"38", L"S", L"M", L"XXL"}));
  EXPECT_EQ(sorted({L"9", L"10", L"L"}), (std::vector<std::wstring>{L"L", L"10", L"9"}));
}

TEST_F(SizeTableTest, WithoutOrderingsNamesSortByCodeUnits) {
  // Digits come before capitals and capitals before small letters, and 10 precedes 9 because only
  // the first characters decide.
  EXPECT_EQ(sorted({L"9", L"10", L"S", L"M", L"L", L"m"}),
            (std::vector<std::wstring>{L"10", L"9", L"L", L"M", L"S", L"m"}));
  writeOrders("9;10\n");  // a file that appears later is read by the next sort
  EXPECT_EQ(sorted({L"10", L"9"}), (std::vector<std::wstring>{L"9", L"10"}));
  writeOrders("10;9\n");  // once read, the orderings stay
  // Each call sorts a new table, so the orderings are kept outside the table object.
  EXPECT_EQ(sorted({L"10", L"9"}), (std::vector<std::wstring>{L"9", L"10"}));
}

TEST_F(SizeTableTest, EmptySeparatorMakesEachLineOneName) {
  writeFile(shippedIni(), "SizeDefaultColor=7\nSortersPath=Config\\Orders.txt\nSortersSeparator=\n");
  // Releasing the settings lets the sort see the separator just written.
  Kroja_Settings::ReleaseTable();
  writeOrders("B;A\nZ\n");
  // Z and B;A are known names and precede A, which is on no line by itself.
  EXPECT_EQ(sorted({L"A", L"Z", L"B;A"}), (std::vector<std::wstring>{L"Z", L"B;A", L"A"}));
}

}  // namespace
