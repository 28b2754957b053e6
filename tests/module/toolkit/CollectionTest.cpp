// CollectionTest.cpp: the entity collection — unique adds, ordering by distance, transforms (multiline
// texts follow only the translation), copies, layers, colours, class filters — and its iterator.
#include "host/db/ZcDbCurve.h"
#include "tests/module/toolkit/ToolkitFixture.h"
#include "toolkit/Layers.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/UI_Entity.h"
#include "toolkit/UI_Kolekcja.h"
#include "toolkit/UI_Kolekcja_Iterator.h"

namespace {

using CollectionTest = ToolkitFixture;

// Exercises the entity collection on a small drawing, building entities with the fixture's helpers
// and reading them back from the database after each operation. The collection holds ids, not open
// objects, so its methods open entities as they go, and several tests check that these are closed
// again. Ids copies the ids out so that content and order can be compared in one step.
std::vector<ZcDbObjectId> Ids(const UI_Kolekcja& c) { return {c.ids.begin(), c.ids.end()}; }

TEST_F(CollectionTest, AddUniqueRefusesInvalidAndRepeatedIds) {
  UI_Kolekcja c;
  ZcDbObjectId a = line(0, 0, 1, 0);
  EXPECT_EQ(c.AddUnique(ZcDbObjectId::kNull), ToolkitStatus::kInvalidId);
  EXPECT_EQ(c.AddUnique(a), 0);
  EXPECT_EQ(c.AddUnique(a), ToolkitStatus::kAlreadyPresent);
  EXPECT_EQ(c.length(), 1);
  c.Add(a);  // plain Add keeps duplicates
  EXPECT_EQ(c.length(), 2);
}

TEST_F(CollectionTest, SortByDistancePutsTextsFirstThenNearestAndKeepsTies) {
  const ZcGePoint3d from(0, 0, 0);
  ZcDbObjectId farLine = line(5, -1, 5, 1);     // 5 away
  ZcDbObjectId note = text(1, 1);               // no distance: first
  ZcDbObjectId ring = circle(0, 0, 2);          // 2 away
  ZcDbObjectId tieA = line(-3, -1, -3, 1);      // 3 away
  ZcDbObjectId tieB = line(-1, 3, 1, 3);        // 3 away, after tieA
  ZcDbObjectId insert = reference(0, 4);        // 4 away (its insertion point)
  UI_Kolekcja c(ZcDbObjectIdArray{farLine, tieA, note, insert, ring, tieB, farLine});
  c.SortByDistance(from);
  EXPECT_EQ(Ids(c), (std::vector<ZcDbObjectId>{note, ring, tieA, tieB, insert, farLine}));  // duplicate once
  // After sorting, index 1 is the ring. Its distance is 2, measured to the curve; to the centre it
  // would be 0.
  EXPECT_DOUBLE_EQ(c.GetDistFrom(1, from), 2.0);
  EXPECT_EQ(c.GetDistFrom(0, from), -1.0);
  // -1 stands both for an entity without a distance and for an index outside the collection.
  EXPECT_EQ(c.GetDistFrom(99, from), -1.0);

  UI_Kolekcja three(ZcDbObjectIdArray{farLine, ring, note});
  three.SortByDistance(from);
  EXPECT_EQ(Ids(three), (std::vector<ZcDbObjectId>{note, ring, farLine}));
}

TEST_F(CollectionTest, TransformByMovesMultilineTextsOnlyByTheTranslation) {
  ZcDbObjectId l = line(10, 0, 20, 0);
  ZcDbObjectId m = mtext(1, 1);
  UI_Kolekcja c(ZcDbObjectIdArray{l, m});
  // A quarter turn about (10, 0): its translation part is (10, -10).
  const ZcGeMatrix3d turn = ZcGeMatrix3d::rotation(M_PI / 2, ZcGeVector3d::kZAxis, ZcGePoint3d(10, 0, 0));
  // The line turns: (10, 0) stays and (20, 0) goes to (10, 10). The text only shifts, from (1, 1)
  // to (11, -9); a full turn would have put it at (9, -9).
  EXPECT_EQ(c.TransformBy(turn), 0);
  ExpectNear(lineStart(l), ZcGePoint3d(10, 0, 0));
  ExpectNear(lineEnd(l), ZcGePoint3d(10, 10, 0));
  ZcDbMText* t = nullptr;
  ASSERT_EQ(zcdbOpenObject(t, m, ZcDb::kForRead), Zcad::eOk);
  ExpectNear(t->location(), ZcGePoint3d(11, -9, 0));
  EXPECT_DOUBLE_EQ(t->rotation(), 0.0);
  t->close();
  EXPECT_TRUE(isClosed(l) && isClosed(m));

  // Move shifts by the difference of the two points, here (1, 1), so the start goes from (10, 0)
  // to (11, 1).
  EXPECT_EQ(c.Move(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 1, 0)), 0);
  ExpectNear(lineStart(l), ZcGePoint3d(11, 1, 0));
}

