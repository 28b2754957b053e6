// Piece labels: inserted with their pairs and variables, carried into every size with the size placeholder
// replaced by each copy's layer (and only where it is still there), a missing template refused; the dialog
// placing labels at picked points and remembering its template and scale.
#include <gtest/gtest.h>

#include "descriptions/Kroja_Description.h"
#include "descriptions/PartDescription_dlg.h"
#include "tests/module/descriptions/DescriptionsFixture.h"

namespace {

class PartDescription : public DescriptionsFixture {
 protected:
  void SetUp() override {
    DescriptionsFixture::SetUp();
    label_ = writeTemplate("Label.dxf", {{L"SIZE", L"Size: <SIZE>", L"", false},
                                         {L"NAME", L"<PART>", L"", false},
                                         {L"NOTE", L"as drawn", L"", false}});
  }
  // The label references in the named group.
  ZcDbObjectIdArray labels(const std::wstring& group) {
    ZcDbObjectIdArray out;
    const ZcDbObjectId block = db()->blockId(L"Label");
    for (const ZcDbObjectId& id : members(group)) {
      ZcDbBlockReference* ref = nullptr;
      if (zcdbOpenObject(ref, id, ZcDb::kForRead) != Zcad::eOk) continue;
      if (ref->blockTableRecord() == block) out.append(id);
      ref->close();
    }
    return out;
  }
  std::wstring label_;
};

TEST_F(PartDescription, ALabelJoinsEverySizeWithItsOwnSizeName) {
  addLayer(L"36");
  addLayer(L"^38");
  addLayer(L"40");
  square(L"Front", 0, 0);
  Kroja_Part_Description label(label_.c_str(), {{L"SIZE", L"Size: <SIZE>"}, {L"NAME", L"<PART> piece"}}, 2.0);
  ASSERT_EQ(label.InsertOnPiece(ZcGePoint3d(50, 50, 0)), 0);

  const struct {
    const wchar_t* group;
    const wchar_t* size;
  } expected[] = {{L"Front|0", L"Size: 0"}, {L"Front|36", L"Size: 36"}, {L"Front|38", L"Size: ^38"}, {L"Front|40", L"Size: 40"}};
  for (const auto& e : expected) {
    const ZcDbObjectIdArray found = labels(e.group);
    ASSERT_EQ(found.length(), 1) << e.group;
    EXPECT_EQ(attributeText(found[0], L"SIZE"), e.size) << e.group;
    EXPECT_EQ(attributeText(found[0], L"NAME"), L"Front piece");
    EXPECT_EQ(attributeText(found[0], L"NOTE"), L"as drawn");  // no pair: the template's text
  }

  // A second label rewrites only references that still hold the placeholder.
  Kroja_Part_Description second(label_.c_str(), {{L"SIZE", L"<SIZE>!"}});
  ASSERT_EQ(second.InsertOnPiece(ZcGePoint3d(500, 500, 0)), 0);  // on no piece: it stays in model space
  EXPECT_EQ(attributeText(second.inserted, L"SIZE"), L"0!");
  EXPECT_EQ(attributeText(labels(L"Front|36")[0], L"SIZE"), L"Size: 36");
}

TEST_F(PartDescription, AMissingTemplateOrOneWithoutAttributesPlacesNothing) {
  Kroja_Description label((root_ / "gone.dxf").wstring().c_str(), {});
  EXPECT_EQ(label.InsertAt(ZcGePoint3d(0, 0, 0)), 379);
  EXPECT_TRUE(label.inserted.isNull());

  square(L"Back", 0, 0);
  PartDescription_dlg::LastTemplate() = writeTemplate("Bare.dxf", {}).c_str();
  answer({L"click 1", L"10,10", L"click 2"});
  PartDescription_dlg().DoModal();
  EXPECT_TRUE(labels(L"Back|0").isEmpty());
  EXPECT_NE(transcript().find(L"defines no attributes"), std::wstring::npos) << transcript();
}

TEST_F(PartDescription, TheDialogPlacesLabelsAndRemembersTemplateAndScale) {
  square(L"Back", 0, 0);
  PartDescription_dlg::LastTemplate() = label_.c_str();
  PartDescription_dlg::LastScale() = 1.0;
  answer({L"prop 8019 Scale 3", L"click 1", L"10,10", L"click 1", L"^C", L"click 1", L"20,20", L"click 2"});
  PartDescription_dlg dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  const ZcDbObjectIdArray placed = labels(L"Back|0");
  ASSERT_EQ(placed.length(), 2);
  for (const ZcDbObjectId& id : placed) {
    ZcDbBlockReference* ref = nullptr;
    ASSERT_EQ(zcdbOpenObject(ref, id, ZcDb::kForRead), Zcad::eOk);
    EXPECT_DOUBLE_EQ(ref->scaleFactors().sx, 3.0);
    ref->close();
    EXPECT_EQ(attributeText(id, L"NAME"), L"Back");
  }
  EXPECT_EQ(PartDescription_dlg::LastTemplate(), CString(label_.c_str()));
  EXPECT_DOUBLE_EQ(PartDescription_dlg::LastScale(), 3.0);
}

}  // namespace
