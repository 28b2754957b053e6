// DescriptionsFixture.h: the pieces fixture with the description settings (variable names, date and number
// formats), and a template drawing whose attribute definitions a description fills.
#pragma once

#include <ostream>
#include <string>

#include "host/db/ZcDbAttributeDefinition.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "tests/module/pieces/PiecesFixture.h"

// Failure messages show texts as text.
inline void PrintTo(const CString& text, std::ostream* out) { *out << '"' << text.ToUtf8() << '"'; }

class DescriptionsFixture : public PiecesFixture {
 protected:
  void SetUp() override {
    PiecesFixture::SetUp();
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
    EXPECT_EQ(zcdbOpenObject(space, side.modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
    double y = 0;
    for (const AttDef& d : defs) {
      auto* def = new ZcDbAttributeDefinition(ZcGePoint3d(0, y -= 5, 0), d.text, d.tag, d.prompt);
      def->setConstant(d.constant);
      space->appendZcDbEntity(def);
      def->close();
    }
    space->close();
    const std::wstring path = (root_ / "install" / "Templates" / fileName).wstring();
    EXPECT_EQ(side.saveAs(path.c_str()), Zcad::eOk);
    return path;
  }
};