TEST_F(CollectionTest, TransformByStopsAtAnEntityThatCannotBeOpenedAndTransformEachGoesOn) {
  ZcDbObjectId a = line(0, 0, 1, 0), held = line(0, 1, 1, 1), c = line(0, 2, 1, 2);
  UI_Kolekcja all(ZcDbObjectIdArray{a, held, c});
  const ZcGeMatrix3d shift = ZcGeMatrix3d::translation(ZcGeVector3d(5, 0, 0));
  ZcDbEntity* reader = nullptr;
  ASSERT_EQ(zcdbOpenObject(reader, held, ZcDb::kForRead), Zcad::eOk);
  ASSERT_EQ(zcdbOpenObject(reader, held, ZcDb::kForRead), Zcad::eOk);  // two readers: no write open
  EXPECT_EQ(all.TransformBy(shift), Zcad::eWasOpenForRead);
  // The entity before the failure keeps its new place: a stopped TransformBy doesn't undo what it
  // has done.
  ExpectNear(lineStart(a), ZcGePoint3d(5, 0, 0));
  ExpectNear(lineStart(c), ZcGePoint3d(0, 2, 0));  // not reached

  // The second shift takes a from 5 to 10 and c from 0 to 5. The held line is reported and
  // skipped.
  all.TransformEach(shift);
  EXPECT_NE(transcript().find(L"UI_Kolekcja::TransformEach es: "), std::wstring::npos);
  ExpectNear(lineStart(a), ZcGePoint3d(10, 0, 0));
  ExpectNear(lineStart(c), ZcGePoint3d(5, 2, 0));
  // Each of the two read opens needs its own close.
  reader->close();
  reader->close();
  ExpectNear(lineStart(held), ZcGePoint3d(0, 1, 0));
}

TEST_F(CollectionTest, CopyToSetLayerColoursAndCommonEntities) {
  ZcDbObjectId a = line(0, 0, 1, 0), b = circle(3, 3, 1);
  UI_Kolekcja c(ZcDbObjectIdArray{a, b});
  UI_Kolekcja copies;
  c.CopyTo(copies);
  ASSERT_EQ(copies.length(), 2);
  // The copy has an id of its own but lies in the same place as the original.
  EXPECT_NE(copies[0], a);
  ExpectNear(lineStart(copies[0]), ZcGePoint3d(0, 0, 0));

  c.SetLayer(L"Size 38");
  // The drawing gets the layer from SetLayer itself, as the test never adds it.
  ASSERT_NE(FindLayer(L"Size 38"), nullptr);
  EXPECT_EQ(UI_Entity(a).getLayer(), CString(L"Size 38"));
  EXPECT_EQ(UI_Entity(b).getLayer(), CString(L"Size 38"));

  c.SetColorIndex(2);
  EXPECT_EQ(UI_Entity(b).entity->colorIndex(), 2);
  // A negative index leaves the colour as it was.
  c.SetColorIndex(-1);
  EXPECT_EQ(UI_Entity(b).entity->colorIndex(), 2);
  c.SetColor(ZcCmColor::fromIndex(6));
  EXPECT_EQ(UI_Entity(a).entity->colorIndex(), 6);

  // copies[1] looks like b but has another id, so only b itself counts as common.
  UI_Kolekcja other(ZcDbObjectIdArray{copies[1], b}), common;
  c.CommonWith(other, common);
  EXPECT_EQ(Ids(common), (std::vector<ZcDbObjectId>{b}));
}

TEST_F(CollectionTest, ClassFiltersAndNonEntities) {
  ZcDbObjectId l = line(0, 0, 1, 0), t = text(0, 0), r = circle(0, 0, 1);
  // Layer zero is a valid database object but not an entity, and l is listed twice on purpose:
  // SelectByClass returns it once, while RemoveNonEntities keeps both.
  UI_Kolekcja c(ZcDbObjectIdArray{l, db()->layerZero(), t, r, l});
  UI_Kolekcja curves;
  c.SelectByClass(ZcDbCurve::desc(), curves);
  EXPECT_EQ(Ids(curves), (std::vector<ZcDbObjectId>{l, r}));
  c.RemoveNonEntities();
  EXPECT_EQ(Ids(c), (std::vector<ZcDbObjectId>{l, t, r, l}));
  EXPECT_TRUE(isClosed(l) && isClosed(t) && isClosed(r));
}

TEST_F(CollectionTest, IteratorOpensOneAtATimeAndGoesOnPastFailures) {
  ZcDbObjectId a = line(0, 0, 1, 0), b = line(0, 1, 1, 1);
  UI_Kolekcja c(ZcDbObjectIdArray{a, ZcDbObjectId::kNull, b});
  UI_Kolekcja_Iterator it(c, ZcDb::kForWrite);
  std::vector<ZcDbObject*> seen;
  // The loop must ask isDone and not stop at a null pointer, because the null id in the middle
  // gives null while b is still to come.
  while (!it.isDone()) {
    ZcDbObject* o = it.Next();
    seen.push_back(o);
    if (o) {
      EXPECT_TRUE(o->isWriteEnabled());
    }
    if (seen.size() == 3) {
      EXPECT_TRUE(isClosed(a));  // closed by the following Next
    }
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1], nullptr);
  EXPECT_FALSE(isClosed(b));  // the last one is the owner's to close
  it.CloseCurrent();
  EXPECT_TRUE(isClosed(b));

  UI_Kolekcja empty;
  EXPECT_TRUE(UI_Kolekcja_Iterator(empty).isDone());
}

}  // namespace
