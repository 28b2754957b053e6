// DbSideDatabaseTest.cpp: a model drawing saved to a file, read into a side database, its piece group
// cloned into a new block of the working drawing; ".dwg" names read the ".dxf" beside them.
#include <gtest/gtest.h>

#include <filesystem>

#include "DbTestDrawing.h"
#include "host/db/ZcDbCircle.h"
#include "host/db/ZcDbDictionary.h"
#include "host/db/ZcDbGroup.h"
#include "host/db/ZcDbLayerStates.h"
#include "host/db/ZcDbLayerTableRecord.h"
#include "host/db/ZcDbLine.h"
#include "host/db/ZcDbSideDatabase.h"
#include "host/db/ZcDbXrecord.h"

namespace fs = std::filesystem;

namespace {
// A 1 x 1 bitmap of 24-bit colour without its file header: the 40-byte info header, then one padded row.
std::vector<uint8_t> tinyBitmap() {
  std::vector<uint8_t> dib(44, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) dib[at + size_t(i)] = uint8_t(v >> (8 * i));
  };
  put32(0, 40);   // header size
  put32(4, 1);    // width
  put32(8, 1);    // height
  dib[12] = 1;    // planes
  dib[14] = 24;   // bits per pixel
  put32(20, 4);   // image size
  dib[40] = 0xFF;  // one blue pixel
  return dib;
}
}  // namespace

class SideDatabase : public DbTestDrawing {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kroja-db-side-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The model: a piece FRONT with its size group on layer 38.
    ZcDbDatabase model;
    model.getOrCreateLayer(L"38");
    auto* a = new ZcDbLine({0, 0, 0}, {10, 0, 0});
    a->setLayer(L"38");
    auto* b = new ZcDbCircle({5, 5, 0}, {0, 0, 1}, 2);
    b->setLayer(L"38");
    ZcDbObjectIdArray members{add(a, &model), add(b, &model)};
    ZcDbDictionary* groups = nullptr;
    model.getGroupDictionary(groups, ZcDb::kForWrite);
    auto* group = new ZcDbGroup;
    ZcDbObjectId gid;
    groups->setAt(L"FRONT|38", group, gid);
    groups->close();
    group->append(members);
    group->close();
    model.setThumbnailBitmap(tinyBitmap());
    path = (dir / "jacket.dxf").wstring();
    ASSERT_EQ(model.saveAs(path.c_str()), Zcad::eOk) << std::string(model.lastFileError().begin(), model.lastFileError().end());
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
  std::wstring path;
};

TEST_F(SideDatabase, APieceGroupOfAFileIsClonedIntoANewBlock) {
  ZcDbSideDatabase side;
  ASSERT_EQ(side.read((dir / "jacket.dwg").wstring().c_str()), Zcad::eOk);  // read as the .dxf beside it
  ZcDbDatabase* src = side.database();
  ASSERT_NE(src, nullptr);
  EXPECT_TRUE(src->isSideDatabase());

  ZcDbDictionary* groups = nullptr;
  ASSERT_EQ(src->getGroupDictionary(groups, ZcDb::kForRead), Zcad::eOk);
  ZcDbObjectId gid;
  ASSERT_EQ(groups->getAt(L"FRONT|38", gid), Zcad::eOk);
  groups->close();
  ZcDbObjectIdArray ids;
  ASSERT_EQ(peek<ZcDbGroup>(gid)->allEntityIds(ids), 2);
  for (const ZcDbObjectId& id : ids) EXPECT_TRUE(peek<ZcDbEntity>(id)->hasPersistentReactor(gid));

  ZcDbBlockTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
  auto* block = new ZcDbBlockTableRecord;
  block->setName(L"jacket|FRONT|38|S|B");
  ZcDbObjectId blockId;
  ASSERT_EQ(table->add(blockId, block), Zcad::eOk);
  table->close();
  block->close();

  ZcDbIdMapping map;
  ASSERT_EQ(db->wblockCloneObjects(ids, blockId, map, ZcDb::kDrcIgnore), Zcad::eOk);
  side.release();  // the copies do not depend on the side database
  const auto* made = peek<ZcDbBlockTableRecord>(blockId);
  ASSERT_EQ(made->entityIds().length(), 2);
  EXPECT_FALSE(db->layerId(L"38").isNull());
  for (const ZcDbObjectId& id : made->entityIds()) {
    EXPECT_EQ(id.database(), db.get());
    EXPECT_TRUE(peek<ZcDbEntity>(id)->persistentReactors().isEmpty());
  }
}

