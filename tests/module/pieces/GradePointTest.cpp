// GradePointTest.cpp: the grade-point block loaded from its template, numbering, and the lists of copies
// searched by size, base copy and distance.
#include "grading/GradePointBlock.h"
#include "grading/Kroja_Points_Gradable.h"
#include "grading/Kroja_SizePoints.h"
#include "tests/module/pieces/PiecesFixture.h"

namespace {

// Exercises grade points, the numbered block references, from loading their template through
// numbering to the searches over copies by size, layer, number and distance. Points are placed
// with point(), which inserts one through InsertGradePoint and then moves it to the named layer,
// because the searches tell sizes apart by layer. The lists are filled from the drawing by
// LoadAll, by KeepLayer or by the set's constructor, so the points have to be placed before that.
class GradePointTest : public PiecesFixture {
 protected:
  ZcDbObjectId point(double x, double y, int number, const wchar_t* layer = L"0") {
    ZcDbObjectId id;
    EXPECT_EQ(InsertGradePoint(ZcGePoint3d(x, y, 0), number, id), 0);
    ZcDbEntity* e = nullptr;
    // The layer is made first so that setLayer finds it by name.
    db()->getOrCreateLayer(layer);
    EXPECT_EQ(zcdbOpenObject(e, id, ZcDb::kForWrite), Zcad::eOk);
    e->setLayer(layer);
    e->close();
    return id;
  }
};

TEST_F(GradePointTest, BlockIsLoadedOnceFromItsTemplateAndCarriesTheNumber) {
  EXPECT_EQ(GradePointBlockName(), CString(L"GradePoint"));
  ASSERT_EQ(EnsureBlock(), 0);
  const ZcDbObjectId block = db()->blockId(L"GradePoint");
  ASSERT_FALSE(block.isNull());
  std::filesystem::remove(templatePath());  // a second call must not need the file
  EXPECT_EQ(EnsureBlock(), 0);
  EXPECT_EQ(db()->blockId(L"GradePoint"), block);

  const ZcDbObjectId p = point(3, 4, 12);
  EXPECT_EQ(GetNumber(p), 12);
  EXPECT_EQ(attributeText(p, L"NR"), L"12");
  EXPECT_EQ(SetNumber(p, 40), 0);
  EXPECT_EQ(GetNumber(p), 40);
  // A null id reads as 0, the same answer as a text that is no number, so 0 alone does not tell
  // the two apart.
  EXPECT_EQ(GetNumber(ZcDbObjectId::kNull), 0);
  EXPECT_EQ(SetNumber(line(0, 0, 1, 1), 3), 600);  // no block reference
}

// A missing template and a damaged one both leave no block; the damaged one is named, with its reason.
TEST_F(GradePointTest, MissingOrDamagedTemplateLeavesNoBlock) {
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged" : "missing");
    std::filesystem::remove(templatePath());
    if (damaged) writeFile(templatePath(), std::string(3000, '\x01') + "SECTION\n");
    // The transcript keeps growing over both rounds; only the text after this mark belongs to the
    // call below.
    const size_t from = transcript().size();
    const int es = EnsureBlock();
    const std::wstring said = transcript().substr(from);
    EXPECT_TRUE(db()->blockId(L"GradePoint").isNull());
    if (damaged) {
      EXPECT_EQ(es, Zcad::eInvalidDxfCode);
      EXPECT_NE(said.find(L"Damaged template " + root_.wstring() + L"/install\\Templates\\GradePoint.dxf."), std::wstring::npos) << zcwinToUtf8(said);
    } else {
      EXPECT_EQ(es, Zcad::eFileMissing);
    }
    ZcDbObjectId id;
    EXPECT_EQ(InsertGradePoint(ZcGePoint3d(0, 0, 0), 1, id), es);  // the template's own refusal
    EXPECT_TRUE(id.isNull());
  }
}

TEST_F(GradePointTest, NextNumberIsOneAboveTheLargest) {
  EXPECT_EQ(NextNumber(), 1);
  point(0, 0, 1);
  point(1, 0, 2);
  const ZcDbObjectId seven = point(2, 0, 7);
  EXPECT_EQ(NextNumber(), 8);
  // With 1, 2 and 7 placed the next number is 8; once the 7 reads 0 the largest left is 2, so the
  // next is 3. A number given up at the top is therefore handed out again.
  SetNumber(seven, 0);
  EXPECT_EQ(NextNumber(), 3);
}

