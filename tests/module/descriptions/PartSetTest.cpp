// Part sets: the table's rows, widths and total (a pair counts twice), the sheet drawn as header, table and
// text one below the other, a missing header template stopping it; the dialog writing the list's edits
// back (also on Cancel), refusing names that cannot be taken, and drawing one sheet per picked point.
#include <gtest/gtest.h>

#include "construction/Kroja_Forms.h"
#include "construction/Kroja_Parts.h"
#include "descriptions/PartSetDescription.h"
#include "descriptions/PartSetTable_Settings.h"
#include "descriptions/PartsSetTable.h"
#include "descriptions/PartsSet_dlg.h"
#include "host/db/ZcDbTable.h"
#include "tests/module/descriptions/DescriptionsFixture.h"
#include "toolkit/Extents.h"
#include "toolkit/FilterBuffer.h"
#include "toolkit/SSGet.h"

namespace {

class PartSet : public DescriptionsFixture {
 protected:
  void SetUp() override {
    DescriptionsFixture::SetUp();
    header_ = writeTemplate("Header.dxf", {{L"MODEL", L"<PROJ>", L"", false}});
    writeFile(root_ / "install" / "Config" / "PartSetDescription.ini",
              "DecriptiorName=Templates\\Header.dxf\nDecriptiorSize=4\nLPColumnWidthRatio=0.1\n"
              "MaterialColumnWidthRatio=0.2\nModeColumnWidthRatio=0.2\nNameColumnWidthRatio=0.4\nTableWidth=200\n");
    PartSetTable_Settings::ReleaseTable();
  }
  void TearDown() override {
    PartSetTable_Settings::ReleaseTable();
    DescriptionsFixture::TearDown();
  }
  void piece(const wchar_t* name, int mode, double x) {
    square(name, x, 0);
    Kroja_Part_Drawer record(name);
    record.SetMode(mode);
    ASSERT_EQ(record.Save(), 0);
  }
  static std::wstring cell(const ZcDbObjectId& id, int row, int column) {
    ZW_Table table(id);
    if (table.Open(ZcDb::kForRead) != 0) return L"?";
    return table.table->textString(row, column);
  }
  std::wstring header_;
};

TEST_F(PartSet, TheTableListsThePiecesAndCountsPairsTwice) {
  PartsSetTable sheet(2.5);
  ASSERT_EQ(sheet.Fill({{L"Front", L"wool", 1, 1}, {L"Back", L"", 2, 1}, {L"Belt", L"lining", 0, 1}}), 0);
  ASSERT_EQ(sheet.Open(ZcDb::kForRead), 0);
  EXPECT_EQ(sheet.table->numRows(), 6);
  EXPECT_EQ(sheet.table->textString(0, 0), L"Part set");
  EXPECT_EQ(sheet.table->textString(1, 4), L"Count");
  EXPECT_EQ(sheet.table->textString(2, 1), L"Front");
  EXPECT_EQ(sheet.table->textString(2, 2), L"wool");
  EXPECT_EQ(sheet.table->textString(2, 3), L"Left/right pair");
  EXPECT_EQ(sheet.table->textString(4, 0), L"3");
  EXPECT_EQ(sheet.table->textString(5, 0), L"Total");
  EXPECT_EQ(sheet.table->textString(5, 4), L"5");
  EXPECT_TRUE(sheet.table->isMergedCell(5, 2));
  EXPECT_DOUBLE_EQ(sheet.table->textHeight(3, 1), 2.5);
  sheet.Close();

  const double ratios[4] = {0.1, 0.4, 0.2, 0.2};
  ASSERT_EQ(sheet.SetColumnWidths(200, ratios), 0);
  ASSERT_EQ(sheet.Open(ZcDb::kForRead), 0);
  EXPECT_DOUBLE_EQ(sheet.table->columnWidth(1), 80);
  EXPECT_NEAR(sheet.table->columnWidth(4), 20, 1e-9);
  sheet.Close();

  PartsSetTable empty(1);
  ASSERT_EQ(empty.Fill({}), 0);
  EXPECT_EQ(cell(empty.id, 2, 4), L"0");
}

TEST_F(PartSet, TheSheetIsHeaderTableAndTextOneBelowTheOther) {
  piece(L"Front", 1, 0);
  piece(L"Back", 0, 200);
  PartSetDescriptionDefault sheet;
  sheet.headerTemplate = header_.c_str();
  sheet.headerPairs = {{L"MODEL", L"Skirt"}};
  sheet.freeText = L"Cut on the fold";
  sheet.scale = 3;
  ASSERT_EQ(sheet.Draw(ZcGePoint3d(0, -100, 0)), 0);
  EXPECT_EQ(attributeText(sheet.header, L"MODEL"), L"Skirt");
  EXPECT_EQ(cell(sheet.table, 2, 1), L"Front");
  EXPECT_EQ(cell(sheet.table, 4, 4), L"3");
  const ZcDbExtents head = EntityExtents(sheet.header), table = EntityExtents(sheet.table),
                    text = EntityExtents(sheet.text);
  EXPECT_NEAR(table.maxPoint().y, head.minPoint().y - 4, 1e-6);  // a gap of "DecriptiorSize"
  EXPECT_LT(text.maxPoint().y, table.minPoint().y);
  EXPECT_EQ(sheet.created.length(), 3);

  PartSetDescriptionDefault missing;
  missing.headerTemplate = (root_ / "none.dxf").wstring().c_str();
  EXPECT_EQ(missing.Draw(ZcGePoint3d(0, 0, 0)), 379);
  EXPECT_EQ(missing.created.length(), 0);
}

TEST_F(PartSet, TheDialogWritesTheListBackAndDrawsASheetPerPoint) {
  piece(L"Front", 1, 0);
  piece(L"Back", 0, 200);
  piece(L"Belt", 0, 400);
  // Row ids: grid 8025, row r, column c -> r * 100 + 8025 + c.
  answer({L"edit 8026 note", L"click 8027", L"0,-300", L"click 8027", L"500,-300",
          L"edit 8126 Rear",          // Back -> Rear
          L"edit 8127 silk",          // Back's material
          L"edit 8128 3",             // Back's count
          L"select 8129 2",           // Back's mode: top/bottom pair
          L"edit 8226 Front",         // Belt -> a name in use: refused
          L"click 2"});
  PartsSet_dlg dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);

  Kroja_Parts parts;
  ASSERT_EQ(parts.Load(), 0);
  std::vector<std::wstring> names;
  for (const Kroja_Part& p : parts.parts) names.push_back(p.name.str());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Front", L"Belt", L"Rear"}));  // a renamed record goes last
  Kroja_Part_Drawer rear(L"Rear");
  EXPECT_EQ(rear.count, 3);
  EXPECT_EQ(rear.mode, 2);
  EXPECT_EQ(rear.GetMaterial(), L"");  // the material lives in the piece's labels; it has none yet
  EXPECT_FALSE(members(L"Rear|0").isEmpty());
  EXPECT_TRUE(members(L"Back|0").isEmpty());
  EXPECT_NE(transcript().find(L"already exists"), std::wstring::npos);
  EXPECT_EQ(PartsSet_dlg::LastFreeText(), L"note");

  FilterBuffer tables;
  tables.addString(L"ACAD_TABLE");
  SSGet all(1, nullptr, nullptr, tables.chain());
  all.Run();
  EXPECT_EQ(all.ids.length(), 2);
}

}  // namespace