TEST_F(SideDatabase, PreviewBitmapsAndMissingFiles) {
  std::vector<uint8_t> bmp;
  EXPECT_EQ(zcdbGetPreviewBitmapFromDwg(path.c_str(), bmp), Zcad::eOk);
  EXPECT_EQ(bmp, tinyBitmap());
  EXPECT_EQ(zcdbGetPreviewBitmapFromDwg((dir / "none.dwg").wstring().c_str(), bmp), Zcad::eFileNotFound);
  ZcDbSideDatabase side;
  EXPECT_NE(side.read((dir / "none.dwg").wstring().c_str()), Zcad::eOk);
  EXPECT_EQ(side.database(), nullptr);
}

// Names beyond ASCII are file names in UTF-8 whatever the locale; a name no file can have is a missing file.
TEST_F(SideDatabase, NamesBeyondAsciiAreReadAndUnencodableNamesAreMissing) {
  fs::copy_file(fs::path(path), dir / "sp\xc3\xb3" "dnica.dxf");
  const std::wstring polish = dir.wstring() + L"/sp\u00f3dnica.dwg";
  ZcDbSideDatabase side;
  EXPECT_EQ(side.read(polish.c_str()), Zcad::eOk);
  std::vector<uint8_t> bmp;
  EXPECT_EQ(zcdbGetPreviewBitmapFromDwg(polish.c_str(), bmp), Zcad::eOk);
  const std::wstring surrogate = dir.wstring() + L"/model\xd800.dxf";
  EXPECT_EQ(zcdbGetPreviewBitmapFromDwg(surrogate.c_str(), bmp), Zcad::eFileNotFound);
  EXPECT_NE(side.read(surrogate.c_str()), Zcad::eOk);
}

TEST_F(SideDatabase, LayerStatesTravelWithTheFile) {
  ZcDbDatabase drawing;
  ZcDbObjectId cut = drawing.getOrCreateLayer(L"38'");
  ASSERT_EQ(zcdbSaveLayerState(&drawing, L"cut off"), Zcad::eOk);
  {
    ZcDbObjectPointer<ZcDbLayerTableRecord> layer(cut, ZcDb::kForWrite);
    layer->setIsOff(true);
  }
  ASSERT_EQ(zcdbSaveLayerState(&drawing, L"cut off"), Zcad::eOk);  // saved again: overwritten
  std::wstring file = (dir / "states.dxf").wstring();
  ASSERT_EQ(drawing.saveAs(file.c_str()), Zcad::eOk);

  ZcDbSideDatabase side;
  ASSERT_EQ(side.read(file.c_str()), Zcad::eOk);
  ZcDbDatabase* back = side.database();
  EXPECT_EQ(zcdbLayerStateNames(back), std::vector<std::wstring>{L"cut off"});
  ZcDbObjectId layer = back->layerId(L"38'");
  {
    ZcDbObjectPointer<ZcDbLayerTableRecord> open(layer, ZcDb::kForWrite);
    open->setIsOff(false);
  }
  ASSERT_EQ(zcdbRestoreLayerState(back, L"cut off"), Zcad::eOk);
  EXPECT_TRUE(peek<ZcDbLayerTableRecord>(layer)->isOff());
}
