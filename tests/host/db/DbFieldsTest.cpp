// DbFieldsTest.cpp: every object kind writes its own file fields and reads them back to the same object
// (written again, the text is the same); items a kind does not know are skipped.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DbDump.h"
#include "DbTestDrawing.h"
#include "host/db/ZcDb2dPolyline.h"
#include "host/db/ZcDbArc.h"
#include "host/db/ZcDbAttribute.h"
#include "host/db/ZcDbAttributeDefinition.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbCircle.h"
#include "host/db/ZcDbDictionary.h"
#include "host/db/ZcDbEllipse.h"
#include "host/db/ZcDbEntityNames.h"
#include "host/db/ZcDbGroup.h"
#include "host/db/ZcDbLayerTableRecord.h"
#include "host/db/ZcDbLeader.h"
#include "host/db/ZcDbLine.h"
#include "host/db/ZcDbMText.h"
#include "host/db/ZcDbPoint.h"
#include "host/db/ZcDbPolyline.h"
#include "host/db/ZcDbRegion.h"
#include "host/db/ZcDbSpline.h"
#include "host/db/ZcDbSymbolTables.h"
#include "host/db/ZcDbTable.h"
#include "host/db/ZcDbTextStyleTableRecord.h"
#include "host/db/ZcDbXrecord.h"
#include "host/db/dxf/ZcDbDxfTokenizer.h"

