// LayoutLabelTest.cpp: the layout variables as texts, the label dialog inserting its template with the
// layout's figures at picked points, and every placed piece labelled with its model, name, size and material.
#include <memory>

#include "host/db/ZcDbAttributeDefinition.h"
#include "host/db/ZcDbBlockReference.h"
#include "plot/Kroja_Desc_LayoutVars.h"
#include "plot/Layout_LabelItems_cmd.h"
#include "plot/Layout_Label_dlg.h"
#include "plot/Layout_draw_form.h"
#include "tests/module/plot/PlotFixture.h"
#include "tests/module/ui/DialogResources.h"
#include "toolkit/Extents.h"

namespace {

// Checks how the figures of a layout and the data of its pieces get into texts and labels: through
// variable substitution, the layout label dialog, the command that labels the placed pieces, and
// the lookup of a block's material. SetUp adds the variable names and formats to the settings and
// writes a model with the pieces A and B, which layoutOfTwo places on a sheet; the expected
// figures follow from that layout. Each test writes the template drawing it needs, and leaving it
// out gives the cases with a missing template. Results are read back from the block references and
// attributes in the drawing and from the transcript.
class LayoutLabelTest : public PlotFixture {
 protected:
  void SetUp() override {
    PlotFixture::SetUp();
    // Opened for appending, so that whatever PlotFixture::SetUp has put into the file stays.
    std::ofstream(root_ / "install" / "Config" / "Plot.ini", std::ios::app)
        << "FormDescriptionDefaultName=FormLabel\n"
           "FormDescriptionDefaultSize=4\n"
           "LayoutDescriptionDefaultName=Templates\\LayoutLabel.dxf\n"
           "VarFormDescMaterial=<MATERIAL>\n"
           "VarFormDescPart=<PIECE>\n"
           "VarFormDescSize=<SIZE>\n"
           "VarFormDescmodel=<MODEL>\n"
           "VarLayoutEfficiency=<EFFICIENCY>\n"
           "VarLayoutPiecesCounter=<PIECES>\n"
           "VarLayoutUsePerPiece=<PERPIECE>\n"
           "VarLayoutUsedLength=<USED>\n"
           "VarLayoutWidth=<WIDTH>\n";
    // The formats shape the expected texts: a length of 30 becomes 30.00, and 20 percent becomes
    // 20.0%, the doubled percent sign printing as one.
    std::ofstream(root_ / "install" / "Config" / "Construction.ini", std::ios::app)
        << "VarBaseSize=<BASESIZE>\n"
           "VarDoubleFormat=%0.2f\n"
           "VarPercentageFormat=%0.1f%%\n";
    // The caches are dropped once the files have been extended; settings read earlier would lack
    // the added lines.
    Forget();
    Plot_Settings::ReleaseTable();
    resources_ = std::make_unique<DialogResources>(std::string(kTexts) + kPlotTexts + kLabelTexts,
                                                   std::initializer_list<const char*>{"12003"});
    // A: 30 x 10, B: 20 x 15, both along their grain lines.
    WriteModel(path("model.dxf"), {withGrain(L"A", 0, 0, 30, 10), withGrain(L"B", 50, 0, 20, 15)});
  }
  void TearDown() override {
    // The dialog resources were made after the base SetUp, so they go before the base TearDown.
    resources_.reset();
    PlotFixture::TearDown();
  }
  static ModelPiece withGrain(const wchar_t* name, double x, double y, double w, double h) {
    ModelPiece piece{name, Rectangle(x, y, w, h)};
    piece.grain = true;
    // The grain line lies at half the piece's height and stops 2 short of either side: for A it
    // runs from (2, 5) to (28, 5).
    piece.grainFrom = ZcGePoint3d(x + 2, y + h / 2, 0);
    piece.grainTo = ZcGePoint3d(x + w - 2, y + h / 2, 0);
    return piece;
  }

