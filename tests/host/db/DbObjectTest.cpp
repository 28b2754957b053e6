// DbObjectTest.cpp: ids, handles, entity names, the open/close protocol and its statuses, erase and
// unerase, class descriptors, growable arrays.
#include <gtest/gtest.h>

#include <unordered_set>

#include "DbTestDrawing.h"
#include "host/db/ZcDbCircle.h"
#include "host/db/ZcDbEntityNames.h"
#include "host/db/ZcDbLine.h"
#include "host/db/ZcDbObject.h"

using Drawing = DbTestDrawing;

TEST_F(Drawing, NewDrawingHasItsStandardRecords) {
  for (const wchar_t* layer : {L"0", L"DEFPOINTS"}) EXPECT_FALSE(db->layerId(layer).isNull()) << layer;
  EXPECT_FALSE(db->modelSpaceId().isNull());
  EXPECT_FALSE(db->paperSpaceId().isNull());
  EXPECT_FALSE(db->groupDictionaryId().isNull());
  EXPECT_FALSE(db->textStyleId(L"Standard").isNull());
  EXPECT_TRUE(db->isRegApp(L"ACAD"));
  EXPECT_EQ(db->clayer(), db->layerZero());
}

// An object may have several readers or one writer, never both. The test walks one line through
// these states and checks the status at each step.
TEST_F(Drawing, OpenStatusesFollowTheProtocol) {
  ZcDbObjectId line = add(new ZcDbLine({0, 0, 0}, {1, 0, 0}));
  ZcDbObject* a = nullptr;
  ZcDbObject* b = nullptr;

  EXPECT_EQ(zcdbOpenObject(a, ZcDbObjectId(), ZcDb::kForRead), Zcad::eNullObjectId);
  // Asking for an unused handle with create set gives an id with no object behind it. That id is
  // not null, so the status differs from the one above.
  EXPECT_EQ(zcdbOpenObject(a, db->idForHandle(0xFFFFF, /*create=*/true), ZcDb::kForRead), Zcad::eInvalidObjectId);

  // Two readers; no writer while they read.
  ASSERT_EQ(zcdbOpenObject(a, line, ZcDb::kForRead), Zcad::eOk);
  ASSERT_EQ(zcdbOpenObject(b, line, ZcDb::kForRead), Zcad::eOk);
  ZcDbObject* w = nullptr;
  EXPECT_EQ(zcdbOpenObject(w, line, ZcDb::kForWrite), Zcad::eWasOpenForRead);
  EXPECT_EQ(w, nullptr);
  // While b still reads, a cannot become the writer. After b closes, the same call succeeds.
  EXPECT_EQ(a->upgradeOpen(), Zcad::eWasOpenForRead);
  EXPECT_EQ(b->close(), Zcad::eOk);
  EXPECT_EQ(a->upgradeOpen(), Zcad::eOk);  // the only reader may become the writer
  EXPECT_EQ(zcdbOpenObject(b, line, ZcDb::kForRead), Zcad::eWasOpenForWrite);
  EXPECT_EQ(zcdbOpenObject(b, line, ZcDb::kForWrite), Zcad::eWasOpenForWrite);
  EXPECT_EQ(a->close(), Zcad::eOk);
  // Close only what you opened: a second close reports it.
  EXPECT_EQ(a->close(), Zcad::eNotOpenForRead);

  // An object outside a database has no open state, so close has its own status for it.
  ZcDbLine loose;
  EXPECT_EQ(loose.close(), Zcad::eNotInDatabase);
}

TEST_F(Drawing, OpenAsAClassChecksTheKind) {
  ZcDbObjectId line = add(new ZcDbLine({0, 0, 0}, {1, 0, 0}));
  ZcDbCircle* circle = nullptr;
  // The line exists and could be opened; the refusal comes from the pointer's class, and the
  // pointer stays null.
  EXPECT_EQ(zcdbOpenObject(circle, line, ZcDb::kForWrite), Zcad::eNotThatKindOfClass);
  EXPECT_EQ(circle, nullptr);
  // Nothing stays open after the refusal.
  ZcDbObjectPointer<ZcDbCurve> curve(line, ZcDb::kForWrite);
  ASSERT_EQ(curve.openStatus(), Zcad::eOk);
  EXPECT_TRUE(curve->isKindOf(ZcDbEntity::desc()));
  EXPECT_FALSE(curve->isKindOf(ZcDbCircle::desc()));
  EXPECT_EQ(ZcDbLine::cast(curve.get()), curve.get());
  EXPECT_EQ(line.objectClass(), ZcDbLine::desc());
  EXPECT_STREQ(curve->dxfName(), L"LINE");
}

