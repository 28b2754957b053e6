// SizesFixture.h: settings for the size classes (base mark, default colour, file extensions, orderings)
// in a private install folder, and a working drawing whose layers are the size table.
#pragma once

#include <memory>
#include <vector>

#include "grading/Kroja_Size.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbLayerTableRecord.h"
#include "tests/module/config/SettingsFixture.h"

class SizesFixture : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    writeFile(shippedIni(),
              "BaseSizeSymbol=*\n"
              "KrojaSizesFileExtension=*.krs\n"
              "SizeDefaultColor=7\n"
              "SortersPath=Config\\Orders.txt\n"
              "SortersSeparator=;\n"
              "VEAENVSizesFileExtension=*.rzm\n");
    db_ = std::make_unique<ZcDbDatabase>();
    previous_ = zcdbHostApplicationServices()->workingDatabase();
    zcdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
  void TearDown() override {
    zcdbHostApplicationServices()->setWorkingDatabase(previous_);
    db_.reset();
    SettingsFixture::TearDown();
  }

  void writeOrders(const std::string& text) { writeFile(root_ / "install" / "Config" / "Orders.txt", text); }

  void addLayer(const wchar_t* name, int colour) {
    ZcDbLayerTable* table = nullptr;
    ASSERT_EQ(db_->getLayerTable(table, ZcDb::kForWrite), Zcad::eOk);
    auto* layer = new ZcDbLayerTableRecord;
    ASSERT_EQ(layer->setName(name), Zcad::eOk);
    layer->setColor(ZcCmColor::fromIndex(colour));
    ASSERT_EQ(table->add(layer), Zcad::eOk);
    layer->close();
    table->close();
  }

  // "name/colour" with a leading "^" for the base size, for comparing whole tables at once.
  static std::vector<std::wstring> Describe(const std::vector<Kroja_Size>& sizes) {
    std::vector<std::wstring> out;
    for (const Kroja_Size& s : sizes) {
      out.push_back((s.base ? L"^" : L"") + s.name.str() + L"/" + std::to_wstring(s.colour));
    }
    return out;
  }

  std::unique_ptr<ZcDbDatabase> db_;
  ZcDbDatabase* previous_ = nullptr;
};
