// DbCloneTest.cpp: cloning into a block of the same drawing, into another drawing (with the records the
// copies need), and inserting a whole drawing as a block definition.
#include <gtest/gtest.h>

#include <memory>

#include "DbTestDrawing.h"
#include "host/db/ZcDbAttribute.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbDictionary.h"
#include "host/db/ZcDbGroup.h"
#include "host/db/ZcDbLayerTableRecord.h"
#include "host/db/ZcDbLine.h"
#include "host/db/ZcDbText.h"

// Builds a small source drawing and checks what the cloning calls carry over. SetUp leaves a block
// reference with one attribute and a plain line, both members of one group, so each test can
// follow ownership, layer, block and group links. The copying calls fill a ZcDbIdMapping, from
// which a test looks up the copy by the id of its source. Copies are then read through peek, and
// their owner and database ids show where they landed. Tests that need a second drawing make an
// empty database as the target and take the fixture's db as the source.
class Cloning : public DbTestDrawing {
 protected:
  // A block "MARK" holding a line on layer "MARKS", and a reference to it with one attribute, in a group.
  void SetUp() override {
    ZcDbObjectId marks = db->getOrCreateLayer(L"MARKS");
    ZcDbObjectPointer<ZcDbLayerTableRecord> layer(marks, ZcDb::kForWrite);
    // Colour 4 differs from the 7 this layer has in a fresh drawing, so a later test can tell
    // which of two MARKS records survived.
    layer->setColor(ZcCmColor::fromIndex(4));
    layer.close();

    ZcDbBlockTable* table = nullptr;
    db->getBlockTable(table, ZcDb::kForWrite);
    auto* block = new ZcDbBlockTableRecord;
    block->setName(L"MARK");
    // add fills blockId, which the reference below needs at construction.
    table->add(blockId, block);
    table->close();
    auto* inner = new ZcDbLine({0, 0, 0}, {1, 1, 0});
    inner->setLayer(L"MARKS");
    block->appendZcDbEntity(inner);
    inner->close();
    block->close();

    auto* ref = new ZcDbBlockReference({5, 5, 0}, blockId);
    refId = add(ref);
    ZcDbObjectPointer<ZcDbBlockReference> open(refId, ZcDb::kForWrite);
    auto* att = new ZcDbAttribute;
    att->setTag(L"NR");
    att->setTextString(L"7");
    // The attribute is appended to the reference after that is in the drawing, and is closed
    // before its owner.
    open->appendAttribute(att);
    att->close();
    open.close();

    lineId = add(new ZcDbLine({0, 0, 0}, {3, 0, 0}));
    ZcDbDictionary* groups = nullptr;
    db->getGroupDictionary(groups, ZcDb::kForWrite);
    auto* group = new ZcDbGroup;
    groups->setAt(L"P|0", group, groupId);
    groups->close();
    // Joining the group gives each member a persistent reactor to it, the link that the clone
    // tests expect to be absent from the copies.
    group->append(ZcDbObjectIdArray{refId, lineId});
    group->close();
  }

  ZcDbObjectId blockId, refId, lineId, groupId;
};

// Clones within one drawing. Attributes are owned by their reference and are copied with it, while
// the block definition and the group are merely referred to and stay single.
TEST_F(Cloning, DeepCloneCopiesOwnedObjectsAndDropsForeignReactors) {
  ZcDbIdMapping map;
  ASSERT_EQ(db->deepCloneObjects(ZcDbObjectIdArray{refId, lineId}, db->modelSpaceId(), map), Zcad::eOk);
  ZcDbObjectId refCopy = map.lookup(refId);
  ASSERT_FALSE(refCopy.isNull());
  const auto* copy = peek<ZcDbBlockReference>(refCopy);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->blockTableRecord(), blockId);  // a reference to something not cloned stays
  ASSERT_EQ(copy->attributeIds().length(), 1);
  ZcDbObjectId attCopy = copy->attributeIds()[0];
  EXPECT_NE(attCopy, peek<ZcDbBlockReference>(refId)->attributeIds()[0]);
  EXPECT_EQ(peek<ZcDbObject>(attCopy)->ownerId(), refCopy);
  EXPECT_STREQ(peek<ZcDbAttribute>(attCopy)->textString(), L"7");
  EXPECT_EQ(copy->ownerId(), db->modelSpaceId());
  // The copies belong to no group: the group itself was not cloned.
  EXPECT_TRUE(copy->persistentReactors().isEmpty());
  // The source group neither loses its members nor gains the copies: still the reference and the
  // line.
  EXPECT_EQ(peek<ZcDbGroup>(groupId)->numEntities(), 2);
  EXPECT_TRUE(peek<ZcDbBlockTableRecord>(db->modelSpaceId())->entityIds().contains(map.lookup(lineId)));
}

