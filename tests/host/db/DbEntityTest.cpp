// DbEntityTest.cpp: common entity properties and defaults, curve operations through the host's curve
// interface, transforms and copies, explosion, splines, regions, block references with attributes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "DbTestDrawing.h"
#include "host/db/ZcDb2dPolyline.h"
#include "host/db/ZcDbArc.h"
#include "host/db/ZcDbAttribute.h"
#include "host/db/ZcDbAttributeDefinition.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbCircle.h"
#include "host/db/ZcDbEllipse.h"
#include "host/db/ZcDbLayerStates.h"
#include "host/db/ZcDbLayerTableRecord.h"
#include "host/db/ZcDbLeader.h"
#include "host/db/ZcDbLine.h"
#include "host/db/ZcDbMText.h"
#include "host/db/ZcDbPoint.h"
#include "host/db/ZcDbPolyline.h"
#include "host/db/ZcDbRegion.h"
#include "host/db/ZcDbSpline.h"
#include "host/db/ZcDbTable.h"

namespace {
// Exercises entities both as free objects on the stack and as residents of a test drawing. Free
// entities are changed and queried directly; resident ones are added first, then read through peek
// or opened for write in a short scope. Operations report a Zcad status and put their results into
// out parameters, so a test asserts the status before it reads the result. New entities come back
// as raw pointers that the caller must delete, which Owned does for arrays and unique_ptr for
// single ones.
constexpr double kPi = 3.141592653589793;

// Compares axis by axis, so tol bounds each coordinate and not the distance. The checks are
// non-fatal: a miss is reported and the test runs on.
void expectNear(const ZcGePoint3d& a, const ZcGePoint3d& b, double tol = 1e-9) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Owns the entities an operation handed back.
struct Owned {
  // Passed as the out array of split, offset, explode and region calls. Put in nothing that a
  // drawing owns, since the destructor deletes each item.
  ZcDbVoidPtrArray items;
  ~Owned() {
    // Deleting a void pointer is undefined, so each item is cast back to the entity base first.
    for (void* p : items) delete static_cast<ZcDbEntity*>(p);
  }
  // Does no range check of its own; callers assert the length of items before they index.
  ZcDbEntity* at(int i) const { return static_cast<ZcDbEntity*>(items[i]); }
};

// A counter-clockwise square with its lower left corner at the origin. The closing edge comes from
// the closed flag, not from a fifth vertex. The caller owns the result.
ZcDbPolyline* square(double size) {
  auto* pl = new ZcDbPolyline;
  pl->addVertexAt(0, {0, 0});
  pl->addVertexAt(1, {size, 0});
  pl->addVertexAt(2, {size, size});
  pl->addVertexAt(3, {0, size});
  pl->setClosed(true);
  return pl;
}
}  // namespace

using Entities = DbTestDrawing;

