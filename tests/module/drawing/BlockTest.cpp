// BlockTest.cpp: blocks found or loaded from template drawings, inserted with their attributes, attribute
// values by tag, and the side-drawing reader's log.
#include <unistd.h>

#include <filesystem>

#include "host/db/ZcDbAttribute.h"
#include "host/db/ZcDbAttributeDefinition.h"
#include "tests/module/toolkit/ToolkitFixture.h"
#include "toolkit/AttributeValues.h"
#include "toolkit/BlockHandle.h"
#include "toolkit/BlockInsert.h"
#include "toolkit/UI_AttDefList.h"
#include "toolkit/UI_Attribute_Ref.h"
#include "toolkit/ZWSideDatabase.h"

namespace fs = std::filesystem;

namespace {

// A template drawing MARK.dxf in a fresh folder: a circle and two attribute definitions, NO hidden.
class BlockTest : public ToolkitFixture {
 protected:
  // Builds the template on disk before each test body runs. The process id in the folder name
  // keeps runs going on at the same time apart. The order of adding matters: the circle becomes
  // entity 0, NO entity 1 and NAME entity 2, and the tests pick entities and attributes by these
  // positions.
  BlockTest() {
    dir_ = fs::temp_directory_path() / ("kroja-blocks-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    ZcDbDatabase model;
    addTo(model, new ZcDbCircle(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, 1));
    addTo(model, new ZcDbAttributeDefinition(ZcGePoint3d(1, 0, 0), L"7", L"NO"));
    addTo(model, new ZcDbAttributeDefinition(ZcGePoint3d(0, 1, 0), L"front", L"NAME"));
    {
      // The inner scope closes the block record and the definition again before saveAs writes the
      // database out. Index 1 is NO because the circle was added first.
      ZcDbObjectPointer<ZcDbBlockTableRecord> space(model.modelSpaceId(), ZcDb::kForRead);
      ZcDbObjectPointer<ZcDbAttributeDefinition> no(space->entityIds()[1], ZcDb::kForWrite);
      no->setInvisible(true);
    }
    EXPECT_EQ(model.saveAs(templatePath().c_str()), Zcad::eOk);
  }
  ~BlockTest() override { fs::remove_all(dir_); }

  // Appending hands the entity over to the database, and close() ends the caller's access, so the
  // pointer must not be used or deleted afterwards.
  static void addTo(ZcDbDatabase& db, ZcDbEntity* e) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(db.modelSpaceId(), ZcDb::kForWrite);
    space->appendZcDbEntity(e);
    e->close();
  }
  // Ends with a slash because file names are joined straight onto it, here and in the message
  // expected for a missing file.
  std::wstring folder() const { return dir_.wstring() + L"/"; }
  std::wstring templatePath() const { return folder() + L"MARK.dxf"; }

