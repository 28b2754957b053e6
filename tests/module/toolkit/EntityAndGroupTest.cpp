// EntityAndGroupTest.cpp: the entity wrapper (statuses when empty, properties, copies, mirroring,
// characteristic points, its group) and the group wrapper (made, found, filled, renamed).
#include "host/db/ZcDbArc.h"
#include "host/db/ZcDbGroup.h"
#include "host/db/ZcDbPoint.h"
#include "host/db/ZcDbPolyline.h"
#include "tests/module/toolkit/ToolkitFixture.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/UI_Entity.h"
#include "toolkit/UI_Group.h"

namespace {

using EntityTest = ToolkitFixture;
using GroupTest = ToolkitFixture;

// The calls run while the table is being filled, and the loop further down merely compares the
// stored results. Two statuses occur for the same empty wrapper: some methods answer kNothingHeld,
// while setLayer, mirror and intersectWith answer kCannotOpen. A caller that wants to detect
// failure should test for a nonzero status instead of one particular code.
TEST_F(EntityTest, AWrapperHoldingNothingAnswersItsStatusAndChangesNothing) {
  UI_Entity empty(ZcDbObjectId::kNull);
  EXPECT_TRUE(empty.isEmpty());
  ZcGePoint3dArray points;
  ZcDbObjectId copy;
  struct Case {
    const char* what;
    int status, expected;
  } cases[] = {
      {"open", empty.open(ZcDb::kForRead), ToolkitStatus::kNothingHeld},
      {"erase", empty.erase(), ToolkitStatus::kNothingHeld},
      {"transformBy", empty.transformBy(ZcGeMatrix3d()), ToolkitStatus::kNothingHeld},
      {"highlight", empty.highlight(true), ToolkitStatus::kNothingHeld},
      {"setColor", empty.setColor(ZcCmColor::fromIndex(1)), ToolkitStatus::kNothingHeld},
      {"matchProperties", empty.matchProperties(line(0, 0, 1, 1)), ToolkitStatus::kNothingHeld},
      {"setLayer", empty.setLayer(L"0"), ToolkitStatus::kCannotOpen},
      {"mirror", empty.mirror(ZcGePoint3d(), ZcGePoint3d(1, 0, 0), copy), ToolkitStatus::kCannotOpen},
      {"intersectWith", empty.intersectWith(line(0, 0, 1, 1), ZcDb::kOnBothOperands, points),
       ToolkitStatus::kCannotOpen},
  };
  for (const Case& c : cases) EXPECT_EQ(c.status, c.expected) << c.what;
  // Methods that return a value have no status to give, so an empty string or a null id stands for
  // the failure. The points array must also come out of the failed intersectWith unchanged.
  EXPECT_EQ(empty.getHandle(), CString());
  EXPECT_TRUE(empty.clone().isNull());
  EXPECT_TRUE(points.isEmpty());
  EXPECT_TRUE(UI_Entity(db()->layerZero()).isEmpty());  // not an entity
}

// A wrapper can be built from an id or from the text of a handle, and both must lead to the same
// object. A handle that belongs to no object gives an empty wrapper, so isEmpty is the check to
// make after building from text.
TEST_F(EntityTest, HandleFindsTheSameEntityAndOperationsLeaveItClosed) {
  ZcDbObjectId id = line(0, 0, 10, 0);
  UI_Entity entity(id);
  CString handle = entity.getHandle();
  EXPECT_EQ(handle, CString(id.handle().text()));
  UI_Entity again(handle);
  EXPECT_EQ(again.objectId(), id);
  EXPECT_TRUE(UI_Entity(CString(L"FFFFFF")).isEmpty());

  EXPECT_EQ(entity.transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(1, 2, 0))), 0);
  EXPECT_EQ(entity.highlight(true), 0);
  // The flag is read through the held pointer after highlight has returned. The next check shows
  // that the entity is closed by then, so the pointer stays usable for reading between operations.
  EXPECT_TRUE(entity.entity->isHighlighted());
  EXPECT_TRUE(isClosed(id));
  ExpectNear(lineStart(id), ZcGePoint3d(1, 2, 0));

  // Opened by the caller: the change uses that open and leaves it open.
  ASSERT_EQ(entity.open(ZcDb::kForWrite), 0);
  EXPECT_EQ(entity.setColor(ZcCmColor::fromIndex(3)), 0);
  EXPECT_TRUE(entity.entity->isWriteEnabled());
  EXPECT_EQ(entity.close(), 0);
  EXPECT_TRUE(isClosed(id));
  // The colour set during the caller's own open must survive the close; it is read back through
  // the same pointer.
  EXPECT_EQ(entity.entity->colorIndex(), 3);
}