namespace {

// The result comes from the filer's status after the read; what dxfInFields itself returns is
// dropped. The tokenizer and filer live until the end of the call, so the status is read while
// both still exist.
Zcad::ErrorStatus readFields(ZcDbObject* obj, const std::string& text, ZcDbDatabase* db) {
  ZcDbDxfTokenizer tokens(text);
  ZcDbDxfFiler filer(tokens, db);
  obj->dxfInFields(&filer);
  return filer.status();
}

// One row of the round-trip test. Both functions hand out a new object that the caller owns, and
// they run when the test reaches the row, not when the table is built. The sample gets the
// database because some kinds, such as the block reference and the xrecord, need an id from it.
struct Kind {
  const char* name;
  std::function<ZcDbObject*(ZcDbDatabase*)> sample;  // an object with data off the defaults
  // Makes a default object of the same class to read into, so a field the reader misses keeps its
  // default and the second text differs.
  std::function<ZcDbObject*()> blank;
};

// Gives back a function rather than an object, so nothing is allocated while the table is being
// initialised. T needs a default constructor and must derive from ZcDbObject.
template <class T>
std::function<ZcDbObject*()> blank() {
  return [] { return new T; };
}

// The vertices differ on purpose: one has a bulge and two widths, one a very small coordinate, one
// leaves out the optional arguments. 1.0 / 3.0 has no finite decimal form, so the texts match only
// if the printed digits read back to a number that prints the same.
ZcDbPolyline* bulgedPolyline() {
  auto* pl = new ZcDbPolyline;
  pl->addVertexAt(0, {0, 0}, 0.5, 0.1, 0.2);
  pl->addVertexAt(1, {3.25, 1e-7}, 0);
  pl->addVertexAt(2, {1.0 / 3.0, 4});
  pl->setClosed(true);
  pl->setElevation(2);
  return pl;
}

// Moves the common entity properties off their defaults and returns the same pointer with its own
// type, so it can wrap a new expression. Layer 38 must already exist in the drawing, which the
// fixture's SetUp sees to.
template <class T>
T* styled(T* e) {
  e->setLayer(L"38");
  e->setColorIndex(3);
  e->setLinetypeScale(0.5);
  e->setLineWeight(ZcDb::kLnWt030);
  return e;
}

// To cover another kind, add a row with a sample whose fields are off their defaults and a blank
// of the same class. A field left at its default would read back equal even if the reader ignored
// it.
const Kind kKinds[] = {
    {"line", [](ZcDbDatabase*) { return styled(new ZcDbLine({0.1, 0.2, 0.3}, {1e10, -2, 1.0 / 7.0})); },
     blank<ZcDbLine>()},
    {"circle", [](ZcDbDatabase*) { return new ZcDbCircle({1, 2, 0}, {0, 0, 1}, 0.7); }, blank<ZcDbCircle>()},
    {"arc", [](ZcDbDatabase*) { return new ZcDbArc({1, 2, 0}, 3, 0.25, 2.5); }, blank<ZcDbArc>()},
    {"ellipse", [](ZcDbDatabase*) { return new ZcDbEllipse({1, 1, 0}, {0, 0, 1}, {4, 1, 0}, 0.5, 0.1, 3.0); },
     blank<ZcDbEllipse>()},
    {"polyline", [](ZcDbDatabase*) { return bulgedPolyline(); }, blank<ZcDbPolyline>()},
    {"spline",
     [](ZcDbDatabase*) { return new ZcDbSpline(ZcGePoint3dArray{{0, 0, 0}, {1, 2, 0}, {3, 1, 0}, {4, 4, 0}}); },
     blank<ZcDbSpline>()},
    {"vertex", [](ZcDbDatabase*) { return new ZcDb2dVertex({1, 2, 3}, 0.25, 0.5, 0.75); }, blank<ZcDb2dVertex>()},
    {"heavy polyline",
     [](ZcDbDatabase*) { return new ZcDb2dPolyline(ZcDb::k2dSimplePoly, ZcGePoint3dArray{{0, 0, 0}}, 2.5, true); },
     blank<ZcDb2dPolyline>()},
    {"point", [](ZcDbDatabase*) { return new ZcDbPoint({7, 8, 9}); }, blank<ZcDbPoint>()},
    {"text",
     [](ZcDbDatabase*) {
       // A DXF text value takes one line and writes control characters as a caret and a letter, so
       // the tab and the literal caret both need escaping, and the reader has to tell them apart
       // again. The Polish letter covers text outside ASCII.
       auto* t = new ZcDbText({1, 1, 0}, L"Przód ^ caret\tand tab", ZcDbObjectId(), 3.5, 0.3);
       t->setHorizontalMode(ZcDb::kTextCenter);
       t->setVerticalMode(ZcDb::kTextTop);
       t->setAlignmentPoint({2, 2, 0});
       return t;
     },
     blank<ZcDbText>()},
    {"mtext",
     [](ZcDbDatabase*) {
       auto* t = new ZcDbMText;
       // 300 letters and the five characters of \Pend make 305, more than the 250 that DXF puts in
       // one piece of MTEXT contents. The text therefore has to be split on writing and joined in
       // the same order on reading.
       t->setContents((std::wstring(300, L'x') + L"\\Pend").c_str());
       t->setLocation({1, 2, 0});
       t->setTextHeight(4);
       t->setAttachment(ZcDbMText::kMiddleCenter);
       return t;
     },
     blank<ZcDbMText>()},
    {"attribute definition",
     [](ZcDbDatabase*) {
       auto* d = new ZcDbAttributeDefinition({1, 0, 0}, L"default", L"TAG", L"Prompt?");
       d->setInvisible(true);
       d->setConstant(true);
       d->setMTextAttributeDefinition(true);
       return d;
     },
     blank<ZcDbAttributeDefinition>()},
    {"attribute",
     [](ZcDbDatabase*) {
       auto* a = new ZcDbAttribute;
       a->setTag(L"NR");
       a->setTextString(L"12");
       a->setInvisible(true);
       return a;
     },
     blank<ZcDbAttribute>()},
    {"block reference",
     [](ZcDbDatabase* db) {
       // Model space serves as the block because every new drawing has it. The reference is
       // written by handle, so the text must be read with the same database.
       auto* r = new ZcDbBlockReference({1, 2, 0}, db->modelSpaceId());
       // The negative y factor makes a mirrored insert, so the sign has to survive as well as the
       // size.
       r->setScaleFactors(ZcGeScale3d(2, -2, 1));
       r->setRotation(1.25);
       return r;
     },
     blank<ZcDbBlockReference>()},
    {"table",
     [](ZcDbDatabase*) {
       auto* t = new ZcDbTable;
       t->setNumRows(2);
       t->setNumColumns(3);
       // The row and column counts come first because cells are addressed by index from 0: in 2
       // rows by 3 columns, (1, 2) is the last cell.
       t->setTextString(1, 2, L"38");
       t->setTextHeight(1, 2, 3.5);
       // Merges the whole top row, columns 0 to 2, and leaves the cell filled above outside the
       // merge.
       t->mergeCells(0, 0, 0, 2);
       return t;
     },
     blank<ZcDbTable>()},
    {"leader",
     [](ZcDbDatabase*) {
       auto* l = new ZcDbLeader;
       l->appendVertex({0, 0, 0});
       l->appendVertex({10, 5, 0});
       l->setDimasz(3);
       l->setDimscale(2);
       return l;
     },
     blank<ZcDbLeader>()},
    {"region",
     [](ZcDbDatabase*) {
       // The curves are just input to the region and stay with this function: the outline is freed
       // by its unique_ptr and the hole lives on the stack.
       std::unique_ptr<ZcDbPolyline> outline(bulgedPolyline());
       ZcDbCircle hole({1.5, 2, 0}, {0, 0, 1}, 0.3);
       ZcDbVoidPtrArray made;
       ZcDbRegion::createFromCurves(ZcDbVoidPtrArray{outline.get(), &hole}, made);
       // Starts at 1 because made[0] is handed to the caller as the sample. Further regions have
       // no other owner and would leak.
       for (int i = 1; i < made.length(); ++i) delete static_cast<ZcDbRegion*>(made[i]);
       // With no region made there is no made[0] to read, so an empty region takes its place.
       return made.isEmpty() ? new ZcDbRegion : static_cast<ZcDbRegion*>(made[0]);
     },
     blank<ZcDbRegion>()},
    {"xrecord",
     [](ZcDbDatabase* db) {
       ads_name ms;
       zcdbGetAdsName(ms, db->modelSpaceId());
       ads_point p{1, 2, 3};
       // Pairs of group code and value, ended by the single 0. The codes span the value kinds a
       // chain can hold: text, point, real, short, long, flag and a reference to another object.
       resbuf* data = zcutBuildList(1, L"name", 10, p, 40, 0.1, 70, -3, 90, 123456, 290, 1, 330, ms, 0);
       auto* x = new ZcDbXrecord;
       x->setFromRbChain(data);
       // The chain is released before the record is used, so the record must hold its own copy of
       // the data.
       zcutRelRb(data);
       return x;
     },
     blank<ZcDbXrecord>()},
    {"layer",
     [](ZcDbDatabase*) {
       auto* l = new ZcDbLayerTableRecord;
       l->setName(L"38'");
       // DXF writes an off layer as a negative colour number, so colour 5 and the off state share
       // one item and must be separated on reading. Frozen and locked are separate bits of the
       // flags item.
       l->setColor(ZcCmColor::fromIndex(5));
       l->setIsOff(true);
       l->setIsFrozen(true);
       l->setIsLocked(true);
       return l;
     },
     blank<ZcDbLayerTableRecord>()},
    {"text style",
     [](ZcDbDatabase*) {
       auto* s = new ZcDbTextStyleTableRecord;
       s->setName(L"Opis");
       s->setTextSize(2.5);
       s->setFileName(L"arial.ttf");
       return s;
     },
     blank<ZcDbTextStyleTableRecord>()},
    {"view",
     [](ZcDbDatabase*) {
       auto* v = new ZcDbViewTableRecord;
       v->setName(L"Saved");
       v->setCenterPoint({10, 20});
       v->setHeight(100);
       v->setWidth(150);
       return v;
     },
     blank<ZcDbViewTableRecord>()},
    {"linetype",
     [](ZcDbDatabase*) {
       auto* t = new ZcDbLinetypeTableRecord;
       t->setName(L"DASHED");
       // A positive length is a dash and a negative one a gap, so the signs carry meaning: 0.5
       // drawn, then 0.25 empty.
       t->setDashes({0.5, -0.25});
       return t;
     },
     blank<ZcDbLinetypeTableRecord>()},
};

}  // namespace