  fs::path dir_;
};

TEST_F(BlockTest, ABlockFromATemplateNamedAfterItIsLoadedOnceAndFoundTheSecondTime) {
  ZcDbObjectId first, second;
  ASSERT_EQ(FindBlock(L"MARK", folder().c_str(), /*allowLoading=*/true, first), 0);
  ASSERT_FALSE(first.isNull());
  fs::remove(templatePath());  // the second search must not need the file
  ASSERT_EQ(FindBlock(L"MARK", folder().c_str(), /*allowLoading=*/true, second), 0);
  EXPECT_EQ(first, second);

  UI_AttDefList defs;
  ASSERT_EQ(defs.Read(first), 0);
  // Two, not three: the circle is an entity of the block too, but Read lists attribute definitions
  // alone.
  ASSERT_EQ(defs.definitions.size(), 2u);
  EXPECT_EQ(defs.definitions[0].tag, CString(L"NO"));
  EXPECT_EQ(defs.definitions[0].value, CString(L"7"));
  ZcDbObjectPointer<ZcDbBlockTableRecord> block(first, ZcDb::kForRead);
  // Index 1 still finds NO, so both the entity order and the invisible flag must survive saving to
  // DXF and loading as a block.
  ZcDbObjectPointer<ZcDbAttributeDefinition> no(block->entityIds()[1], ZcDb::kForRead);
  EXPECT_TRUE(no->isInvisible());
}

TEST_F(BlockTest, FindBlockByTheTemplatePathAndMissingFiles) {
  ZcDbObjectId id;
  // Here the second argument is the drawing file itself, not its folder, and the block must still
  // end up under the name MARK.
  ASSERT_EQ(FindBlock(L"", templatePath().c_str(), /*allowLoading=*/true, id), 0);
  EXPECT_EQ(id, db()->blockId(L"MARK"));
  // The status is 379 with loading allowed or not, so the transcript line about OTHER.dwg is what
  // shows that a file was looked for.
  EXPECT_EQ(FindBlock(L"OTHER", folder().c_str(), /*allowLoading=*/false, id), 379);
  EXPECT_EQ(FindBlock(L"OTHER", folder().c_str(), /*allowLoading=*/true, id), 379);
  EXPECT_NE(transcript().find(L"It's not possible to load file: " + folder() + L"OTHER.dwg\n"),
            std::wstring::npos) << std::string(transcript().begin(), transcript().end());
}

TEST_F(BlockTest, InsertGivesOneAttributePerDefinitionPlacedByTheBlockTransform) {
  ZcDbObjectId block, ref;
  ASSERT_EQ(FindBlock(L"MARK", folder().c_str(), /*allowLoading=*/true, block), 0);
  ASSERT_EQ(InsertBlock(L"MARK", ZcGePoint3d(10, 20, 0), ZcGeVector3d::kZAxis, 2, 0, ref), 0);
  UI_TagValues values;
  ASSERT_EQ(GetAttributeValues(ref, values), 0);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].tag, CString(L"NO"));
  EXPECT_EQ(values[1].value, CString(L"front"));
  {
    ZcDbObjectPointer<ZcDbBlockReference> r(ref, ZcDb::kForRead);
    UI_Attribute_Ref attribute(r->attributeIds()[0]);
    r.close();
    ASSERT_EQ(attribute.open(ZcDb::kForRead), 0);
    // The definition sits at (1, 0), and the block goes in at (10, 20) with scale 2 and no
    // rotation: 10 + 2 * 1 = 12 and 20 + 2 * 0 = 20.
    ExpectNear(attribute.attribute->position(), ZcGePoint3d(12, 20, 0));
    EXPECT_TRUE(attribute.attribute->isInvisible());
  }
  EXPECT_EQ(UI_Attribute_Ref(ZcDbObjectId::kNull).open(ZcDb::kForRead), 16);

  // Edits the local list; the drawing changes only with SetAttributeValues below. "front" becomes
  // "fRONt", while "7" holds no match and is then overwritten with "12".
  ReplaceInValues(values, L"ron", L"RON");
  values[0].value = L"12";
  ASSERT_EQ(SetAttributeValues(ref, values), 0);
  CString value;
  // Asks for "name" although the tag is NAME, so tags must be matched without regard to case.
  ASSERT_EQ(GetAttributeValue(ref, L"name", value), 0);
  EXPECT_EQ(value, CString(L"fRONt"));
  ASSERT_EQ(SetAttributeValue(ref, L"NO", L"3"), 0);
  ASSERT_EQ(GetAttributeValue(ref, L"NO", value), 0);
  EXPECT_EQ(value, CString(L"3"));
  EXPECT_EQ(GetAttributeValue(ref, L"MISSING", value), 374);

  ASSERT_EQ(MoveBlock(ref, ZcGePoint3d(1, 1, 0)), 0);
  ASSERT_EQ(EraseEntity(ref), 0);
  // The id outlives the entity: a second erase must come back with a status instead of succeeding
  // again.
  EXPECT_EQ(EraseEntity(ref), 374);
  EXPECT_EQ(InsertBlock(L"NOPE", ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, 1, 0, ref), 379);
}

TEST_F(BlockTest, NewBlocksAndTheBlockOfAnEntity) {
  ZcDbObjectId id;
  // The bar is allowed in block names, and names such as PIECE|38|L depend on it; the "<" further
  // down is refused.
  ASSERT_EQ(NewBlock(L"PIECE|38|L", id), 0);
  ZcDbObjectId ref = reference(0, 0, L"PIECE|38|L");
  BlockHandle handle;
  // Goes from the reference to the block it shows, so the handle must hold the id NewBlock gave,
  // not that of the reference. A line has no block behind it and gives 374.
  ASSERT_EQ(handle.OfEntity(ref), 0);
  EXPECT_EQ(handle.objectId(), id);
  EXPECT_EQ(handle.name, CString(L"PIECE|38|L"));
  EXPECT_EQ(handle.OfEntity(line(0, 0, 1, 1)), 374);
  EXPECT_EQ(NewBlock(L"bad<name", id), Zcad::eInvalidSymbolTableName);
  EXPECT_NE(transcript().find(L" invalid block name: bad<name"), std::wstring::npos);
}

TEST_F(BlockTest, SideDrawingReaderLogsOpenFailureAndClose) {
  CString log;
  {
    ZWSideDatabase reader(templatePath().c_str());
    // Constructing the reader does not open the file: the status is 374 until Open succeeds.
    EXPECT_EQ(reader.status, 374);
    ASSERT_EQ(reader.Open(), 0);
    ASSERT_NE(reader.database(), nullptr);
    EXPECT_NE(reader.database(), db());
    // Copied out because the reader, and its printer with it, is gone at the end of this scope.
    log = reader.printer.written();
  }
  EXPECT_NE(std::wstring(log.GetString()).find(L"open: " + templatePath()), std::wstring::npos);
  ZWSideDatabase missing((folder() + L"none.dwg").c_str());
  EXPECT_EQ(missing.Open(), Zcad::eFileNotFound);
  EXPECT_EQ(missing.database(), nullptr);
  EXPECT_NE(std::wstring(missing.printer.written().GetString()).find(L"failed to open: "), std::wstring::npos);
}

}  // namespace
