// PieceModelTest.cpp: pieces made from curves (grade points at distinct vertices, base and size groups),
// piece records, the piece of an entity, the piece at a point, renaming and the material.
#include "construction/Kroja_Form.h"
#include "construction/Kroja_Forms.h"
#include "construction/Kroja_Part.h"
#include "construction/Kroja_Parts.h"
#include "host/db/ZcDbXrecord.h"
#include "tests/module/pieces/PiecesFixture.h"

namespace {

// Makes pieces through the model classes, without commands, and checks what they leave in the
// drawing: groups named by piece and size, numbered grade points, and a record for each piece in
// the "Kroja" dictionary. square() supplies a ready piece, and openRecord() reaches the stored
// record beneath Kroja_Part_Drawer, so that a test can inspect its extended data or replace it.
// The later tests go the other way, from an entity, a point or a material back to the piece.
class PieceModelTest : public PiecesFixture {
 protected:
  // A square piece with its lower left corner at (x, y).
  void square(const wchar_t* name, double x, double y, double side = 10) {
    ZcDbObjectIdArray curves;
    curves.append(line(x, y, x + side, y));
    curves.append(line(x + side, y, x + side, y + side));
    curves.append(line(x + side, y + side, x, y + side));
    curves.append(line(x, y + side, x, y));
    Kroja_Part_Drawer record(name, 0);
    ASSERT_EQ(Kroja_Form(name, L"0").CreateFromCurves(curves), 0);
  }
  // The piece's record in the module's dictionary, opened (null when it is not there).
  ZcDbObject* openRecord(const wchar_t* piece, ZcDb::OpenMode mode) {
    ZcDbDictionary* root = nullptr;
    if (db()->getNamedObjectsDictionary(root, ZcDb::kForRead) != Zcad::eOk) return nullptr;
    ZcDbObject* dict = nullptr;
    const bool found = root->getAt(L"Kroja", dict, ZcDb::kForRead) == Zcad::eOk;
    root->close();
    if (!found) return nullptr;
    ZcDbObject* record = nullptr;
    // The pointer is set to null on failure, so callers need to test nothing else.
    if (ZcDbDictionary::cast(dict)->getAt(piece, record, mode) != Zcad::eOk) record = nullptr;
    dict->close();
    // The record is still open in `mode` and the caller has to close it; both dictionaries are
    // closed by now.
    return record;
  }
};

TEST_F(PieceModelTest, VerticesCloserThanATenthAreOneGradePoint) {
  const struct {
    double gap;
    int points;
  } cases[] = {{0.05, 3}, {0.1, 4}};
  int piece = 0;
  for (const auto& c : cases) {
    const std::wstring name = L"P" + std::to_wstring(piece++);
    ZcDbObjectIdArray curves;
    curves.append(line(0, 0, 10, 0));
    // The two lines have four ends, and (10, 0) and (10 + gap, 0) are the pair in question. At
    // 0.05 they become one point and three are left; at 0.1 they stay apart and four remain.
    curves.append(line(10 + c.gap, 0, 10, 10));
    ASSERT_EQ(Kroja_Form(name.c_str(), L"0").CreateFromCurves(curves), 0);
    EXPECT_EQ(gradePoints(members(name + L"|0")).length(), c.points) << "gap " << c.gap;
  }
}

TEST_F(PieceModelTest, DrawingWithoutSizesMakesOnlyTheBaseGroup) {
  square(L"Front", 0, 0);
  EXPECT_EQ(groupNames(), std::vector<std::wstring>{L"Front|0"});
  const ZcDbObjectIdArray base = members(L"Front|0");
  const ZcDbObjectIdArray points = gradePoints(base);
  ASSERT_EQ(base.length(), 8);  // four corners, four lines
  ASSERT_EQ(points.length(), 4);
  // The numbers follow the order of the points in the group, 1 to 4.
  for (int i = 0; i < points.length(); ++i) EXPECT_EQ(GetNumber(points[i]), i + 1);
  // Colour 256 is ByLayer, so the members show the colour of the layer they lie on.
  for (const ZcDbObjectId& id : base) {
    EXPECT_EQ(layerOf(id), L"0");
    EXPECT_EQ(colourOf(id), 256);
  }
  square(L"Back", 20, 0);  // numbering goes on across pieces
  EXPECT_EQ(GetNumber(gradePoints(members(L"Back|0"))[0]), 5);
}

TEST_F(PieceModelTest, EverySizeGetsItsOwnCopyOnItsLayer) {
  // Four layers make only two sizes: the caret marks the base size and is left out of the group
  // name, and the layers with an apostrophe get no group of their own.
  addLayer(L"^38");
  addLayer(L"^38'");
  addLayer(L"40");
  addLayer(L"40'");
  square(L"Front", 0, 0);
  EXPECT_EQ(groupNames(), (std::vector<std::wstring>{L"Front|0", L"Front|38", L"Front|40"}));
  const ZcDbObjectIdArray base = gradePoints(members(L"Front|0"));
  for (const wchar_t* size : {L"38", L"40"}) {
    const ZcDbObjectIdArray copy = members(std::wstring(L"Front|") + size);
    ASSERT_EQ(copy.length(), 8) << size;
    const ZcDbObjectIdArray points = gradePoints(copy);
    ASSERT_EQ(points.length(), base.length());
    // Compared index by index, so the points of a size group have to keep the order of the base
    // group as well as its numbers and positions.
    for (int i = 0; i < points.length(); ++i) {
      EXPECT_EQ(GetNumber(points[i]), GetNumber(base[i]));
      ExpectNear(positionOf(points[i]), positionOf(base[i]));
    }
    // Size 38 is the base size here, so its copy belongs on "^38", not on a layer "38".
    const std::wstring layer = std::wstring(size) == L"38" ? L"^38" : L"40";
    for (const ZcDbObjectId& id : copy) {
      EXPECT_EQ(layerOf(id), layer);
      EXPECT_EQ(colourOf(id), 256);
    }
  }
}

TEST_F(PieceModelTest, RecordHoldsNameModeAndCountInExtendedData) {
  Kroja_Part_Drawer made(L"Sleeve", Kroja_Part::kTopBottomPair);
  made.SetCount(3);  // written at once
  // A second object reads the record back, so mode and count have to come from the drawing and not
  // from the first object's memory.
  Kroja_Part_Drawer read(L"Sleeve");
  EXPECT_EQ(read.mode, 2);
  EXPECT_EQ(read.count, 3);

  ZcDbObject* record = openRecord(L"Sleeve", ZcDb::kForRead);
  ASSERT_TRUE(ZcDbXrecord::cast(record));
  // The list returned by xData belongs to the caller: it stays valid after the record is closed
  // and is released with zcutRelRb.
  resbuf* data = record->xData(L"KrojaPart");
  record->close();
  ASSERT_NE(data, nullptr);
  // The order of the values is fixed: the application name (1001), the piece's name, then mode and
  // count as 32-bit integers (1071).
  EXPECT_EQ(data->restype, 1001);
  EXPECT_STREQ(data->rbnext->resval.rstring, L"Sleeve");
  EXPECT_EQ(data->rbnext->rbnext->restype, 1071);
  EXPECT_EQ(data->rbnext->rbnext->resval.rlong, 2);
  EXPECT_EQ(data->rbnext->rbnext->rbnext->resval.rlong, 3);
  zcutRelRb(data);

  // A piece without a record reads as mode 0 with a count of 1, which a real single piece can have
  // too; Load() is what tells them apart.
  Kroja_Part_Drawer missing(L"Collar");
  EXPECT_EQ(missing.mode, 0);
  EXPECT_EQ(missing.count, 1);
  EXPECT_FALSE(missing.Load());
}

// A drawing from elsewhere may hold a piece record with texts where the numbers belong.
TEST_F(PieceModelTest, RecordWithTextsForItsNumbersIsNotRead) {
  Kroja_Part_Drawer made(L"Sleeve", Kroja_Part::kTopBottomPair);
  made.SetCount(3);
  ZcDbObject* record = openRecord(L"Sleeve", ZcDb::kForWrite);
  ASSERT_NE(record, nullptr);
  // Order and length are those of a good record, but mode and count are strings (1000) where
  // integers (1071) belong. The final 0 ends the argument list.
  resbuf* data = zcutBuildList(1001, L"KrojaPart", 1000, L"Sleeve", 1000, L"2", 1000, L"3", 0);
  ASSERT_EQ(record->setXData(data), Zcad::eOk);
  zcutRelRb(data);
  record->close();

  // The texts "2" and "3" must not be converted: the object keeps its defaults, a single piece
  // with a count of 1.
  Kroja_Part_Drawer read(L"Sleeve");
  EXPECT_FALSE(read.Load());
  EXPECT_EQ(read.mode, Kroja_Part::kSingle);
  EXPECT_EQ(read.count, 1);
}

TEST_F(PieceModelTest, PieceOfAnEntityComesFromItsGroupName) {
  square(L"Front", 0, 0);
  Kroja_Form form;
  // Any member will do as a start; the name of its group, "Front|0", is split at the bar into
  // piece and size.
  ASSERT_EQ(form.FromEntity(members(L"Front|0")[5]), 0);
  EXPECT_EQ(form.pieceName, CString(L"Front"));
  EXPECT_EQ(form.sizeName, CString(L"0"));
  EXPECT_EQ(Kroja_Part_Drawer(members(L"Front|0")[0]).name, CString(L"Front"));

  EXPECT_EQ(Kroja_Form().FromEntity(ZcDbObjectId::kNull), 600);
  EXPECT_EQ(Kroja_Form().FromEntity(line(50, 50, 60, 60)), 600);  // in no group
  // This line gets a group whose name has no bar, which answers 338, apart from the 600 for a null
  // id or an entity in no group.
  const ZcDbObjectId loose = line(70, 70, 80, 80);
  ZcDbDictionary* groups = nullptr;
  ASSERT_EQ(db()->getGroupDictionary(groups, ZcDb::kForWrite), Zcad::eOk);
  auto* plain = new ZcDbGroup(L"");
  ZcDbObjectId groupId;
  ASSERT_EQ(groups->setAt(L"NoSeparator", plain, groupId), Zcad::eOk);
  groups->close();
  ASSERT_EQ(plain->append(loose), Zcad::eOk);
  plain->close();
  EXPECT_EQ(Kroja_Form().FromEntity(loose), 338);
}

TEST_F(PieceModelTest, PieceAtPointAnswersTheLaterOfOverlappingPieces) {
  square(L"Front", 0, 0);
  square(L"Back", 5, 5);
  square(L"Empty", 100, 100);
  Kroja_Parts parts;
  ASSERT_EQ(parts.Load(), 0);
  ASSERT_EQ(parts.parts.size(), 3u);
  // Front covers 0 to 10 and Back 5 to 15 on both axes. (7, 7) is in both and goes to Back, made
  // later; (2, 2) is only in Front and (14, 14) only in Back.
  const struct {
    double x, y;
    const wchar_t* piece;  // null: no piece there
  } cases[] = {{7, 7, L"Back"}, {2, 2, L"Front"}, {14, 14, L"Back"}, {50, 50, nullptr}};
  for (const auto& c : cases) {
    Kroja_Part answer;
    const bool found = parts.PieceAtPoint(c.x, c.y, answer);
    EXPECT_EQ(found, c.piece != nullptr) << c.x << "," << c.y;
    if (c.piece) {
      EXPECT_EQ(answer.name, CString(c.piece)) << c.x << "," << c.y;
    }
  }
}

TEST_F(PieceModelTest, RenameReplacesTheNameInsideAttributeTexts) {
  addLayer(L"40");
  square(L"Front", 0, 0);
  const ZcDbObjectId label = reference(5, 5, L"Label");
  // The name stands in the text twice, so replacing only the first occurrence would fail the check
  // below.
  addAttribute(label, L"TITLE", L"Front of skirt (Front)");
  addAttribute(label, L"MATERIAL", L"wool");
  ZcDbObjectIdArray extra;
  extra.append(label);
  Kroja_Part_Drawer record(L"Front");
  // Puts the label into the base group and a copy into size 40; being added last, it is the last
  // member that the loop below reads in each group.
  ASSERT_EQ(record.AddToAllSizes(extra), 0);
  // The material is taken from the label's MATERIAL attribute, the only place where this test has
  // put it.
  EXPECT_EQ(record.GetMaterial(), CString(L"wool"));

  ASSERT_EQ(record.Rename(L"Bodice"), 0);
  EXPECT_EQ(groupNames(), (std::vector<std::wstring>{L"Bodice|0", L"Bodice|40"}));
  for (const wchar_t* group : {L"Bodice|0", L"Bodice|40"}) {
    const ZcDbObjectIdArray ids = members(group);
    ASSERT_FALSE(ids.isEmpty()) << group;
    EXPECT_EQ(attributeText(ids[ids.length() - 1], L"TITLE"), L"Bodice of skirt (Bodice)") << group;
  }
  // Loaded anew after the renaming: a single part means that no record is left under the old name.
  Kroja_Parts parts;
  parts.Load();
  ASSERT_EQ(parts.parts.size(), 1u);
  EXPECT_EQ(parts.parts[0].name, CString(L"Bodice"));

  // `parts` was loaded before this change, yet the search below has to find the piece under its
  // new material.
  ASSERT_EQ(Kroja_Forms(L"Bodice").SetMaterial(L"linen"), 0);
  std::vector<Kroja_Part> linen;
  parts.PiecesOfMaterial(L"linen", linen);
  EXPECT_EQ(linen.size(), 1u);
}

}  // namespace
