// TextAndDataTest.cpp: default text heights, multiline texts, tables, dictionaries and extended data.
#include "host/db/ZcDbTable.h"
#include "host/db/ZcDbTextStyleTableRecord.h"
#include "host/db/ZcDbXrecord.h"
#include "host/ed/ZcEdVars.h"
#include "tests/module/toolkit/ToolkitFixture.h"
#include "toolkit/UIS_MText.h"
#include "toolkit/UI_Dictionary.h"
#include "toolkit/ZWTextStyle.h"
#include "toolkit/ZWVariable.h"
#include "toolkit/ZWXData.h"
#include "toolkit/ZW_Table.h"

namespace {

class TextAndDataTest : public ToolkitFixture {
 protected:
  // Changes the style that TEXTSTYLE names, the current one, since that is where the default
  // height is looked up. The table is closed before the style record is opened for writing.
  void setStyleSize(double size) {
    ZcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(db()->getTextStyleTable(table, ZcDb::kForRead), Zcad::eOk);
    ZcDbObjectId id;
    ASSERT_EQ(table->getAt(GetStringVar(L"TEXTSTYLE"), id), Zcad::eOk);
    table->close();
    ZcDbObjectPointer<ZcDbTextStyleTableRecord> style(id, ZcDb::kForWrite);
    style->setTextSize(size);
  }
};

TEST_F(TextAndDataTest, DefaultTextHeightPrefersTheStylesFixedSize) {
  zcedSetVarValue(L"TEXTSIZE", 3.5);
  // A style size of 0 means that the height is not fixed, so TEXTSIZE decides and gives 3.5. Once
  // the style has 7, TEXTSIZE no longer counts.
  setStyleSize(0);
  EXPECT_EQ(DefaultTextHeight(), 3.5);
  setStyleSize(7);
  EXPECT_EQ(DefaultTextHeight(), 7);
}

TEST_F(TextAndDataTest, MTextHeightsAndChanges) {
  zcedSetVarValue(L"TEXTSIZE", 2.0);
  setStyleSize(0);
  UIS_MText text;
  // Before Create there is no text to change, so a setter must report that.
  EXPECT_EQ(text.setRotation(1), 374);
  ASSERT_EQ(text.Create(L"A", ZcGePoint3d(1, 2, 0)), 0);
  // No height was passed, so the default applies: the style has no fixed size, which leaves the
  // TEXTSIZE of 2. The second Create passes 5, and that wins over the default.
  EXPECT_EQ(text.height, 2);
  ASSERT_EQ(text.Create(L"B", ZcGePoint3d(1, 2, 0), 5), 0);
  EXPECT_EQ(text.height, 5);
  ASSERT_EQ(text.setRotation(0.5), 0);
  ASSERT_EQ(text.setLocation(ZcGePoint3d(4, 4, 0)), 0);
  ASSERT_EQ(text.setContents(L"C"), 0);
  ASSERT_EQ(text.setTextHeight(6), 0);
  // Reads the text from the drawing after all four setters, so the checks see what was stored and
  // not what the wrapper remembers.
  ZcDbObjectPointer<ZcDbMText> m(text.objectId(), ZcDb::kForRead);
  ASSERT_EQ(m.openStatus(), Zcad::eOk);
  EXPECT_EQ(m->contents(), L"C");
  EXPECT_EQ(m->rotation(), 0.5);
  EXPECT_EQ(m->textHeight(), 6);
  ExpectNear(m->location(), ZcGePoint3d(4, 4, 0));
}

TEST_F(TextAndDataTest, TablesOpenOnlyAsTables) {
  ZW_Table table;
  ASSERT_EQ(table.Create(3, 5), 0);
  ASSERT_EQ(table.Open(ZcDb::kForWrite), 0);
  // The 5 passed second to Create is the number of columns.
  EXPECT_EQ(table.table->numColumns(), 5);
  table.table->setTextString(0, 0, L"No");
  table.Close();
  // Close must end the write access while the wrapper keeps the id for opening again.
  EXPECT_TRUE(isClosed(table.id));
  // A null id and an entity of another class are told apart: 600 for the first, 34 for the second.
  EXPECT_EQ(ZW_Table(ZcDbObjectId::kNull).Open(ZcDb::kForRead), 600);
  EXPECT_EQ(ZW_Table(line(0, 0, 1, 1)).Open(ZcDb::kForRead), 34);
}

TEST_F(TextAndDataTest, DictionaryIsMadeOnFirstOpenAndKeepsKeysInOrder) {
  UI_Dictionary dict;
  ASSERT_EQ(dict.Open(L"Kroja"), 0);
  UI_Dictionary again;
  // The second open must find the dictionary the first one made; equal ids show that no other was
  // created under the name.
  ASSERT_EQ(again.Open(L"Kroja"), 0);
  EXPECT_EQ(again.id, dict.id);
  ZcDbObjectId front, back, found;
  ASSERT_EQ(dict.NewXrecord(L"FRONT", front), 0);
  ASSERT_EQ(dict.NewXrecord(L"BACK", back), 0);
  EXPECT_TRUE(dict.GetEntry(L"BACK", found));
  EXPECT_EQ(found, back);
  EXPECT_FALSE(dict.GetEntry(L"SLEEVE", found));
  CStringArray keys;
  ASSERT_EQ(dict.Keys(keys), 0);
  ASSERT_EQ(keys.GetSize(), 2);
  // FRONT comes before BACK as they were added; sorted by name it would be the other way round.
  EXPECT_EQ(keys[0], CString(L"FRONT"));
  EXPECT_EQ(keys[1], CString(L"BACK"));
}

TEST_F(TextAndDataTest, ExtendedDataRoundTripsOnAnObject) {
  ZcDbObjectId id = line(0, 0, 1, 0);
  ZWXData data;
  ASSERT_EQ(data.Start(L"KrojaPart"), 0);
  data.AddText(L"FRONT");
  data.AddInt32(2);
  // The chain is built in memory by Start and the Add calls, and reaches the line only here.
  ASSERT_EQ(data.StoreOn(id), 0);
  ZWXData read;
  ASSERT_EQ(read.ReadFrom(id, L"KrojaPart"), 0);
  const resbuf* rb = read.chain();
  ASSERT_NE(rb, nullptr);
  // The chain starts with the application name given to Start, under code 1001, and the items
  // follow in the order they were added.
  EXPECT_EQ(rb->restype, 1001);
  EXPECT_EQ(XDataItemText(rb), CString(L"KrojaPart"));
  // The assignment inside the check moves on to the next item and stops the test if the chain ends
  // early.
  ASSERT_NE(rb = rb->rbnext, nullptr);
  EXPECT_EQ(XDataItemText(rb), CString(L"FRONT"));
  ASSERT_NE(rb = rb->rbnext, nullptr);
  EXPECT_EQ(rb->restype, 1071);
  EXPECT_EQ(rb->resval.rlong, 2);
  // Data is kept per application, so a name that stored nothing on this line gives 374, although
  // KrojaPart has data there.
  EXPECT_EQ(read.ReadFrom(id, L"Other"), 374);
}

TEST_F(TextAndDataTest, ItemTextsByCode) {
  // Each code keeps its value in another member of the union: 1040 in rreal, 1070 in rint, 1002 in
  // a string. XDataItemText must pick the member by the code, and reals come out with six
  // decimals.
  resbuf* real = zcutNewRb(1040);
  real->resval.rreal = 1.25;
  resbuf* small = zcutNewRb(1070);
  small->resval.rint = -7;
  resbuf* text = zcutNewRb(1002);
  zcutRbSetString(text, L"{");
  EXPECT_EQ(XDataItemText(real), CString(L"1.250000"));
  EXPECT_EQ(XDataItemText(small), CString(L"-7"));
  EXPECT_EQ(XDataItemText(text), CString(L"{"));
  // The three buffers were never linked into a chain, so each has to be released by itself.
  zcutRelRb(real);
  zcutRelRb(small);
  zcutRelRb(text);
}

}  // namespace