TEST_F(GradePointTest, NumbersThatAreNotNumericTextReadAsZero) {
  const ZcDbObjectId p = point(0, 0, 5);
  // Reading stops at the first character that does not fit: "4,5" gives 4, while "A7" has no
  // digits at its start and gives 0.
  const struct {
    const wchar_t* text;
    int number;
  } cases[] = {{L"17", 17}, {L"-3", -3}, {L"4,5", 4}, {L"A7", 0}, {L"", 0}};
  for (const auto& c : cases) {
    ZcDbBlockReference* ref = nullptr;
    ASSERT_EQ(zcdbOpenObject(ref, p, ZcDb::kForRead), Zcad::eOk);
    const ZcDbObjectId attId = ref->attributeIds()[0];
    ref->close();
    ZcDbAttribute* att = nullptr;
    ASSERT_EQ(zcdbOpenObject(att, attId, ZcDb::kForWrite), Zcad::eOk);
    att->setTextString(c.text);
    att->close();
    EXPECT_EQ(GetNumber(p), c.number) << "text '" << std::string(c.text, c.text + wcslen(c.text)) << "'";
  }
}

TEST_F(GradePointTest, CopiesAreFoundBySizeBaseLayerAndDistance) {
  // The caret marks the base size: the copy on "^38" answers both to size 38 and to FindBase,
  // although the copy on layer 0 was placed before it.
  addLayer(L"^38");
  const ZcDbObjectId onZero = point(0, 0, 1, L"0");
  const ZcDbObjectId onBase = point(1, 0, 1, L"^38");
  const ZcDbObjectId on40 = point(5, 5, 1, L"40");
  const ZcDbObjectId on40cut = point(6, 6, 2, L"40'");
  Kroja_SizePoints list;
  ASSERT_EQ(list.status, 0);
  list.LoadAll();
  ASSERT_EQ(list.references.length(), 4);

  // The copy on "40'" is among the four loaded, yet the search for size 40 has to answer the one
  // on "40".
  ZcDbObjectId found;
  ASSERT_TRUE(list.FindOnSize(L"40", found));
  EXPECT_EQ(found, on40);
  ASSERT_TRUE(list.FindOnSize(L"38", found));
  EXPECT_EQ(found, onBase);
  EXPECT_FALSE(list.FindOnSize(L"42", found));
  ASSERT_TRUE(list.FindBase(found));
  EXPECT_EQ(found, onBase);
  EXPECT_EQ(list.Nearest(ZcGePoint3d(0.5, 0, 0)), 0);  // a tie: the first wins
  // (5.9, 5.9) is about 0.14 from the point at (6, 6) and 1.27 from the one at (5, 5), so index 3
  // answers.
  EXPECT_EQ(list.Nearest(ZcGePoint3d(5.9, 5.9, 0)), 3);
  EXPECT_EQ(Kroja_Points_Gradable().Nearest(ZcGePoint3d()), -1);
  auto p = list.PointOfSize(L"40");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->id, on40);

  Kroja_SizePoints cut;
  cut.KeepLayer(L"40'");
  ASSERT_EQ(cut.references.length(), 1);
  EXPECT_EQ(cut.references[0], on40cut);
  (void)onZero;
}

TEST_F(GradePointTest, CopyOnLayerFortyIsFoundInAnyLetterCase) {
  // The layer is "xs" and the size asked for is "XS", so the match must not depend on letter case.
  const ZcDbObjectId small = point(0, 0, 1, L"xs");
  Kroja_SizePoints list;
  list.LoadAll();
  ZcDbObjectId found;
  ASSERT_TRUE(list.FindOnSize(L"XS", found));
  EXPECT_EQ(found, small);
}

TEST_F(GradePointTest, SetHoldsEveryCopyOfOneNumber) {
  const ZcDbObjectId a = point(0, 0, 3, L"0");
  point(1, 0, 4, L"0");
  const ZcDbObjectId b = point(2, 0, 3, L"40");
  // The number is handed over as text. Copies are collected across layers in the order they were
  // placed, and a text that is no number leaves 0.
  Kroja_SizePoints_Set set(L"3");
  EXPECT_EQ(set.number, 3);
  ASSERT_EQ(set.references.length(), 2);
  EXPECT_EQ(set.references[0], a);
  EXPECT_EQ(set.references[1], b);
  EXPECT_EQ(Kroja_SizePoints_Set(L"x").number, 0);
}

TEST_F(GradePointTest, MoveRelativeAppliesOnlyTheChosenAxes) {
  const ZcDbObjectId base = point(10, 20, 1);
  const struct {
    bool x, y;
    ZcGePoint3d expected;
  } cases[] = {{true, true, {11, 18, 0}}, {true, false, {11, 7, 0}}, {false, true, {5, 18, 0}}};
  for (const auto& c : cases) {
    const ZcDbObjectId copy = point(5, 7, 1, L"40");
    // The offset (1, -2) counts from the base at (10, 20), not from the copy: a chosen axis lands
    // on 11 or 18, the other keeps the copy's own 5 or 7.
    Kroja_Point_Gradable(copy).MoveRelative(c.x, c.y, 1, -2, base);
    ExpectNear(positionOf(copy), c.expected);
  }
  Kroja_Point_Gradable nothing;
  EXPECT_EQ(nothing.MoveTo(1, 1, 0), 600);
}

}  // namespace