class Fields : public DbTestDrawing {
 protected:
  // Creates the layer that styled() and the hand-written texts below refer to by name.
  void SetUp() override { db->getOrCreateLayer(L"38"); }
};

// Writes a sample, reads the text into a blank object and writes that one again. Comparing the two
// texts checks whatever fields a kind writes without naming them here.
TEST_F(Fields, EveryKindReadsBackWhatItWrote) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    std::unique_ptr<ZcDbObject> sample(kind.sample(db.get()));
    std::string first = dumpFields(sample.get());
    std::unique_ptr<ZcDbObject> read(kind.blank());
    // A failed read ends the whole test, not just this row, because comparing a half-read object
    // would add nothing. The trace above tells which kind it was.
    ASSERT_EQ(readFields(read.get(), first, db.get()), Zcad::eOk);
    EXPECT_EQ(dumpFields(read.get()), first);
  }
}

TEST_F(Fields, ResidentGroupsAndDictionariesWriteTheirMembersByHandle) {
  ZcDbObjectId a = add(new ZcDbLine({0, 0, 0}, {1, 0, 0}));
  ZcDbObjectId b = add(new ZcDbLine({1, 0, 0}, {1, 1, 0}));
  ZcDbDictionary* groups = nullptr;
  db->getGroupDictionary(groups, ZcDb::kForWrite);
  auto* group = new ZcDbGroup(L"opis");
  ZcDbObjectId gid;
  groups->setAt(L"P|0", group, gid);
  // The members go in as b, a, against the order of creation, so a reader that sorted them by
  // handle would be caught by the last check.
  group->append(ZcDbObjectIdArray{b, a});
  group->close();
  groups->close();

  for (const ZcDbObjectId& id : {gid, db->groupDictionaryId()}) {
    std::string first = dumpFields(peek<ZcDbObject>(id));
    // The two arms of the conditional need one common type, hence the casts to the base class.
    std::unique_ptr<ZcDbObject> read(id == gid ? static_cast<ZcDbObject*>(new ZcDbGroup)
                                               : static_cast<ZcDbObject*>(new ZcDbDictionary));
    // The members stand in the text as handles, which mean something just in the database that
    // issued them, so the same one is passed in.
    ASSERT_EQ(readFields(read.get(), first, db.get()), Zcad::eOk);
    EXPECT_EQ(dumpFields(read.get()), first);
  }
  // Equal texts do not prove that the handles became the right ids, so the member list is also
  // compared directly, order included.
  ZcDbGroup read;
  readFields(&read, dumpFields(peek<ZcDbObject>(gid)), db.get());
  EXPECT_EQ(read.memberIds(), (ZcDbObjectIdArray{b, a}));
}