// The host's own error code comes back here, not a ToolkitStatus value, and a message with the
// method's name goes to the command line. The entity stays on layer "0". setLayer does not create
// what is missing, which is why L1 is made before the second attempt.
TEST_F(EntityTest, SetLayerToAMissingLayerReportsItself) {
  UI_Entity entity(line(0, 0, 1, 0));
  EXPECT_EQ(entity.setLayer(L"Nowhere"), Zcad::eInvalidLayer);
  EXPECT_NE(transcript().find(L"UI_Entity::setLayer es: "), std::wstring::npos) << transcript();
  EXPECT_EQ(entity.getLayer(), CString(L"0"));
  db()->getOrCreateLayer(L"L1");
  EXPECT_EQ(entity.setLayer(L"L1"), 0);
  EXPECT_EQ(entity.getLayer(), CString(L"L1"));
}

// Source and target are of different kinds, a circle and a line, so the properties copied must be
// those common to all entities.
TEST_F(EntityTest, MatchPropertiesCopiesColourLayerLinetypeScaleAndWeight) {
  db()->getOrCreateLayer(L"Src");
  ZcDbObjectId source = circle(0, 0, 1);
  ZcDbEntity* e = nullptr;
  ASSERT_EQ(zcdbOpenObject(e, source, ZcDb::kForWrite), Zcad::eOk);
  e->setColorIndex(5);
  e->setLayer(L"Src");
  e->setLinetype(L"Continuous");
  e->setLinetypeScale(2.5);
  e->setLineWeight(ZcDb::kLnWt050);
  // The source is closed before matchProperties gets its id, since an object still open for write
  // cannot be opened again through its id.
  e->close();
  UI_Entity target(line(0, 0, 1, 0));
  EXPECT_EQ(target.matchProperties(source), 0);
  ZcDbEntity* t = target.entity;
  EXPECT_EQ(t->colorIndex(), 5);
  EXPECT_EQ(t->layer(), L"Src");
  EXPECT_EQ(t->linetype(), L"Continuous");
  EXPECT_EQ(t->linetypeScale(), 2.5);
  EXPECT_EQ(t->lineWeight(), ZcDb::kLnWt050);
  // The target does hold an entity here, so kNothingHeld can also mean that the source id was
  // null.
  EXPECT_EQ(target.matchProperties(ZcDbObjectId::kNull), ToolkitStatus::kNothingHeld);
}

TEST_F(EntityTest, CloneAndMirrorMakeCopiesInModelSpaceWithTheColour) {
  ZcDbObjectId id = line(1, 1, 3, 1);
  UI_Entity entity(id);
  // The colour is set before copying so that the copy can be told from a fresh line that merely
  // has the same ends.
  entity.setColor(ZcCmColor::fromIndex(4));
  ZcDbObjectId copy = entity.clone();
  ASSERT_FALSE(copy.isNull());
  EXPECT_NE(copy, id);
  UI_Entity made(copy);
  EXPECT_EQ(made.entity->ownerId(), db()->modelSpaceId());
  EXPECT_EQ(made.entity->colorIndex(), 4);
  ExpectNear(lineEnd(copy), ZcGePoint3d(3, 1, 0));

  ZcDbObjectId mirrored;
  // Mirroring in the y axis changes the sign of x: (1, 1) becomes (-1, 1) and (3, 1) becomes (-3,
  // 1). Start and end keep their roles, and the new id comes back through the last argument.
  EXPECT_EQ(entity.mirror(ZcGePoint3d(0, 0, 0), ZcGePoint3d(0, 10, 0), mirrored), 0);  // the y axis
  ASSERT_FALSE(mirrored.isNull());
  ExpectNear(lineStart(mirrored), ZcGePoint3d(-1, 1, 0));
  ExpectNear(lineEnd(mirrored), ZcGePoint3d(-3, 1, 0));
  ExpectNear(lineStart(id), ZcGePoint3d(1, 1, 0));  // the original stays
  EXPECT_TRUE(isClosed(id) && isClosed(copy) && isClosed(mirrored));
}

// Each kind gives its own set of points: a polyline its vertices in order, a line or an arc its
// two ends. The arc has radius 2 and runs from 0 to pi, so its ends are (2, 0) and (-2, 0); its
// centre is not among the points. Text gives no points and still returns 0, so a caller must look
// at the length as well as the status.
TEST_F(EntityTest, CollectPointsByKind) {
  auto* poly = new ZcDbPolyline;
  poly->addVertexAt(0, ZcGePoint2d(0, 0));
  poly->addVertexAt(1, ZcGePoint2d(4, 0));
  poly->addVertexAt(2, ZcGePoint2d(4, 3));
  struct Case {
    const char* what;
    ZcDbObjectId id;
    std::vector<ZcGePoint3d> expected;
  } cases[] = {
      {"point", add(new ZcDbPoint(ZcGePoint3d(7, 8, 0))), {ZcGePoint3d(7, 8, 0)}},
      {"polyline", add(poly), {ZcGePoint3d(0, 0, 0), ZcGePoint3d(4, 0, 0), ZcGePoint3d(4, 3, 0)}},
      {"line", line(1, 2, 3, 4), {ZcGePoint3d(1, 2, 0), ZcGePoint3d(3, 4, 0)}},
      {"arc", add(new ZcDbArc(ZcGePoint3d(0, 0, 0), 2, 0, M_PI)), {ZcGePoint3d(2, 0, 0), ZcGePoint3d(-2, 0, 0)}},
      {"text", text(5, 5), {}},
  };
  for (const Case& c : cases) {
    ZcGePoint3dArray points;
    EXPECT_EQ(UI_Entity(c.id).collectPoints(points), 0) << c.what;
    // The lengths are asserted before the loop because it uses the same index for both arrays; a
    // missing point would otherwise lead to a read past the end.
    ASSERT_EQ(points.length(), static_cast<int>(c.expected.size())) << c.what;
    for (int i = 0; i < points.length(); ++i) ExpectNear(points[i], c.expected[i], 1e-9);
  }
}