// Checks that a new entity starts on layer 0 with colour by layer, and takes the drawing's current
// settings when asked to.
TEST_F(Entities, DatabaseDefaultsAndPropertiesFromAnother) {
  ZcDbObjectId size38 = db->getOrCreateLayer(L"38");
  ASSERT_FALSE(size38.isNull());
  // The current layer is set by id, so the layer has to exist beforehand.
  ASSERT_EQ(db->setClayer(size38), Zcad::eOk);
  db->setCecolor(ZcCmColor::fromIndex(3));
  db->setCelweight(ZcDb::kLnWt030);

  ZcDbLine line({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(line.layer(), L"0");
  // 256 is the colour index for "by layer".
  EXPECT_EQ(line.colorIndex(), 256);
  // The line takes the settings of the drawing passed in although it is never added to it.
  line.setDatabaseDefaults(db.get());
  EXPECT_EQ(line.layer(), L"38");
  EXPECT_EQ(line.colorIndex(), 3);
  EXPECT_EQ(line.lineWeight(), ZcDb::kLnWt030);

  ZcDbCircle circle({0, 0, 0}, {0, 0, 1}, 1);
  EXPECT_EQ(circle.setPropertiesFrom(&line), Zcad::eOk);
  EXPECT_EQ(circle.layer(), L"38");
  // Valid indices run from 0 (by block) to 256 (by layer), so 257 is the first one refused.
  EXPECT_EQ(circle.setColorIndex(257), Zcad::eOutOfRange);
  EXPECT_EQ(circle.setColorIndex(0), Zcad::eOk);
  EXPECT_TRUE(circle.color().isByBlock());
}

TEST_F(Entities, ResidentEntitiesTakeOnlyExistingLayers) {
  ZcDbObjectPointer<ZcDbLine> line(add(new ZcDbLine({0, 0, 0}, {1, 0, 0})), ZcDb::kForWrite);
  // An entity in a drawing refers to its layer by a record there, so an unknown name is refused
  // and not created on the fly.
  EXPECT_EQ(line->setLayer(L"missing"), Zcad::eInvalidLayer);
  EXPECT_EQ(line->setLayer(L"DEFPOINTS"), Zcad::eOk);
  EXPECT_EQ(line->layerId(), db->layerId(L"DEFPOINTS"));
}

TEST_F(Entities, CurveQueriesGoThroughTheKernel) {
  ZcDbLine line({0, 0, 0}, {10, 0, 0});
  double d = 0;
  ZcGePoint3d p;
  ASSERT_EQ(line.getDistAtPoint({4, 0, 0}, d), Zcad::eOk);
  EXPECT_NEAR(d, 4, 1e-9);
  // The foot of the perpendicular from (3, 5) on the x axis is (3, 0).
  ASSERT_EQ(line.getClosestPointTo({3, 5, 0}, p), Zcad::eOk);
  expectNear(p, {3, 0, 0});
  // Here the foot would be (-3, 0), before the start of the line. Without extension the nearest
  // point is the start itself.
  ASSERT_EQ(line.getClosestPointTo({-3, 5, 0}, p, /*extend=*/false), Zcad::eOk);
  expectNear(p, {0, 0, 0});

  // A quarter circle of radius 2 is 2 * pi / 2 = pi long, so the distance pi below is exactly its
  // end, (0, 2).
  ZcDbArc arc({0, 0, 0}, 2, 0, kPi / 2);
  double end = 0;
  ASSERT_EQ(arc.getEndParam(end), Zcad::eOk);
  ASSERT_EQ(arc.getDistAtParam(end, d), Zcad::eOk);
  EXPECT_NEAR(d, kPi, 1e-9);
  ASSERT_EQ(arc.getPointAtDist(kPi, p), Zcad::eOk);
  expectNear(p, {0, 2, 0}, 1e-7);

  // A change of geometry reaches the cached kernel curve.
  line.setEndPoint({20, 0, 0});
  ASSERT_EQ(line.getEndPoint(p), Zcad::eOk);
  expectNear(p, {20, 0, 0});
}

TEST_F(Entities, SplitOffsetAndExtendMakeEntitiesOfTheSameKind) {
  ZcDbLine line({0, 0, 0}, {10, 0, 0});
  line.setColorIndex(5);
  Owned pieces;
  // One split point gives two pieces, ordered from the start of the curve; each keeps the
  // properties of the source, here colour 5.
  ASSERT_EQ(line.getSplitCurves(ZcGePoint3dArray{{4, 0, 0}}, pieces.items), Zcad::eOk);
  ASSERT_EQ(pieces.items.length(), 2);
  ASSERT_NE(ZcDbLine::cast(pieces.at(0)), nullptr);
  EXPECT_EQ(pieces.at(1)->colorIndex(), 5);
  expectNear(ZcDbLine::cast(pieces.at(0))->endPoint(), {4, 0, 0});

  Owned offset;
  ASSERT_EQ(line.getOffsetCurves(2, offset.items), Zcad::eOk);
  ASSERT_EQ(offset.items.length(), 1);
  // The absolute value leaves open on which side of the line a positive offset falls.
  EXPECT_NEAR(std::fabs(ZcDbLine::cast(offset.at(0))->startPoint().y), 2, 1e-9);

  // With extendStart false the end moves, from x = 10 to x = 15.
  ASSERT_EQ(line.extend(/*extendStart=*/false, {15, 0, 0}), Zcad::eOk);
  expectNear(line.endPoint(), {15, 0, 0});
}

// Line a stops at x = 4 and b stands at x = 5, so they meet only if a is lengthened. kExtendThis
// extends the object the call is made on, not the argument.
TEST_F(Entities, IntersectionsHonourTheExtendMode) {
  ZcDbLine a({0, 0, 0}, {4, 0, 0});
  ZcDbLine b({5, -1, 0}, {5, 1, 0});
  ZcGePoint3dArray none, extended;
  ASSERT_EQ(a.intersectWith(&b, ZcDb::kOnBothOperands, none), Zcad::eOk);
  EXPECT_TRUE(none.isEmpty());
  ASSERT_EQ(a.intersectWith(&b, ZcDb::kExtendThis, extended), Zcad::eOk);
  ASSERT_EQ(extended.length(), 1);
  expectNear(extended[0], {5, 0, 0});
}

TEST_F(Entities, TransformedCopiesLeaveTheOriginal) {
  ZcDbCircle circle({1, 1, 0}, {0, 0, 1}, 2);
  ZcDbEntity* copy = nullptr;
  ASSERT_EQ(circle.getTransformedCopy(ZcGeMatrix3d::translation({10, 0, 0}), copy), Zcad::eOk);
  // Takes ownership before the checks, so the copy is deleted however the test ends.
  std::unique_ptr<ZcDbEntity> owned(copy);
  expectNear(ZcDbCircle::cast(copy)->center(), {11, 1, 0});
  expectNear(circle.center(), {1, 1, 0});

  ZcDbExtents box;
  ASSERT_EQ(circle.getGeomExtents(box), Zcad::eOk);
  // Centre 1 plus and minus radius 2 gives -1 and 3 on both axes. The tolerance is looser than the
  // default.
  expectNear(box.minPoint(), {-1, -1, 0}, 1e-6);
  expectNear(box.maxPoint(), {3, 3, 0}, 1e-6);

  // A circle scaled unevenly cannot stay a circle.
  ZcGeMatrix3d stretch;
  // The matrix starts as identity, so this doubles x and leaves y and z.
  stretch(0, 0) = 2;
  EXPECT_NE(circle.transformBy(stretch), Zcad::eOk);
  // The refused transform must not have moved the circle halfway.
  expectNear(circle.center(), {1, 1, 0});
  // ... but its transformed copy is an ellipse.
  ZcDbEntity* stretched = nullptr;
  ASSERT_EQ(circle.getTransformedCopy(stretch, stretched), Zcad::eOk);
  std::unique_ptr<ZcDbEntity> ellipse(stretched);
  ASSERT_NE(ZcDbEllipse::cast(stretched), nullptr);
  // The major axis vector is a half axis: radius 2 doubled along x gives 4.
  EXPECT_NEAR(ZcDbEllipse::cast(stretched)->majorAxis().length(), 4, 1e-9);
}

TEST_F(Entities, PolylinesExplodeIntoLinesAndArcs) {
  ZcDbPolyline pl;
  pl.addVertexAt(0, {0, 0}, /*bulge=*/0);
  // A bulge is the tangent of a quarter of the arc's angle: 1 = tan(45 degrees), hence 180
  // degrees. The chord from (2, 0) to (2, 2) then gives centre (2, 1) and radius 1.
  pl.addVertexAt(1, {2, 0}, /*bulge=*/1);  // a half circle to (2, 2)
  pl.addVertexAt(2, {2, 2});
  // Index 9 lies beyond the three vertices. The refused call adds nothing, so two segments remain
  // to explode.
  EXPECT_EQ(pl.addVertexAt(9, {0, 0}), Zcad::eInvalidIndex);
  Owned parts;
  ASSERT_EQ(pl.explode(parts.items), Zcad::eOk);
  ASSERT_EQ(parts.items.length(), 2);
  ASSERT_NE(ZcDbLine::cast(parts.at(0)), nullptr);
  const ZcDbArc* arc = ZcDbArc::cast(parts.at(1));
  ASSERT_NE(arc, nullptr);
  expectNear(arc->center(), {2, 1, 0});
  EXPECT_NEAR(arc->radius(), 1, 1e-12);
  double total = 0, end = 0;
  pl.getEndParam(end);
  pl.getDistAtParam(end, total);
  // The straight part is 2 long and the half circle of radius 1 adds pi.
  EXPECT_NEAR(total, 2 + kPi, 1e-7);
}

// A spline made through fit points also has control points, and the two descriptions must agree.
// Editing a fit point recomputes the curve; editing a control point drops the fit data.
TEST_F(Entities, SplinePointEditsKeepDataConsistent) {
  ZcDbSpline spline(ZcGePoint3dArray{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}});
  ASSERT_TRUE(spline.hasFitData());
  ASSERT_GT(spline.numControlPoints(), 0);
  // Index 3 is the last of the four fit points, so the end of the curve must follow it to (4, 2).
  // Index 4 is one past the last and is refused further down.
  ASSERT_EQ(spline.setFitPointAt(3, {4, 2, 0}), Zcad::eOk);
  ZcGePoint3d end;
  ASSERT_EQ(spline.getEndPoint(end), Zcad::eOk);
  expectNear(end, {4, 2, 0}, 1e-7);
  EXPECT_EQ(spline.setFitPointAt(4, {0, 0, 0}), Zcad::eInvalidIndex);

  int degree;
  bool rational, closed, periodic;
  ZcGePoint3dArray cps;
  ZcArray<double> knots, weights;
  double t1, t2;
  ASSERT_EQ(spline.getNurbsData(degree, rational, closed, periodic, cps, knots, weights, t1, t2), Zcad::eOk);
  // The size rule of a NURBS curve: one knot for each control point, plus the degree, plus one.
  EXPECT_EQ(knots.length(), cps.length() + degree + 1);
  // Moving a control point leaves no fit data that would contradict it.
  ASSERT_EQ(spline.setControlPointAt(0, {-1, 0, 0}), Zcad::eOk);
  EXPECT_FALSE(spline.hasFitData());
  ZcGePoint3d start;
  spline.getStartPoint(start);
  expectNear(start, {-1, 0, 0}, 1e-9);
  // Degree 3 needs four knots more than there are control points, so two knots cannot fit,
  // whatever the number of points.
  EXPECT_EQ(spline.setNurbsData(3, false, false, false, cps, ZcArray<double>{0, 1}, weights), Zcad::eInvalidInput);
}

TEST_F(Entities, RegionsFromCurvesUniteAndExplode) {
  std::unique_ptr<ZcDbPolyline> a(square(10));
  ZcDbCircle hole({2, 5, 0}, {0, 0, 1}, 1);  // outside the second square
  Owned regions;
  // The circle lies inside the square, so the two loops make one region with a hole, of area 100 -
  // pi. The input curves stay with the test.
  ASSERT_EQ(ZcDbRegion::createFromCurves(ZcDbVoidPtrArray{a.get(), &hole}, regions.items), Zcad::eOk);
  ASSERT_EQ(regions.items.length(), 1);
  auto* region = ZcDbRegion::cast(regions.at(0));
  double area = 0;
  ASSERT_EQ(region->getArea(area), Zcad::eOk);
  EXPECT_NEAR(area, 100 - kPi, 1e-6);

  std::unique_ptr<ZcDbPolyline> b(square(10));
  // Shifted by 5, the second square covers x from 5 to 15. The union is 15 by 10, and the hole,
  // which spans x from 1 to 3, is untouched: 150 - pi.
  b->transformBy(ZcGeMatrix3d::translation({5, 0, 0}));
  Owned second;
  ASSERT_EQ(ZcDbRegion::createFromCurves(ZcDbVoidPtrArray{b.get()}, second.items), Zcad::eOk);
  ASSERT_EQ(region->booleanOper(ZcGe::kBoolUnite, ZcDbRegion::cast(second.at(0))), Zcad::eOk);
  ASSERT_EQ(region->getArea(area), Zcad::eOk);
  EXPECT_NEAR(area, 150 - kPi, 1e-6);
  // The union empties its second operand, but the object remains and Owned still has to delete it.
  EXPECT_TRUE(ZcDbRegion::cast(second.at(0))->isNull());

  Owned curves;
  ASSERT_EQ(region->explode(curves.items), Zcad::eOk);
  // Four sides and a circle are the least possible; a lower bound also allows sides that come back
  // in several pieces.
  EXPECT_GE(curves.items.length(), 5);  // the outline pieces and the hole
  // An open line encloses no area, so no region can be made of it.
  ZcDbLine open({0, 0, 0}, {1, 0, 0});
  Owned nothing;
  EXPECT_NE(ZcDbRegion::createFromCurves(ZcDbVoidPtrArray{&open}, nothing.items), Zcad::eOk);
}

// Supplies a block whose origin differs from (0, 0, 0), so that a test fails if placing a
// reference forgets to subtract the origin. Each test builds the block first and then makes a
// reference to the returned id.
class References : public DbTestDrawing {
 protected:
  // A block "GP" with a circle and two attribute definitions, origin (1, 0, 0).
  ZcDbObjectId makeBlock() {
    ZcDbBlockTable* table = nullptr;
    // EXPECT is used here because the fatal ASSERT macros work only in functions that return void.
    EXPECT_EQ(db->getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
    auto* block = new ZcDbBlockTableRecord;
    block->setName(L"GP");
    // The origin is the point that lands on a reference's position. The circle is centred on it,
    // so it always sits at the position itself.
    block->setOrigin({1, 0, 0});
    ZcDbObjectId id;
    EXPECT_EQ(table->add(id, block), Zcad::eOk);
    table->close();
    auto* circle = new ZcDbCircle({1, 0, 0}, {0, 0, 1}, 1);
    auto* num = new ZcDbAttributeDefinition({1, 0, 0}, L"1", L"NR");
    auto* secret = new ZcDbAttributeDefinition({1, 1, 0}, L"x", L"HIDDEN");
    secret->setInvisible(true);
    ZcDbMText lines;
    // \P is the paragraph break in MText contents, so this is a text of two lines.
    lines.setContents(L"two\\Plines");
    lines.setLocation({1, 1, 0});
    lines.setWidth(5);
    secret->setMTextAttributeDefinition(&lines);
    // The list type is spelled out because the three pointers have different types and none could
    // be deduced. This order is also the order in which the attributes are expected later.
    for (ZcDbEntity* e : std::initializer_list<ZcDbEntity*>{circle, num, secret}) {
      EXPECT_EQ(block->appendZcDbEntity(e), Zcad::eOk);
      e->close();
    }
    block->close();
    return id;
  }
};

TEST_F(References, AttributesFollowTheirDefinitionsInOrder) {
  ZcDbObjectId block = makeBlock();
  EXPECT_TRUE(peek<ZcDbBlockTableRecord>(block)->hasAttributeDefinitions());
  auto* ref = new ZcDbBlockReference({10, 10, 0}, block);
  ref->setRotation(kPi / 2);
  ZcDbObjectId refId = add(ref);
  ZcDbObjectPointer<ZcDbBlockReference> open(refId, ZcDb::kForWrite);
  ASSERT_EQ(open.openStatus(), Zcad::eOk);
  for (const ZcDbObjectId& id : peek<ZcDbBlockTableRecord>(block)->entityIds()) {
    // peek yields null for an entity of another class, which is how the circle is passed over.
    const auto* def = peek<ZcDbAttributeDefinition>(id);
    if (!def) continue;
    auto* att = new ZcDbAttribute;
    // blockTransform takes a definition from block to drawing coordinates: subtract the origin,
    // turn, then add the position. NR at (1, 0) becomes (0, 0) and lands on (10, 10); HIDDEN at
    // (1, 1) becomes (0, 1), turns to (-1, 0) and lands on (9, 10).
    att->setAttributeFromBlock(def, open->blockTransform());
    ASSERT_EQ(open->appendAttribute(att), Zcad::eOk);
    att->close();
  }
  // The iterator is allocated for the caller, hence the unique_ptr.
  std::unique_ptr<ZcDbObjectIterator> it(open->attributeIterator());
  std::vector<std::wstring> tags;
  for (; !it->done(); it->step()) tags.push_back(peek<ZcDbAttribute>(it->objectId())->tag());
  EXPECT_EQ(tags, (std::vector<std::wstring>{L"NR", L"HIDDEN"}));
  const auto* hidden = peek<ZcDbAttribute>(open->attributeIds()[1]);
  EXPECT_TRUE(hidden->isInvisible());
  std::unique_ptr<ZcDbMText> multi(hidden->getMTextAttribute());
  ASSERT_NE(multi, nullptr);
  EXPECT_EQ(multi->contents(), L"two\\Plines");
  expectNear(multi->location(), {9, 10, 0});  // placed like the single-line part
  EXPECT_NEAR(multi->rotation(), kPi / 2, 1e-12);
  // The definition at (1, 1) sits one unit above the origin: turned a quarter it lies left of the position.
  expectNear(hidden->position(), {9, 10, 0});
  EXPECT_EQ(peek<ZcDbObject>(open->attributeIds()[0])->ownerId(), refId);

  ZcDbExtents box;
  ASSERT_EQ(open->getGeomExtents(box), Zcad::eOk);
  // The circle of radius 1 around (10, 10) reaches down to y = 9.
  EXPECT_NEAR(box.minPoint().y, 9, 1e-6);

  // Moving the reference moves its attributes along.
  ASSERT_EQ(open->transformBy(ZcGeMatrix3d::translation({0, 5, 0})), Zcad::eOk);
  expectNear(peek<ZcDbAttribute>(open->attributeIds()[1])->position(), {9, 15, 0});

  Owned parts;
  ASSERT_EQ(open->explode(parts.items), Zcad::eOk);
  ASSERT_EQ(parts.items.length(), 1);  // the circle; definitions are not exploded
  // The exploded circle is in drawing coordinates and includes the move: 10 + 5 = 15 in y.
  expectNear(ZcDbCircle::cast(parts.at(0))->center(), {10, 15, 0});
}

TEST_F(References, CurvesMeetTheGeometryOfAReference) {
  ZcDbObjectId block = makeBlock();
  auto* ref = new ZcDbBlockReference({10, 10, 0}, block);  // its circle: centre (10, 10), radius 1
  ZcDbObjectId refId = add(ref);
  ZcDbLine across({0, 10, 0}, {20, 10, 0});
  ZcGePoint3dArray points;
  // The line y = 10 passes through the centre and meets the circle at x = 9 and x = 11. The check
  // below uses the distance from the centre, so either point may come first.
  ASSERT_EQ(across.intersectWith(peek<ZcDbEntity>(refId), ZcDb::kOnBothOperands, points), Zcad::eOk);
  ASSERT_EQ(points.length(), 2);
  EXPECT_NEAR(std::fabs(points[0].x - 10), 1, 1e-9);
  ZcGePoint3dArray reverse;
  // The same question with the reference as the receiver must also find both points.
  ASSERT_EQ(peek<ZcDbEntity>(refId)->intersectWith(&across, ZcDb::kOnBothOperands, reverse), Zcad::eOk);
  EXPECT_EQ(reverse.length(), 2);
}

// Saves two states that differ in one layer, then switches between them to show that a restore
// works in both directions.
TEST_F(Entities, LayerStatesSaveAndRestore) {
  ZcDbObjectId size = db->getOrCreateLayer(L"38'");
  ASSERT_EQ(zcdbSaveLayerState(db.get(), L"all on"), Zcad::eOk);
  {
    // The inner scope closes the layer before the second state is saved.
    ZcDbObjectPointer<ZcDbLayerTableRecord> layer(size, ZcDb::kForWrite);
    layer->setIsOff(true);
    layer->setColor(ZcCmColor::fromIndex(2));
  }
  ASSERT_EQ(zcdbSaveLayerState(db.get(), L"cut lines off"), Zcad::eOk);
  ASSERT_EQ(zcdbRestoreLayerState(db.get(), L"all on"), Zcad::eOk);
  EXPECT_FALSE(peek<ZcDbLayerTableRecord>(size)->isOff());
  // Restoring brings back the colour along with the on/off flag: 7 from before the change, not 2.
  EXPECT_EQ(peek<ZcDbLayerTableRecord>(size)->color().colorIndex(), 7);
  ASSERT_EQ(zcdbRestoreLayerState(db.get(), L"cut lines off"), Zcad::eOk);
  EXPECT_TRUE(peek<ZcDbLayerTableRecord>(size)->isOff());
  EXPECT_EQ(zcdbLayerStateNames(db.get()), (std::vector<std::wstring>{L"all on", L"cut lines off"}));
  EXPECT_EQ(zcdbRestoreLayerState(db.get(), L"missing"), Zcad::eKeyNotFound);
  ASSERT_EQ(zcdbDeleteLayerState(db.get(), L"all on"), Zcad::eOk);
  EXPECT_EQ(zcdbLayerStateNames(db.get()), std::vector<std::wstring>{L"cut lines off"});
}

TEST_F(Entities, LeadersPointsAndTextsHaveExtents) {
  ZcDbLeader leader;
  leader.appendVertex({0, 0, 0});
  leader.appendVertex({5, 5, 0});
  leader.setDimasz(3);
  leader.setDatabaseDefaults(db.get());
  EXPECT_EQ(leader.dimasz(), 3);  // defaults are the common properties only
  ZcDbExtents box;
  ASSERT_EQ(leader.getGeomExtents(box), Zcad::eOk);
  expectNear(box.maxPoint(), {5, 5, 0});

  ZcDbPoint point({3, 4, 0});
  ASSERT_EQ(point.getGeomExtents(box), Zcad::eOk);
  // A point has a box of zero size, its lower corner being the point itself.
  expectNear(box.minPoint(), {3, 4, 0});

  ZcDbMText text;
  text.setContents(L"A\nBB");
  text.setLocation({0, 10, 0});
  text.setTextHeight(2);
  ASSERT_EQ(text.transformBy(ZcGeMatrix3d::rotation(kPi / 2, {0, 0, 1})), Zcad::eOk);
  EXPECT_NEAR(text.rotation(), kPi / 2, 1e-12);
  // A quarter turn about the origin takes (0, 10) to (-10, 0), and the text's own rotation grows
  // by the same angle.
  expectNear(text.location(), {-10, 0, 0});
}

TEST_F(Entities, HeavyPolylinesOwnTheirVertices) {
  // The last argument is the elevation, which the vertices report as their z.
  auto* pl = new ZcDb2dPolyline(ZcDb::k2dSimplePoly, ZcGePoint3dArray{{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, 1.5);
  ZcDbObjectId id = add(pl);
  const auto* resident = peek<ZcDb2dPolyline>(id);
  ASSERT_EQ(resident->vertexIds().length(), 3);
  for (const ZcDbObjectId& v : resident->vertexIds()) EXPECT_EQ(peek<ZcDbObject>(v)->ownerId(), id);
  double end = 0, length = 0;
  resident->getEndParam(end);
  resident->getDistAtParam(end, length);
  // The polyline is still open here, so its length is 3 + 4 = 7 without the side back to the
  // start.
  EXPECT_NEAR(length, 7, 1e-9);
  ZcGePoint3d start;
  resident->getStartPoint(start);
  EXPECT_NEAR(start.z, 1.5, 1e-12);

  {
    ZcDbObjectPointer<ZcDb2dPolyline> open(id, ZcDb::kForWrite);
    ASSERT_EQ(open->transformBy(ZcGeMatrix3d::translation({10, 0, 0})), Zcad::eOk);
    ASSERT_EQ(open->makeClosed(), Zcad::eOk);
  }
  // Transforming the polyline must reach the vertices, which are objects of their own: x goes from
  // 3 to 13 while z keeps the elevation.
  expectNear(peek<ZcDb2dVertex>(resident->vertexIds()[1])->position(), {13, 0, 1.5});

  std::unique_ptr<ZcDbEntity> copy(static_cast<ZcDbEntity*>(resident->clone()));
  ZcDbObjectId copyId = add(copy.release());
  const auto* c = peek<ZcDb2dPolyline>(copyId);
  ASSERT_EQ(c->vertexIds().length(), 3);
  // Sharing vertices would let an edit of one polyline change the other, so the copy has its own.
  EXPECT_NE(c->vertexIds()[0], resident->vertexIds()[0]);
  EXPECT_TRUE(c->isClosed());

  Owned parts;
  ASSERT_EQ(c->explode(parts.items), Zcad::eOk);
  // The copy was taken after closing, so the side back to the start counts as the third part.
  EXPECT_EQ(parts.items.length(), 3);
}

TEST_F(Entities, TablesKeepCellsAndDrawThemselvesInABlock) {
  auto* table = new ZcDbTable;
  table->setNumRows(3);
  table->setNumColumns(2);
  table->setColumnWidth(0, 40);
  table->setRowHeight(8);
  table->setTextHeight(2);
  table->setTextString(0, 0, L"Part set");
  table->setTextString(1, 1, L"FRONT");
  // The arguments are first row, last row, first column, last column: the title spans both columns
  // of row 0.
  ASSERT_EQ(table->mergeCells(0, 0, 0, 1), Zcad::eOk);
  // Rows 0 to 1 of column 1 would take in cell (0, 1), which already belongs to the title.
  EXPECT_EQ(table->mergeCells(0, 1, 1, 1), Zcad::eInvalidInput);  // overlaps the title
  EXPECT_EQ(table->setTextString(3, 0, L"x"), Zcad::eInvalidIndex);
  table->setPosition({100, 50, 0});
  ZcDbObjectId id = add(table);

  const auto* t = peek<ZcDbTable>(id);
  int r0, r1, c0, c1;
  // Asked about a cell that is not the first of its merged range, the table still reports the
  // whole range.
  ASSERT_TRUE(t->isMergedCell(0, 1, &r0, &r1, &c0, &c1));
  EXPECT_EQ(c0, 0);
  EXPECT_EQ(c1, 1);
  // Column 0 was set to 40, so the untouched column 1 contributes 30. The height is three rows of
  // 8.
  EXPECT_DOUBLE_EQ(t->width(), 70);
  EXPECT_DOUBLE_EQ(t->height(), 24);
  ZcDbExtents box;
  ASSERT_EQ(t->getGeomExtents(box), Zcad::eOk);
  // The position is the upper left corner and the table grows downwards: 50 - 24 = 26.
  expectNear(box.minPoint(), {100, 26, 0});
  expectNear(box.maxPoint(), {170, 50, 0});

  const auto* block = peek<ZcDbBlockTableRecord>(t->blockTableRecord());
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(block->isAnonymous());
  int texts = 0, lines = 0;
  for (const ZcDbObjectId& e : block->entityIds()) {
    // Each comparison counts as 0 or 1, so the sums are the numbers of texts and lines in the
    // block.
    texts += e.objectClass() == ZcDbMText::desc();
    lines += e.objectClass() == ZcDbLine::desc();
  }
  // One text for each cell that was filled; empty cells draw none.
  EXPECT_EQ(texts, 2);
  // Six cells with two edges each make 12, less the one inside the title. The cells' right and
  // bottom edges leave out the top and left sides of the whole table, which bring the total to 13.
  EXPECT_EQ(lines, 2 * 3 * 2 - 1 + 2);  // every cell's right and bottom edge, one fewer inside the title
}