  // The layout 100 wide and 200 long with A and B placed in one column: used length 30, 2 pieces,
  // efficiency (300 + 300) / 3000.
  void layoutOfTwo() {
    // The 3000 in the efficiency is the width 100 times the used length 30, which makes 600 /
    // 3000, or 20 percent.
    Layout_drawer drawer;
    drawer.width = 100;
    drawer.length = 200;
    ASSERT_EQ(drawer.Draw(), 0);
    // The order matters: LoadPart comes before the block name is used to make the form, and Draw
    // before the form's id is handed to MarkForm.
    for (const wchar_t* name : {L"A", L"B"}) {
      Kroja_Form_To_Plot piece(path("model.dxf").c_str(), L"", L"40", Kroja_Form_To_Plot::kSingle,
                               Kroja_Form_To_Plot::kSewingLines);
      ASSERT_EQ(piece.LoadPart(name), 0);
      Layout_draw_form_ByCalc form(piece.BlockName(), 0);
      ASSERT_EQ(form.Draw(), 0);
      ASSERT_EQ(Layout_drawer::MarkForm(form.Id()), 0);
    }
  }

  // A template drawing in the install folder's templates whose model space holds the attributes.
  void writeTemplate(const char* fileName, std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> defs) {
    // A database apart from the test's drawing, so the template reaches the code under test only
    // as the saved file.
    ZcDbDatabase side;
    ZcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(zcdbOpenObject(space, side.modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
    double y = 0;
    for (const auto& [tag, text] : defs) {
      // The height drops by 5 before each use, which puts the definitions at -5, -10 and so on,
      // one below the other.
      auto* def = new ZcDbAttributeDefinition(ZcGePoint3d(0, y -= 5, 0), text, tag, L"");
      space->appendZcDbEntity(def);
      def->close();
    }
    // Closed before saving, since the model space is open for writing until then.
    space->close();
    ASSERT_EQ(side.saveAs((root_ / "install" / "Templates" / fileName).wstring().c_str()), Zcad::eOk);
  }

  // The references of the block in model space.
  ZcDbObjectIdArray referencesOf(const wchar_t* block) {
    ZcDbObjectIdArray found;
    const ZcDbObjectId record = db()->blockId(block);
    ZcDbBlockTableRecord* space = nullptr;
    // The null test stands first, so for an unknown block the model space is not opened at all and
    // the early return leaves nothing to close.
    if (record.isNull() || zcdbOpenObject(space, db()->modelSpaceId(), ZcDb::kForRead) != Zcad::eOk) return found;
    for (const ZcDbObjectId& id : space->entityIds()) {
      ZcDbBlockReference* ref = nullptr;
      if (zcdbOpenObject(ref, id, ZcDb::kForRead) != Zcad::eOk) continue;
      // The references come in the order of the model space; the tests index them and so count on
      // the first one inserted being the first found.
      if (ref->blockTableRecord() == record) found.append(id);
      ref->close();
    }
    space->close();
    return found;
  }
  // The scale along x stands for the whole reference. A failed open gives -1, which differs from
  // each scale expected here.
  static double scaleOf(const ZcDbObjectId& reference) {
    ZcDbBlockReference* ref = nullptr;
    if (zcdbOpenObject(ref, reference, ZcDb::kForRead) != Zcad::eOk) return -1;
    const double scale = ref->scaleFactors().sx;
    ref->close();
    return scale;
  }
  static ZcGePoint3d positionOf(const ZcDbObjectId& reference) {
    ZcDbBlockReference* ref = nullptr;
    if (zcdbOpenObject(ref, reference, ZcDb::kForRead) != Zcad::eOk) return ZcGePoint3d(-1, -1, -1);
    const ZcGePoint3d at = ref->position();
    ref->close();
    return at;
  }

  static constexpr const char* kLabelTexts =
      "43120\tClose\n"
      "43148\tInsertion point of the layout label\n"
      "43149\tInsert\n"
      "43150\tTemplate\n"
      "43151\tText height\n"
      "43152\tAttributes\n";

 private:
  std::unique_ptr<DialogResources> resources_;
};

TEST_F(LayoutLabelTest, LayoutVariablesGiveTheFiguresOfTheLayoutAsItIsNow) {
  const Kroja_Desc_LayoutVars variables;
  const CString text = L"<PIECES> pieces, <EFFICIENCY> of <WIDTH> x <USED>, <PERPIECE> a garment, base <BASESIZE>";
  // The other five are the layout's own, named by the VarLayout settings in SetUp.
  EXPECT_EQ(variables.Variables().size(), 10u);  // the five general ones first
  // Before a layout is drawn the figures are plain zeros, the efficiency and the length per
  // garment included.
  EXPECT_EQ(variables.Substitute(text), L"0 pieces, 0.0% of 0.00 x 0.00, 0.00 a garment, base 0");
  layoutOfTwo();
  // The object was made before the layout, so the new figures show that the values are worked out
  // at each Substitute and not kept from construction.
  EXPECT_EQ(variables.Substitute(text), L"2 pieces, 20.0% of 100.00 x 30.00, 30.00 a garment, base 0");
}

TEST_F(LayoutLabelTest, TheDialogInsertsTheTemplateWithTheFiguresAtEachPickedPoint) {
  layoutOfTwo();
  writeTemplate("LayoutLabel.dxf", {{L"EFF", L"Efficiency <EFFICIENCY>"}, {L"NOTE", L"<PIECES> on <WIDTH>"}});
  // The grid shows the substituted texts; the user edits one, inserts at the default height, then at
  // height 0 (scale 1), and cancels a third point: the dialog stays open until closed.
  answer({L"prop 12010 NOTE cut <PIECES> twice", L"click 1", L"40,120", L"prop 12010 \"Text height\" 0", L"click 1",
          L"60,120", L"click 1", L"^C", L"click 2"});
  Layout_Label_dlg dialog;
  dialog.DoModal();

  const ZcDbObjectIdArray labels = referencesOf(L"LayoutLabel");
  // The cancelled third insertion leaves no label behind.
  ASSERT_EQ(labels.length(), 2);
  EXPECT_EQ(attributeText(labels[0], L"EFF"), L"Efficiency 20.0%");
  // A text typed into the grid is substituted as well: with two pieces placed, <PIECES> becomes 2.
  EXPECT_EQ(attributeText(labels[0], L"NOTE"), L"cut 2 twice");
  ExpectNear(positionOf(labels[0]), ZcGePoint3d(40, 120, 0), 1e-9);
  EXPECT_DOUBLE_EQ(scaleOf(labels[0]), 10);
  EXPECT_DOUBLE_EQ(scaleOf(labels[1]), 1);
}

TEST_F(LayoutLabelTest, WithoutItsTemplateDrawingTheDialogInsertsNothingAndStaysOpen) {
  layoutOfTwo();  // the settings name Templates\LayoutLabel.dxf, which is not there
  // The second click and point can only be used if the first failed insertion has left the dialog
  // open.
  answer({L"click 1", L"40,120", L"click 1", L"60,120", L"click 2"});
  Layout_Label_dlg dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(db()->blockId(L"LayoutLabel").isNull());
  // The failed insertions leave the placed pieces as they were, and nothing new counts as a piece.
  EXPECT_EQ(Layout_drawer::LayoutPieces().length(), 2);
  EXPECT_NE(transcript().find(L"LayoutLabel.dxf"), std::wstring::npos) << transcript();
}

TEST_F(LayoutLabelTest, EveryPlacedPieceGetsItsOwnLabelAtItsCentre) {
  writeTemplate("FormLabel.dxf", {{L"MODEL", L"<MODEL>"}, {L"NAME", L"<PIECE> <SIZE>"}, {L"MAT", L"[<MATERIAL>]"}});
  Layout_LabelItems_cmd nothing;
  nothing.Execute();  // a layout without pieces: nothing done, nothing said
  EXPECT_EQ(nothing.status, 0);
  EXPECT_EQ(transcript(), L"");

  layoutOfTwo();
  Layout_LabelItems_cmd command;
  command.Execute();
  EXPECT_EQ(command.status, 0);
  const ZcDbObjectIdArray labels = referencesOf(L"FormLabel");
  ASSERT_EQ(labels.length(), 2);
  const wchar_t* names[] = {L"A 40", L"B 40"};
  for (int i = 0; i < 2; ++i) {
    const ZcDbExtents piece = EntityExtents(command.pieces[i]);
    // The smallest corner plus half the diagonal is the centre of the piece's extents. The
    // comparison needs pieces and labels in the same order, A before B.
    ExpectNear(positionOf(labels[i]), piece.minPoint() + (piece.maxPoint() - piece.minPoint()) / 2, 1e-9);
    // The model's name is its file name without folder and extension: model.dxf gives model.
    EXPECT_EQ(attributeText(labels[i], L"MODEL"), L"model");
    EXPECT_EQ(attributeText(labels[i], L"NAME"), names[i]);
    EXPECT_EQ(attributeText(labels[i], L"MAT"), L"[]");  // the pieces have no material
    // This is FormDescriptionDefaultSize from SetUp.
    EXPECT_DOUBLE_EQ(scaleOf(labels[i]), 4);
    // The tag marks the reference as a description, which sets it apart from the placed pieces.
    EXPECT_TRUE(Tagged(labels[i]).HasTag(LayoutTag::kDescription));
  }
}

TEST_F(LayoutLabelTest, AMissingFormTemplateStopsAtTheFirstPiece) {
  // FormLabel.dxf, which the settings name, is not written in this test, so labelling fails at
  // piece A.
  layoutOfTwo();
  Layout_LabelItems_cmd command;
  command.Execute();
  EXPECT_EQ(command.status, 379);
  EXPECT_NE(transcript().find(L"Layout_drawer_description::InitVariables"), std::wstring::npos) << transcript();
  EXPECT_NE(transcript().find(L"Layout_LabelItems::Mark"), std::wstring::npos) << transcript();
  // The first and the last occurrence are the same, so the message appears once: the command did
  // not go on to piece B after A had failed.
  EXPECT_EQ(transcript().find(L"Layout_LabelItems::Mark"), transcript().rfind(L"Layout_LabelItems::Mark"));
}

TEST_F(LayoutLabelTest, TheMaterialIsTheTextOfTheBlocksFirstMaterialTag) {
  // Of two material tags the first counts, so Denim is returned and Silk ignored. A block with
  // other tags only, or with none, gives an empty text.
  const struct {
    std::vector<const wchar_t*> tags;
    const wchar_t* material;
  } cases[] = {{{L"Form", L"material=Denim", L"material=Silk"}, L"Denim"}, {{L"Form"}, L""}, {{}, L""}};
  for (const auto& c : cases) {
    auto* record = new ZcDbBlockTableRecord;
    record->setName(L"Piece");
    ZcDbObjectId block;
    ZcDbBlockTable* table = nullptr;
    ASSERT_EQ(db()->getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
    // The table takes over the record and fills in the id, by which the block is tagged and looked
    // up below; from here on the record is closed, not deleted.
    ASSERT_EQ(table->add(block, record), Zcad::eOk);
    table->close();
    record->close();
    for (const wchar_t* tag : c.tags) ASSERT_EQ(Tagged(block).AddTag(tag), 0);
    EXPECT_EQ(Kroja_Desc_FormVars::MaterialOf(block), c.material);
    // Each case adds its own block named Piece and needs a drawing without one. This comes last
    // because the block id belongs to the drawing being replaced.
    NewDrawing();
  }
}

}  // namespace