TEST_F(EntityTest, IntersectWithAppendsThePoints) {
  UI_Entity a(line(0, 0, 10, 0));
  ZcGePoint3dArray points;
  // The array starts with an unrelated point to show that intersectWith does not clear it. The
  // crossing at (5, 0) must land at index 1, so a caller that reuses an array has to empty it
  // first.
  points.append(ZcGePoint3d(99, 99, 0));
  EXPECT_EQ(a.intersectWith(line(5, -5, 5, 5), ZcDb::kOnBothOperands, points), 0);
  ASSERT_EQ(points.length(), 2);
  ExpectNear(points[1], ZcGePoint3d(5, 0, 0));
}

TEST_F(GroupTest, MadeFoundFilledAndRenamedAndFoundFromAMember) {
  ZcDbObjectId a = line(0, 0, 1, 0), b = circle(0, 0, 1), loose = line(5, 5, 6, 6);
  UI_Group piece;
  ASSERT_TRUE(piece.Create(L"Front|0"));
  // The null id in the list is passed over without making Append fail; the count of 2 further down
  // is the line and the circle.
  EXPECT_TRUE(piece.Append(ZcDbObjectIdArray{a, ZcDbObjectId::kNull}));
  EXPECT_TRUE(piece.AppendOne(b));
  EXPECT_EQ(piece.getName(), CString(L"Front|0"));

  ZcDbObjectId groupId;
  EXPECT_TRUE(UI_Entity(b).getGroupId(groupId));
  EXPECT_EQ(groupId, piece.objectId());
  // getGroup hands out a closed group, so a caller who wants to change it must open it first.
  ZcDbGroup* g = UI_Entity(a).getGroup();
  ASSERT_NE(g, nullptr);
  EXPECT_FALSE(g->isOpen());
  EXPECT_EQ(g->numEntities(), 2);

  // The constructor accepts either the id of a member or the id of the group, and both lead to the
  // same group. An entity in no group gives an empty wrapper, on which getName, Append and setName
  // fail without touching anything.
  EXPECT_EQ(UI_Group(a).objectId(), piece.objectId());        // from a member
  EXPECT_EQ(UI_Group(groupId).objectId(), piece.objectId());  // from the group itself
  UI_Group none(loose);
  EXPECT_TRUE(none.isEmpty());
  EXPECT_EQ(none.getName(), CString());
  EXPECT_FALSE(UI_Entity(loose).getGroupId(groupId));
  EXPECT_FALSE(none.Append(ZcDbObjectIdArray{loose}));
  EXPECT_EQ(none.setName(L"X"), ToolkitStatus::kCannotOpen);

  EXPECT_EQ(piece.setName(L"Back|0"), 0);
  UI_Group found;
  EXPECT_EQ(found.Find(L"Back|0"), 0);
  EXPECT_EQ(found.objectId(), piece.objectId());
  // Until this call the wrapper holds the renamed group. A search that fails must let go of it, or
  // the caller would go on working with the group found before.
  EXPECT_EQ(found.Find(L"Front|0"), Zcad::eKeyNotFound);
  EXPECT_TRUE(found.isEmpty());
  EXPECT_TRUE(isClosed(piece.objectId()));
}

// The first group gets one member so that a replacement would be noticed: a new group under the
// same name would have a count of 0. The refused Create also leaves its own wrapper empty instead
// of attaching it to the existing group.
TEST_F(GroupTest, CreatingUnderATakenNameLeavesThatGroupAlone) {
  UI_Group first;
  ASSERT_TRUE(first.Create(L"P|0"));
  first.AppendOne(line(0, 0, 1, 1));
  UI_Group second;
  EXPECT_FALSE(second.Create(L"P|0"));
  EXPECT_TRUE(second.isEmpty());
  UI_Group found;
  ASSERT_EQ(found.Find(L"P|0"), 0);
  EXPECT_EQ(found.objectId(), first.objectId());
  EXPECT_EQ(found.group->numEntities(), 1);
}

}  // namespace