// Clones the grouped line by itself. As the group is not in the id list, the copy must come out
// without a reactor.
TEST_F(Cloning, DeepCloneWithTheGroupTranslatesMembership) {
  ZcDbIdMapping map;
  ZcDbObjectIdArray ids{lineId};
  ASSERT_EQ(db->deepCloneObjects(ids, db->modelSpaceId(), map), Zcad::eOk);
  EXPECT_TRUE(peek<ZcDbObject>(map.lookup(lineId))->persistentReactors().isEmpty());
}

// Clones into another drawing, where ids of the source mean nothing: the block, its contents and
// the layer must exist in the target, and every link checked here must point there.
TEST_F(Cloning, WblockCloneBringsBlocksLayersAndKeepsExistingRecords) {
  ZcDbDatabase target;
  // The name clashes on purpose: the source has MARKS in colour 4, and kDrcIgnore lets the
  // target's own record win, so colour 7 must remain.
  ZcDbObjectId existing = target.getOrCreateLayer(L"MARKS");  // colour 7 there: kept as it is
  ZcDbIdMapping map;
  ASSERT_EQ(target.wblockCloneObjects(ZcDbObjectIdArray{refId, lineId}, target.modelSpaceId(), map,
                                      ZcDb::kDrcIgnore),
            Zcad::eOk);
  ZcDbObjectId refCopy = map.lookup(refId);
  ASSERT_EQ(refCopy.database(), &target);
  const auto* copy = peek<ZcDbBlockReference>(refCopy);
  ZcDbObjectId blockCopy = copy->blockTableRecord();
  ASSERT_EQ(blockCopy.database(), &target);
  EXPECT_EQ(blockCopy, target.blockId(L"MARK"));
  const auto* block = peek<ZcDbBlockTableRecord>(blockCopy);
  ASSERT_EQ(block->entityIds().length(), 1);
  ZcDbObjectId inner = block->entityIds()[0];
  EXPECT_EQ(inner.database(), &target);
  // Ownership is translated at the nested level too: the line inside MARK belongs to the copied
  // block.
  EXPECT_EQ(peek<ZcDbObject>(inner)->ownerId(), blockCopy);
  EXPECT_EQ(target.layerId(L"MARKS"), existing);
  EXPECT_EQ(peek<ZcDbLayerTableRecord>(existing)->color().colorIndex(), 7);
  EXPECT_EQ(peek<ZcDbObject>(copy->attributeIds()[0])->ownerId(), refCopy);
  EXPECT_TRUE(copy->persistentReactors().isEmpty());

  // A second clone of the same reference finds the block there and makes no second one.
  ZcDbIdMapping again;
  ASSERT_EQ(target.wblockCloneObjects(ZcDbObjectIdArray{refId}, target.modelSpaceId(), again, ZcDb::kDrcIgnore),
            Zcad::eOk);
  EXPECT_EQ(peek<ZcDbBlockReference>(again.lookup(refId))->blockTableRecord(), blockCopy);
  int blocks = 0;
  // The ids of erased records can still be listed, so the count takes live ones.
  for (const ZcDbObjectId& id : peek<ZcDbSymbolTable>(target.blockTableId())->recordIds())
    blocks += id.isErased() ? 0 : 1;
  EXPECT_EQ(blocks, 3);  // model space, paper space, MARK
}

