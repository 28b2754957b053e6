// DescriptionsFixture.h: the pieces fixture with the description settings (variable names, date and number
// formats), the module's dialog templates and description texts, square pieces, and template drawings whose
// attribute definitions a description fills.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "construction/Kroja_Form.h"
#include "construction/Kroja_Part.h"
#include "host/db/ZcDbAttributeDefinition.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "tests/module/pieces/PiecesFixture.h"
#include "tests/module/ui/DialogResources.h"

// Failure messages show texts as text.
inline void PrintTo(const CString& text, std::ostream* out) { *out << '"' << text.ToUtf8() << '"'; }

// Adds to the pieces fixture what description tests need: variable names and formats in the ini
// file, dialog templates and texts, and helpers that draw square pieces and write template
// drawings. SetUp first lets the base class build its folders, then extends the ini file, drops
// the cached settings and loads the resources; TearDown goes the other way.
class DescriptionsFixture : public PiecesFixture {
 protected:
  void SetUp() override {
    PiecesFixture::SetUp();
    // Append mode keeps what the base SetUp has put into the file. The temporary stream closes at
    // the end of the statement, so the lines are on disk before Forget.
    std::ofstream(root_ / "install" / "Config" / "Construction.ini", std::ios::app)
        << "DateFormat=%d.%m.%Y\n"
           "VarBaseSize=<BASESIZE>\n"
           "VarDate=[DATE]\n"
           "VarDoubleFormat=%0.2f\n"
           "VarLogin=<LOGIN>\n"
           "VarPart=<PART>\n"
           "VarPercentageFormat=%0.1f%%\n"
           "VarProj=<PROJ>\n"
           "VarSize=<SIZE>\n"
           "VarSizes=<SIZES>\n";
    Forget();
    resources_ = std::make_unique<DialogResources>(std::string(kTexts) + kDescriptionTexts,
                                                   std::initializer_list<const char*>{"8005", "8013", "8016"});
  }
  void TearDown() override {
    // Released by hand, because the member itself would live until after the base TearDown.
    resources_.reset();
    PiecesFixture::TearDown();
  }

  // A square piece with its lower left corner at (x, y), in every size of the drawing.
  void square(const wchar_t* name, double x, double y, double side = 100) {
    ZcDbObjectIdArray curves;
    // Five points close the loop of four lines: a square at (0, 0) with side 100 runs through
    // (100, 0), (100, 100) and (0, 100) back to (0, 0).
    const double xs[] = {x, x + side, x + side, x, x}, ys[] = {y, y, y + side, y + side, y};
    for (int i = 0; i < 4; ++i) curves.append(line(xs[i], ys[i], xs[i + 1], ys[i + 1]));
    Kroja_Part_Drawer record(name, 0);
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_EQ(Kroja_Form(name, L"0").CreateFromCurves(curves), 0);
  }

  struct AttDef {
    const wchar_t* tag;
    const wchar_t* text;
    const wchar_t* prompt;
    bool constant;
  };
  // A template drawing whose model space holds the attribute definitions; its path.
  std::wstring writeTemplate(const std::string& fileName, std::initializer_list<AttDef> defs) {
    ZcDbDatabase side;
    ZcDbBlockTableRecord* space = nullptr;
    // EXPECT rather than ASSERT, since ASSERT can only be used in functions that return void.
    EXPECT_EQ(zcdbOpenObject(space, side.modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
    double y = 0;
    for (const AttDef& d : defs) {
      // The constructor takes text before tag, the reverse of AttDef. Since y drops by 5 before
      // each use, the definitions sit at -5, -10 and so on.
      auto* def = new ZcDbAttributeDefinition(ZcGePoint3d(0, y -= 5, 0), d.text, d.tag, d.prompt);
      def->setConstant(d.constant);
      space->appendZcDbEntity(def);
      // Closed and not deleted: once appended, the object belongs to the database.
      def->close();
    }
    space->close();
    const std::wstring path = (root_ / "install" / "Templates" / fileName).wstring();
    EXPECT_EQ(side.saveAs(path.c_str()), Zcad::eOk);
    return path;
  }

  static constexpr const char* kDescriptionTexts =
      "40008\tInsertion point of the description\n"
      "40226\tSingle\n"
      "40231\tTop/bottom pair\n"
      "40232\tLeft/right pair\n"
      "40233\tNo.\n"
      "40234\tMaterial\n"
      "40235\tPiece\n"
      "40236\tCount\n"
      "40237\tMode\n"
      "40239\tTotal\n"
      "40240\tPart set\n"
      "40301\tTemplate\n"
      "40302\tScale\n"
      "40303\tAttributes\n"
      "40304\tDrawing file that defines the description block and its attributes\n"
      "40306\tClose\n"
      "40307\tPlace description\n"
      "40402\tDraw part set\n"
      "40403\tInsertion point of the part set\n"
      "40404\tScale\n"
      "44001\tA piece named %s already exists in the drawing: choose another name.\n"
      "44002\tThe name of a piece cannot be empty.\n"
      "44003\tThe piece name %s contains \"|\".\n"
      "44503\tThe template %s defines no attributes: no label was placed.\n";

 private:
  std::unique_ptr<DialogResources> resources_;
};