TEST_F(Drawing, ErasedObjectsOpenOnlyWhenAskedAndUnerase) {
  ZcDbObjectId line = add(new ZcDbLine({0, 0, 0}, {1, 0, 0}));
  ZcDbObject* o = nullptr;
  ASSERT_EQ(zcdbOpenObject(o, line, ZcDb::kForRead), Zcad::eOk);
  // Erasing changes the object, so an open for read is not enough.
  EXPECT_EQ(o->erase(), Zcad::eNotOpenForWrite);
  o->close();

  ASSERT_EQ(zcdbOpenObject(o, line, ZcDb::kForWrite), Zcad::eOk);
  EXPECT_EQ(o->erase(), Zcad::eOk);
  EXPECT_EQ(o->erase(), Zcad::eWasErased);
  o->close();
  EXPECT_TRUE(line.isErased());
  // Erasing leaves the id usable: it still names the object, which can be opened with openErased
  // and brought back.
  EXPECT_TRUE(line.isValid());
  EXPECT_EQ(zcdbOpenObject(o, line, ZcDb::kForRead), Zcad::eWasErased);

  ASSERT_EQ(zcdbOpenObject(o, line, ZcDb::kForWrite, /*openErased=*/true), Zcad::eOk);
  EXPECT_EQ(o->erase(/*erasing=*/false), Zcad::eOk);
  EXPECT_EQ(o->erase(/*erasing=*/false), Zcad::eWasNotErased);
  o->close();
  EXPECT_FALSE(line.isErased());
}

TEST_F(Drawing, HandlesAreUniqueHexAndFindTheirObjects) {
  std::unordered_set<uint64_t> seen;
  ZcDbObjectId last;
  for (int i = 0; i < 50; ++i) {
    last = add(new ZcDbLine({0, 0, 0}, {double(i), 1, 0}));
    // insert reports false for a value already in the set, so a handle given out twice fails here.
    EXPECT_TRUE(seen.insert(last.handle().value()).second);
  }
  std::wstring text = last.handle().text();
  EXPECT_EQ(ZcDbHandle(text.c_str()), last.handle());
  for (wchar_t c : text) EXPECT_TRUE(iswdigit(c) || (c >= L'A' && c <= L'F')) << text;
  // The seed is the next handle to give out, so it must lie above the last one used.
  EXPECT_GT(db->handseed().value(), last.handle().value());

  ads_name name;
  ASSERT_EQ(zcdbHandEnt(text.c_str(), name), RTNORM);
  ZcDbObjectId back;
  ASSERT_EQ(zcdbGetObjectId(back, name), Zcad::eOk);
  EXPECT_EQ(back, last);
  // FFFFFF is well-formed hex but no object here has that handle, while the next text is not a
  // number at all. Both give the same error.
  EXPECT_EQ(zcdbHandEnt(L"FFFFFF", name), RTERROR);
  EXPECT_EQ(zcdbHandEnt(L"not hex", name), RTERROR);
}

TEST_F(Drawing, HandlesFromFilesKeepTheSeedAboveThem) {
  db->idForHandle(0x500, /*create=*/true);
  EXPECT_GT(db->handseed().value(), 0x500u);
  // 0x10 is 16 and the handle in use is 0x500, or 1280. Accepting the lower seed would lead to
  // handles being given out twice.
  db->setHandseed(ZcDbHandle(0x10));  // below a handle in use: refused
  EXPECT_GT(db->handseed().value(), 0x500u);
  // One more than this handle wraps round to 0, the null handle. New objects must still get
  // distinct handles that are neither null nor this one.
  db->idForHandle(~0ull, /*create=*/true);  // the largest handle there is
  ZcDbObjectId a = add(new ZcDbLine({0, 0, 0}, {1, 0, 0}));
  ZcDbObjectId b = add(new ZcDbLine({0, 0, 0}, {2, 0, 0}));
  EXPECT_FALSE(a.handle().isNull());
  EXPECT_NE(a.handle(), b.handle());
  EXPECT_NE(a.handle().value(), ~0ull);
}

// Either case is read: 1F is 1 * 16 + 15 = 31. One bad digit voids the whole text, so 12G gives 0
// and not 0x12. Sixteen F digits fill the 64 bits; a seventeenth digit would overflow and also
// gives 0.
TEST(ZcDbHandleText, ParsesAndPrints) {
  struct Case {
    const wchar_t* text;
    uint64_t value;
  } cases[] = {{L"1F", 0x1F}, {L"1f", 0x1F}, {L"0", 0}, {L"", 0}, {L"12G", 0}, {L"FFFFFFFFFFFFFFFF", ~0ull},
               {L"10000000000000000", 0}};
  for (const Case& c : cases) EXPECT_EQ(ZcDbHandle(c.text).value(), c.value) << c.text;
  EXPECT_EQ(ZcDbHandle(0xABCull).text(), L"ABC");
}

TEST(ZcArrayGrowth, GrowsByItsLengthAndKeepsOrder) {
  ZcArray<int> a(0, 8);
  EXPECT_EQ(a.growLength(), 8);
  for (int i = 0; i < 20; ++i) a.append(i);
  EXPECT_EQ(a.length(), 20);
  EXPECT_GE(a.physicalLength(), 20);
  // Removing index 0 shifts the rest down and inserting 99 shifts them back up, so the value 5 is
  // at index 5 again. find returns an index, while remove takes a value.
  a.removeAt(0);
  a.insertAt(0, 99);
  EXPECT_EQ(a[0], 99);
  EXPECT_EQ(a.find(5), 5);
  EXPECT_TRUE(a.remove(5));
  EXPECT_FALSE(a.contains(5));
  EXPECT_EQ(a.last(), 19);
}