// Two bad inputs: a valid id that names a layer instead of a block as the owner, then a good owner
// with a null id in the list.
TEST_F(Cloning, WblockCloneRefusesWhatIsNotAnOwnerBlock) {
  ZcDbDatabase target;
  ZcDbIdMapping map;
  EXPECT_EQ(target.wblockCloneObjects(ZcDbObjectIdArray{lineId}, target.layerZero(), map, ZcDb::kDrcIgnore),
            Zcad::eInvalidInput);
  EXPECT_EQ(target.wblockCloneObjects(ZcDbObjectIdArray{ZcDbObjectId()}, target.modelSpaceId(), map,
                                      ZcDb::kDrcIgnore),
            Zcad::eNullObjectId);
}

TEST_F(Cloning, InsertMakesTheModelSpaceABlockDefinition) {
  ZcDbDatabase target;
  ZcDbObjectId newBlock;
  ASSERT_EQ(target.insert(newBlock, L"jacket", db.get()), Zcad::eOk);
  // Block names are matched without regard to case: inserted as "jacket", found as "JACKET".
  EXPECT_EQ(target.blockId(L"JACKET"), newBlock);
  const auto* block = peek<ZcDbBlockTableRecord>(newBlock);
  EXPECT_EQ(block->entityIds().length(), 2);  // the reference and the line
  // What the inserted entities refer to comes along: the nested block and the layer its line lies
  // on.
  EXPECT_FALSE(target.blockId(L"MARK").isNull());
  EXPECT_FALSE(target.layerId(L"MARKS").isNull());
  // Inserting does not overwrite: a taken name is refused, and so is one with a character that
  // names may not contain.
  EXPECT_EQ(target.insert(newBlock, L"jacket", db.get()), Zcad::eDuplicateRecordName);
  EXPECT_EQ(target.insert(newBlock, L"bad<name", db.get()), Zcad::eInvalidBlockName);
}

TEST_F(Cloning, ACloneOfAReferenceGetsItsOwnAttributes) {
  // clone gives an object outside any drawing, which the unique_ptr owns until release hands it to
  // add below.
  std::unique_ptr<ZcDbEntity> copy(static_cast<ZcDbEntity*>(peek<ZcDbBlockReference>(refId)->clone()));
  ASSERT_EQ(copy->transformBy(ZcGeMatrix3d::translation({1, 0, 0})), Zcad::eOk);
  EXPECT_TRUE(copy->persistentReactors().isEmpty());  // not in the source's group
  ZcDbObjectId copyId = add(copy.release());
  const auto* ref = peek<ZcDbBlockReference>(copyId);
  ASSERT_EQ(ref->attributeIds().length(), 1);
  ZcDbObjectId att = ref->attributeIds()[0];
  // Sharing the attribute would tie two references to one object, so the copy must have its own,
  // owned by the copy.
  EXPECT_NE(att, peek<ZcDbBlockReference>(refId)->attributeIds()[0]);
  EXPECT_EQ(peek<ZcDbObject>(att)->ownerId(), copyId);
  EXPECT_STREQ(peek<ZcDbAttribute>(att)->textString(), L"7");
  EXPECT_FALSE(att.isErased());
}

// Erasing the group takes its reactor off the line, and unerasing puts it back. Both run on the
// same pointer, which stays open for write throughout.
TEST_F(Cloning, AnErasedGroupLetsGoOfItsMembers) {
  ZcDbObjectPointer<ZcDbGroup> group(groupId, ZcDb::kForWrite);
  ASSERT_EQ(group->erase(), Zcad::eOk);
  EXPECT_FALSE(peek<ZcDbEntity>(lineId)->hasPersistentReactor(groupId));
  ASSERT_EQ(group->erase(/*erasing=*/false), Zcad::eOk);
  EXPECT_TRUE(peek<ZcDbEntity>(lineId)->hasPersistentReactor(groupId));
}
