// DbGroupDictionaryTest.cpp: groups seen from their members' data lists, dictionaries (nested, keys without
// regard to case), Xrecords and extended data.
#include <gtest/gtest.h>

#include <cwchar>

#include "DbTestDrawing.h"
#include "host/db/ZcDbDictionary.h"
#include "host/db/ZcDbEntityNames.h"
#include "host/db/ZcDbGroup.h"
#include "host/db/ZcDbLine.h"
#include "host/db/ZcDbXrecord.h"

namespace {

// The group a data list points at among its 330 entries, as a module finds a piece from an entity.
ZcDbObjectId firstGroupInDataList(const ZcDbObjectId& id) {
  ads_name name;
  zcdbGetAdsName(name, id);
  resbuf* list = zcdbEntGet(name);
  ZcDbObjectId found;
  // Stops at the first group found. The id stays null if the list is null or holds no group.
  for (resbuf* rb = list; rb && found.isNull(); rb = rb->rbnext) {
    // Other objects, such as the owner, are also listed under 330, so the code alone does not
    // prove a group; the class check below decides.
    if (rb->restype != 330) continue;
    ZcDbObjectId target;
    zcdbGetObjectId(target, rb->resval.rlname);
    if (target.objectClass() == ZcDbGroup::desc()) found = target;
  }
  // The id was copied out as a value, so it outlives the list it came from.
  zcutRelRb(list);
  return found;
}

}  // namespace

class Groups : public DbTestDrawing {
 protected:
  // Puts the group into the dictionary before adding members, because append compares databases
  // and the group has none until setAt makes it resident. setAt leaves the group open for write,
  // so it is closed here once the members are in.
  ZcDbObjectId makeGroup(const wchar_t* name, const ZcDbObjectIdArray& members) {
    ZcDbDictionary* dict = nullptr;
    EXPECT_EQ(db->getGroupDictionary(dict, ZcDb::kForWrite), Zcad::eOk);
    auto* group = new ZcDbGroup(L"", /*selectable=*/true);
    ZcDbObjectId id;
    EXPECT_EQ(dict->setAt(name, group, id), Zcad::eOk);
    dict->close();
    EXPECT_EQ(group->append(members), Zcad::eOk);
    group->close();
    return id;
  }
};

// Checks the link from both ends: a member lists its group under 330, and the group lists its
// members under 340. The loose line shows that the search finds nothing for an entity outside any
// group.
TEST_F(Groups, MembersCarryTheGroupAsReactorInTheirDataList) {
  ZcDbObjectId a = add(new ZcDbLine({0, 0, 0}, {1, 0, 0}));
  ZcDbObjectId b = add(new ZcDbLine({1, 0, 0}, {1, 1, 0}));
  ZcDbObjectId loose = add(new ZcDbLine({5, 5, 0}, {6, 6, 0}));
  ZcDbObjectId group = makeGroup(L"FRONT|0", {a, b});

  EXPECT_EQ(firstGroupInDataList(a), group);
  EXPECT_EQ(firstGroupInDataList(b), group);
  EXPECT_TRUE(firstGroupInDataList(loose).isNull());
  // The group was made with an empty description, so this name can come only from its dictionary
  // key.
  EXPECT_EQ(peek<ZcDbGroup>(group)->name(), L"FRONT|0");

  // The group's own data list carries its subclass marker and its members in order.
  ads_name name;
  zcdbGetAdsName(name, group);
  resbuf* list = zcdbEntGet(name);
  bool marker = false;
  ZcDbObjectIdArray members;
  for (resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == 100 && std::wcscmp(rb->resval.rstring, L"AcDbGroup") == 0) marker = true;
    if (rb->restype == 340) {
      ZcDbObjectId m;
      zcdbGetObjectId(m, rb->resval.rlname);
      members.append(m);
    }
  }
  zcutRelRb(list);
  EXPECT_TRUE(marker);
  EXPECT_EQ(members, (ZcDbObjectIdArray{a, b}));
}