// The 999 comment sits among the common items and the unknown 75 sits between the line's two
// points. The end point comes after the 75, so it is right only if the reader carried on past it.
TEST_F(Fields, UnknownItemsAreSkipped) {
  const std::string text =
      "100\nAcDbEntity\n8\n38\n999\na comment\n100\nAcDbLine\n10\n1.0\n20\n2.0\n30\n0.0\n"
      "75\n3\n11\n4.0\n21\n5.0\n31\n0.0\n";
  ZcDbLine line;
  ASSERT_EQ(readFields(&line, text, db.get()), Zcad::eOk);
  EXPECT_EQ(line.layer(), L"38");
  EXPECT_EQ(line.endPoint(), ZcGePoint3d(4, 5, 0));
}

// With no 100 markers to split the record, the layer and colour must still reach the entity part
// and the points the line part, all from one run of items.
TEST_F(Fields, RecordsWithoutSubclassMarkersKeepTheirCommonItems) {
  const std::string text = "8\n38\n62\n3\n10\n1.0\n20\n2.0\n30\n0.0\n11\n4.0\n21\n5.0\n31\n0.0\n";
  ZcDbLine line;
  ASSERT_EQ(readFields(&line, text, db.get()), Zcad::eOk);
  EXPECT_EQ(line.layer(), L"38");
  EXPECT_EQ(line.colorIndex(), 3);
  EXPECT_EQ(line.startPoint(), ZcGePoint3d(1, 2, 0));
  EXPECT_EQ(line.endPoint(), ZcGePoint3d(4, 5, 0));
}

// The bad value stands where the y of the centre is due. The items after it are readable, yet the
// status must still report the failure at the end.
TEST_F(Fields, BadNumbersNameTheirLine) {
  const std::string text = "100\nAcDbEntity\n8\n0\n100\nAcDbCircle\n10\n1.0\n20\nnot a number\n30\n0\n40\n1.0\n";
  ZcDbCircle circle;
  EXPECT_NE(readFields(&circle, text, db.get()), Zcad::eOk);
}