// The group stays open for write through the edits and is closed before the dictionary is
// searched. The first member is refused as a duplicate, removed, then refused again as no longer
// in the group, which leaves one of the two.
TEST_F(Groups, RemovingAMemberDropsItsReactorAndRenameKeepsMembers) {
  ZcDbObjectId a = add(new ZcDbLine({0, 0, 0}, {1, 0, 0}));
  ZcDbObjectId b = add(new ZcDbLine({1, 0, 0}, {1, 1, 0}));
  ZcDbObjectId id = makeGroup(L"BACK|0", {a, b});
  ZcDbObjectPointer<ZcDbGroup> group(id, ZcDb::kForWrite);
  ASSERT_EQ(group.openStatus(), Zcad::eOk);
  EXPECT_EQ(group->append(a), Zcad::eDuplicateKey);
  EXPECT_EQ(group->remove(a), Zcad::eOk);
  EXPECT_EQ(group->remove(a), Zcad::eNotInGroup);
  // Removal has to clear the member's side of the link too, or the line would still list a group
  // it no longer belongs to.
  EXPECT_FALSE(peek<ZcDbEntity>(a)->hasPersistentReactor(id));
  // Renaming changes the dictionary key, not just a field of the group: below, the new key finds
  // the same id and the old key finds nothing.
  EXPECT_EQ(group->setName(L"BACK|38"), Zcad::eOk);
  EXPECT_EQ(group->name(), L"BACK|38");
  EXPECT_EQ(group->numEntities(), 1);
  group.close();

  ZcDbDictionary* dict = nullptr;
  ASSERT_EQ(db->getGroupDictionary(dict, ZcDb::kForRead), Zcad::eOk);
  ZcDbObjectId found;
  EXPECT_EQ(dict->getAt(L"back|38", found), Zcad::eOk);  // keys without regard to case
  EXPECT_EQ(found, id);
  EXPECT_EQ(dict->getAt(L"BACK|0", found), Zcad::eKeyNotFound);
  dict->close();
}

// Each refusal has its own status: a line from another database, a layer record that is not an
// entity, and a null id. The other database is declared first, so it outlives the open group.
TEST_F(Groups, OnlyEntitiesOfTheSameDatabaseJoin) {
  ZcDbDatabase other;
  ZcDbObjectId foreign = add(new ZcDbLine({0, 0, 0}, {1, 0, 0}), &other);
  ZcDbObjectId id = makeGroup(L"G", {});
  ZcDbObjectPointer<ZcDbGroup> group(id, ZcDb::kForWrite);
  EXPECT_EQ(group->append(foreign), Zcad::eWrongDatabase);
  EXPECT_EQ(group->append(db->layerZero()), Zcad::eNotThatKindOfClass);
  EXPECT_EQ(group->append(ZcDbObjectId()), Zcad::eNullObjectId);
}

using Dictionaries = DbTestDrawing;

TEST_F(Dictionaries, NestedEntriesAndXrecordsKeepTheirData) {
  ZcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod, ZcDb::kForWrite), Zcad::eOk);
  // Once setAt succeeds the database owns the new dictionary, but it stays open for write after
  // its parent is closed. It is closed further down, when the record is in it.
  auto* kroja = new ZcDbDictionary;
  ZcDbObjectId krojaId;
  ASSERT_EQ(nod->setAt(L"Kroja", kroja, krojaId), Zcad::eOk);
  nod->close();

  ZcDbObjectId line = add(new ZcDbLine({0, 0, 0}, {1, 0, 0}));
  ads_name lineName;
  zcdbGetAdsName(lineName, line);
  resbuf* data = zcutBuildList(1, L"FRONT", 70, 2, 40, 1.5, 330, lineName, 0);
  auto* rec = new ZcDbXrecord;
  ZcDbObjectId recId;
  ASSERT_EQ(kroja->setAt(L"FRONT", rec, recId), Zcad::eOk);
  ASSERT_EQ(rec->setFromRbChain(data), Zcad::eOk);
  rec->close();
  kroja->close();

  // 1001 starts extended data and is not allowed in an xrecord. The refused record was never added
  // to a dictionary, so the test still owns it and deletes it.
  const resbuf* bad = zcutBuildList(1001, L"X", 0);
  auto* other = new ZcDbXrecord;
  EXPECT_EQ(other->setFromRbChain(bad), Zcad::eInvalidResBuf);
  delete other;
  zcutRelRb(const_cast<resbuf*>(bad));

  // rbChain builds a new chain for the caller to release. The source chain was kept until now for
  // this comparison.
  resbuf* back = peek<ZcDbXrecord>(recId)->rbChain();
  EXPECT_TRUE(zcdbRbChainsEqual(back, data));
  zcutRelRb(back);
  zcutRelRb(data);

  // Ownership follows the nesting: the record belongs to the inner dictionary, and that one to the
  // named objects dictionary.
  EXPECT_EQ(peek<ZcDbObject>(recId)->ownerId(), krojaId);
  EXPECT_EQ(peek<ZcDbObject>(krojaId)->ownerId(), db->namedObjectsDictionaryId());
  std::wstring key;
  EXPECT_EQ(peek<ZcDbDictionary>(krojaId)->nameAt(recId, key), Zcad::eOk);
  EXPECT_EQ(key, L"FRONT");
}

// K and k are the same key, so the second setAt replaces the first record. The old id still exists
// but reports itself erased, and a lookup gives the new one.
TEST_F(Dictionaries, SetAtUnderAnExistingKeyErasesTheOldEntry) {
  ZcDbObjectPointer<ZcDbDictionary> nod(db->namedObjectsDictionaryId(), ZcDb::kForWrite);
  auto* first = new ZcDbXrecord;
  ZcDbObjectId a, b;
  ASSERT_EQ(nod->setAt(L"K", first, a), Zcad::eOk);
  first->close();
  auto* second = new ZcDbXrecord;
  ASSERT_EQ(nod->setAt(L"k", second, b), Zcad::eOk);
  second->close();
  EXPECT_TRUE(a.isErased());
  ZcDbObjectId now;
  EXPECT_EQ(nod->getAt(L"K", now), Zcad::eOk);
  EXPECT_EQ(now, b);
  ZcDbXrecord unkeyed;  // refused, so it stays the caller's
  EXPECT_EQ(nod->setAt(L"", &unkeyed, now), Zcad::eInvalidInput);
  EXPECT_FALSE(unkeyed.isDatabaseResident());
}

TEST_F(Dictionaries, ExtendedDataPerApplication) {
  // The pointer holds the line open for write through the whole test, as each setXData call needs.
  ZcDbObjectPointer<ZcDbLine> line(add(new ZcDbLine({0, 0, 0}, {1, 0, 0})), ZcDb::kForWrite);
  resbuf* part = zcutBuildList(1001, L"KrojaPart", 1000, L"FRONT", 1071, 1, 1071, 2, 0);
  // Data is refused until its application is registered. The chain is unchanged by the refusal, so
  // the same one is passed again after registerApp.
  EXPECT_EQ(line->setXData(part), Zcad::eRegappIdNotFound);
  ASSERT_EQ(db->registerApp(L"KrojaPart"), Zcad::eOk);
  ASSERT_EQ(db->registerApp(L"Other"), Zcad::eOk);
  ASSERT_EQ(line->setXData(part), Zcad::eOk);
  resbuf* other = zcutBuildList(1001, L"Other", 1040, 2.5, 1070, 7, 0);
  // Data of a second application is stored beside the first, not over it; both are read back
  // below.
  ASSERT_EQ(line->setXData(other), Zcad::eOk);

  resbuf* back = line->xData(L"KrojaPart");
  EXPECT_TRUE(zcdbRbChainsEqual(back, part));
  zcutRelRb(back);
  // Application names, like dictionary keys, are matched without regard to case.
  back = line->xData(L"other");
  EXPECT_TRUE(zcdbRbChainsEqual(back, other));
  zcutRelRb(back);

  // An application named alone removes its data.
  resbuf* clear = zcutBuildList(1001, L"KrojaPart", 0);
  ASSERT_EQ(line->setXData(clear), Zcad::eOk);
  EXPECT_EQ(line->xData(L"KrojaPart"), nullptr);
  EXPECT_EQ(line->xDataApplications(), std::vector<std::wstring>{L"Other"});

  ads_point p{1, 2, 3};
  resbuf* notXData = zcutBuildList(1001, L"Other", 10, p, 0);
  // Extended data codes start at 1000, so a plain point under 10 is refused even after a
  // registered application name.
  EXPECT_EQ(line->setXData(notXData), Zcad::eInvalidResBuf);
  // setXData leaves its argument with the caller whether it accepts or refuses it, so all four
  // chains are released here.
  for (resbuf* rb : {part, other, clear, notXData}) zcutRelRb(rb);
}

TEST_F(Dictionaries, DataListsCarryTheObjectsOwnItemsAndExtendedData) {
  ZcDbObjectId id = add(new ZcDbLine({1, 2, 0}, {3, 4, 0}));
  db->registerApp(L"Kroja");
  {
    // The inner scope closes the line again before its data list is asked for.
    ZcDbObjectPointer<ZcDbLine> line(id, ZcDb::kForWrite);
    resbuf* xd = zcutBuildList(1001, L"Kroja", 1000, L"Form", 0);
    ASSERT_EQ(line->setXData(xd), Zcad::eOk);
    zcutRelRb(xd);
  }
  ads_name name;
  zcdbGetAdsName(name, id);
  // Extended data is returned for the applications named in this chain; without it the list would
  // hold just the object's own items.
  resbuf* apps = zcutBuildList(RTSTR, L"Kroja", 0);
  resbuf* list = zcdbEntGetX(name, apps);
  ASSERT_NE(list, nullptr);
  bool sawType = false, sawEnd = false, sawXData = false;
  int afterMarker = 0;
  for (resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == 0) sawType = std::wcscmp(rb->resval.rstring, L"LINE") == 0;
    if (rb->restype == 11) sawEnd = rb->resval.rpoint[0] == 3 && rb->resval.rpoint[1] == 4;
    // -3 marks where the extended data begins, so a 1000 counts only after it has been seen.
    if (rb->restype == -3) afterMarker = 1;
    if (afterMarker && rb->restype == 1000) sawXData = std::wcscmp(rb->resval.rstring, L"Form") == 0;
  }
  EXPECT_TRUE(sawType);
  EXPECT_TRUE(sawEnd);
  EXPECT_TRUE(sawXData);
  zcutRelRb(list);
  zcutRelRb(apps);

  // A name of two zeros refers to no entity, so the result is null and there is nothing to
  // release.
  ads_name nothing = {0, 0};
  EXPECT_EQ(zcdbEntGet(nothing), nullptr);
}
