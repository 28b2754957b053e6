// DxfSampleDrawing.cpp: the sample drawing (one of every kind) and the object-by-object comparison, which
// compares class, owner, reactors, extended data and each object's own data.
#include "tests/host/dxf/DxfSampleDrawing.h"

#include <map>
#include <sstream>

#include "host/db/ZcDb2dPolyline.h"
#include "host/db/ZcDbArc.h"
#include "host/db/ZcDbAttribute.h"
#include "host/db/ZcDbAttributeDefinition.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbCircle.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbDictionary.h"
#include "host/db/ZcDbEllipse.h"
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
#include "host/db/ZcDbText.h"
#include "host/db/ZcDbXrecord.h"
#include "host/db/dxf/ZcDbDxfFiler.h"
#include "host/db/dxf/ZcDbDxfRawObject.h"
#include "host/db/dxf/ZcDbDxfWriter.h"

namespace {

// Builds a drawing with fixed content and compares two drawings by handle. makeSampleDrawing()
// creates layers and the application name first, because later entities and extended data refer to
// them, and keeps the ids of some entities for the group and the extended data. compareDrawings()
// turns each object into text with describe(), which includes the object's own fields from
// ownData(), and compares extended data separately. Objects are opened, changed and closed in
// turn, so a step that needs an earlier object again opens it by its id.
ZcDbObjectId append(ZcDbDatabase& db, const ZcDbObjectId& block, ZcDbEntity* ent,
                    const wchar_t* layer = L"0") {
  ZcDbBlockTableRecord* rec = nullptr;
  zcdbOpenObject(rec, block, ZcDb::kForWrite);
  ZcDbObjectId id;
  rec->appendZcDbEntity(id, ent);
  // The defaults come before the layer; in the other order they could replace the layer the caller
  // asked for.
  ent->setDatabaseDefaults(&db);
  ent->setLayer(layer);
  // The caller's pointer must not be used after this. Later changes go through the returned id.
  ent->close();
  rec->close();
  return id;
}

void addLayer(ZcDbDatabase& db, const wchar_t* name, int colour, bool off, bool frozen, bool locked) {
  ZcDbLayerTable* table = nullptr;
  db.getLayerTable(table, ZcDb::kForWrite);
  auto* layer = new ZcDbLayerTableRecord;
  layer->setName(name);
  ZcCmColor c;
  c.setColorIndex(static_cast<std::uint16_t>(colour));
  layer->setColor(c);
  layer->setIsOff(off);
  layer->setIsFrozen(frozen);
  layer->setIsLocked(locked);
  table->add(layer);
  layer->close();
  table->close();
}

// The block starts out empty; the caller fills it by passing the returned id to append().
ZcDbObjectId addBlock(ZcDbDatabase& db, const wchar_t* name, const ZcGePoint3d& origin) {
  ZcDbBlockTable* table = nullptr;
  db.getBlockTable(table, ZcDb::kForWrite);
  auto* block = new ZcDbBlockTableRecord;
  block->setName(name);
  block->setOrigin(origin);
  block->setComments(L"a block with two lines");
  ZcDbObjectId id;
  table->add(id, block);
  block->close();
  table->close();
  return id;
}

// Takes over the chain and releases it, so callers pass the result of zcutBuildList() directly and
// must not free it themselves.
void setXData(const ZcDbObjectId& id, resbuf* chain) {
  ZcDbObject* obj = nullptr;
  zcdbOpenObject(obj, id, ZcDb::kForWrite);
  obj->setXData(chain);
  obj->close();
  zcutRelRb(chain);
}

}  // namespace

std::unique_ptr<ZcDbDatabase> makeSampleDrawing() {
  auto db = std::make_unique<ZcDbDatabase>();
  ZcDbDatabase& d = *db;
  addLayer(d, L"^M", 1, /*off=*/false, /*frozen=*/false, /*locked=*/false);
  // Across the three layers, each of the off, frozen and locked flags is set at least once. The
  // arc below is placed on this layer although it is off and locked.
  addLayer(d, L"M'", 3, /*off=*/true, /*frozen=*/false, /*locked=*/true);
  addLayer(d, L"Wymiary żółte", 2, /*off=*/false, /*frozen=*/true, /*locked=*/false);
  // The name must match the 1001 groups of the extended data added further down.
  d.registerApp(L"KrojaPart");
  ZcDbObjectId model = d.modelSpaceId();

  ZcDbObjectId line = append(d, model, new ZcDbLine({0, 0, 0}, {100.25, 50.5, 0}), L"^M");
  append(d, model, new ZcDbCircle({10, 10, 0}, ZcGeVector3d::kZAxis, 5.5));
  ZcDbObjectId arc = append(d, model, new ZcDbArc({20, 0, 0}, 7, 0.1, 2.5), L"M'");
  // A major radius of 10 with ratio 0.5 gives a minor radius of 5, and the parameters from 0 to 2
  // pi make the ellipse whole.
  append(d, model,
         new ZcDbEllipse({0, 40, 0}, ZcGeVector3d::kZAxis, {10, 0, 0}, 0.5, 0.0, 6.283185307179586));
  auto* pline = new ZcDbPolyline;
  pline->addVertexAt(0, {0, 0}, 0.0);
  // A bulge is the tangent of a quarter of the arc's angle, so 0.5 turns the segment from vertex 1
  // to vertex 2 into an arc of about 106 degrees. Closing adds the segment back to vertex 0
  // without a fourth vertex.
  pline->addVertexAt(1, {10, 0}, 0.5);
  pline->addVertexAt(2, {10, 10}, 0.0);
  pline->setClosed(true);
  ZcDbObjectId poly = append(d, model, pline);
  ZcGePoint3dArray fit;
  for (ZcGePoint3d p :
       {ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 5, 0), ZcGePoint3d(20, -3, 0), ZcGePoint3d(35, 1, 0)})
    fit.append(p);
  ZcDbObjectId spline = append(d, model, new ZcDbSpline(fit));
  // Thirds have no finite decimal form, so digits lost in writing would show up in the comparison.
  append(d, model, new ZcDbPoint({1.0 / 3.0, 2.0 / 3.0, 0}));

  ZcDbObjectId block = addBlock(d, L"GradePoint", {1, 2, 0});
  append(d, block, new ZcDbLine({-1, 0, 0}, {1, 0, 0}));
  append(d, block, new ZcDbLine({0, -1, 0}, {0, 1, 0}));
  append(d, block, new ZcDbAttributeDefinition({0, 0, 0}, L"0", L"NR", L"Number"));
  auto* hidden = new ZcDbAttributeDefinition({0, 1, 0}, L"secret", L"NOTE");
  hidden->setInvisible(true);
  append(d, block, hidden);
  auto* fixed = new ZcDbAttributeDefinition({0, 2, 0}, L"K", L"KIND");
  fixed->setConstant(true);
  append(d, block, fixed);

  // A reference with its attributes, in order.
  auto* ref = new ZcDbBlockReference({50, 50, 0}, block);
  ZcDbObjectId refId = append(d, model, ref);
  // Only NR and NOTE get an attribute. KIND is constant, so its text belongs to the definition and
  // not to the reference.
  for (auto [tag, text] : {std::pair{L"NR", L"7"}, std::pair{L"NOTE", L"for the cutter"}}) {
    // append() has closed the reference, so each pass opens it again for write and closes the
    // attribute before its owner.
    ZcDbBlockReference* open = nullptr;
    zcdbOpenObject(open, refId, ZcDb::kForWrite);
    auto* attribute = new ZcDbAttribute;
    attribute->setTag(tag);
    attribute->setTextString(text);
    attribute->setPosition({50, 50, 0});
    attribute->setHeight(2.5);
    ZcDbObjectId attributeId;
    open->appendAttribute(attributeId, attribute);
    attribute->close();
    open->close();
  }

  append(d, model, new ZcDbText({5, 5, 0}, L"Przód – rozmiar M", ZcDbObjectId(), 3.5, 0.25));
  auto* mtext = new ZcDbMText;
  mtext->setLocation({5, 20, 0});
  // The text holds a backslash and a P, the paragraph code of multiline text, and not a line break
  // character.
  mtext->setContents(L"Line one\\PLine two");
  mtext->setTextHeight(2.5);
  append(d, model, mtext);
  auto* leader = new ZcDbLeader;
  for (ZcGePoint3d p : {ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 10, 0), ZcGePoint3d(20, 10, 0)})
    leader->appendVertex(p);
  leader->setDimasz(3.0);
  append(d, model, leader);

  // A 2D polyline with its vertices and sequence end.
  ZcGePoint3dArray corners;
  for (ZcGePoint3d p : {ZcGePoint3d(0, 60, 0), ZcGePoint3d(20, 60, 0), ZcGePoint3d(20, 80, 0)})
    corners.append(p);
  append(d, model, new ZcDb2dPolyline(ZcDb::k2dSimplePoly, corners, 0.0, /*closed=*/true));

  // A part-set table: rows, columns, widths, heights, a merged title, cell texts.
  auto* table = new ZcDbTable;
  // The row and column counts come first, because widths, merges and texts address cells by index.
  // Row 2 is left without text.
  table->setNumRows(3);
  table->setNumColumns(2);
  table->setColumnWidth(0, 30);
  table->setColumnWidth(1, 15);
  table->setRowHeight(8);
  table->setTextHeight(2.5);
  // Merges row 0 from column 0 to column 1, so the title set at cell 0,0 spans the full width of
  // 45.
  table->mergeCells(0, 0, 0, 1);
  table->setTextString(0, 0, L"Part set");
  table->setTextString(1, 0, L"Front");
  table->setTextString(1, 1, L"2");
  table->setPosition({200, 0, 0});
  append(d, model, table);

  // A region from a closed outline, with its loop and area.
  ZcDbPolyline square;
  square.addVertexAt(0, {100, 0});
  square.addVertexAt(1, {140, 0});
  square.addVertexAt(2, {140, 30});
  square.addVertexAt(3, {100, 30});
  square.setClosed(true);
  ZcDbVoidPtrArray curves, regions;
  // The outline is a local object that is only lent to the region builder. It is never appended to
  // the drawing, as it is destroyed when this function returns.
  curves.append(&square);
  // The outline measures 40 by 30, an area of 1200. If no region can be made, the rest of the
  // drawing is still built.
  if (ZcDbRegion::createFromCurves(curves, regions) == Zcad::eOk)
    for (void* r : regions) append(d, model, static_cast<ZcDbRegion*>(r));

  // A group whose members keep it among their reactors.
  ZcDbDictionary* groups = nullptr;
  d.getGroupDictionary(groups, ZcDb::kForWrite);
  auto* group = new ZcDbGroup(L"the piece Front", /*selectable=*/true);
  ZcDbObjectId groupId;
  // The group enters its dictionary before it gets members, because the members refer to it by
  // object id as a reactor.
  groups->setAt(L"Front|0", group, groupId);
  groups->close();
  // The order differs from the order of creation, which was line, polyline, spline, so a sorted
  // member list could be told from a kept one.
  for (ZcDbObjectId member : {spline, line, poly}) group->append(member);
  group->close();

  // A dictionary of records in the named-objects dictionary, an Xrecord with extended data.
  ZcDbDictionary* nod = nullptr;
  d.getNamedObjectsDictionary(nod, ZcDb::kForWrite);
  auto* kroja = new ZcDbDictionary;
  ZcDbObjectId krojaId;
  nod->setAt(L"Kroja", kroja, krojaId);
  nod->close();
  auto* record = new ZcDbXrecord;
  ZcDbObjectId recordId;
  kroja->setAt(L"Front", record, recordId);
  kroja->close();
  // The final 0 ends the argument list, so a group code 0 cannot be passed as data. The temporary
  // array lives until the end of the full expression, long enough for its pointer to be read.
  resbuf* data = zcutBuildList(1, L"Front", 70, 2, 40, 12.5, 10, std::array<double, 3>{1, 2, 3}.data(), 0);
  record->setFromRbChain(data);
  zcutRelRb(data);
  record->close();
  double where[3] = {5, 6, 7};
  setXData(recordId, zcutBuildList(1001, L"KrojaPart", 1000, L"Front", 1070, 1, 1071, 2, 0));
  // The 1002 braces must balance, and 1005 carries a handle as hexadecimal text, not as a number.
  setXData(arc, zcutBuildList(1001, L"KrojaPart", 1002, L"{", 1000, L"the ^M size", 1040, 0.1, 1010, where,
                              1005, L"1F", 1002, L"}", 0));
  // A saved view.
  ZcDbViewTable* views = nullptr;
  d.getViewTable(views, ZcDb::kForWrite);
  auto* view = new ZcDbViewTableRecord;
  view->setName(L"Front piece");
  // With height 80 and width 120 around this centre, the view covers x from -10 to 110 and y from
  // -15 to 65.
  view->setCenterPoint({50, 25});
  view->setHeight(80);
  view->setWidth(120);
  views->add(view);
  view->close();
  views->close();

  // A layer state: an Xrecord in ACAD_LAYERSTATES of the layer table's extension dictionary.
  ZcDbLayerTable* layers = nullptr;
  d.getLayerTable(layers, ZcDb::kForWrite);
  // The table must be open for write here, and the new dictionary's id is fetched before the table
  // is closed.
  layers->createExtensionDictionary();
  ZcDbObjectId extension = layers->extensionDictionary();
  layers->close();
  ZcDbDictionary* ext = nullptr;
  zcdbOpenObject(ext, extension, ZcDb::kForWrite);
  auto* states = new ZcDbDictionary;
  ZcDbObjectId statesId;
  ext->setAt(L"ACAD_LAYERSTATES", states, statesId);
  ext->close();
  auto* state = new ZcDbXrecord;
  ZcDbObjectId stateId;
  states->setAt(L"Cutting", state, stateId);
  states->close();
  // Codes repeat in this list, so its order carries meaning: each 90 belongs to the layer named by
  // the 8 before it.
  resbuf* layerState = zcutBuildList(1, L"Cutting", 8, L"^M", 90, 0, 8, L"M'", 90, 1, 0);
  state->setFromRbChain(layerState);
  zcutRelRb(layerState);
  state->close();

  // A preview: 2x2 pixels, 24 bits, bottom-up rows padded to 4 bytes.
  std::vector<std::uint8_t> dib = {40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0};
  // Fills the header up to its 40 bytes with zeros. Two pixels take 6 bytes, padded to 8, so the
  // two rows add 16 bytes and the whole comes to 56.
  dib.resize(40, 0);
  for (std::uint8_t v : {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0}) dib.push_back(v);
  d.setThumbnailBitmap(dib);
  return db;
}

namespace {

// Writes only the object's own fields, as DXF text in memory. Two objects count as equal here when
// they would write the same groups in the same order.
std::string ownData(ZcDbObject& obj) {
  ZcDbDxfWriter out;
  ZcDbDxfFiler filer(out, obj.database());
  obj.dxfOutFields(&filer);
  return out.text();
}

std::string describe(ZcDbObject& obj) {
  std::ostringstream s;
  // Narrows the class name one character at a time, which keeps it readable only for ASCII names.
  s << std::string(obj.isA()->name(), obj.isA()->name() + wcslen(obj.isA()->name()));
  // Raw objects share one class, so the record name is needed to tell what kind of record each one
  // holds.
  if (auto* raw = ZcDbDxfRawObject::cast(&obj))
    s << " " << std::string(raw->recordName().begin(), raw->recordName().end());
  // Handles in this text are decimal, while compareDrawings() heads its entries with hexadecimal
  // ones.
  s << " owner " << obj.ownerId().handle().value() << " erased " << obj.isErased() << " reactors";
  // Reactors are listed in stored order, so the same reactors in another order count as a
  // difference.
  for (const ZcDbObjectId& r : obj.persistentReactors()) s << " " << r.handle().value();
  s << " xdict " << obj.extensionDictionary().handle().value() << "\n" << ownData(obj);
  return s.str();
}

}  // namespace

std::string compareDrawings(ZcDbDatabase& a, ZcDbDatabase& b) {
  // The maps keep plain object pointers beyond the walk, so neither drawing may change until the
  // comparison ends. Their ordering also lists differences by rising handle within each pass.
  std::map<std::uint64_t, ZcDbObject*> left, right;
  a.forEachObject([&](const ZcDbObjectId& id, ZcDbObject* obj) { left[id.handle().value()] = obj; });
  b.forEachObject([&](const ZcDbObjectId& id, ZcDbObject* obj) { right[id.handle().value()] = obj; });
  std::ostringstream diff;
  for (auto& [h, obj] : left) {
    auto other = right.find(h);
    if (other == right.end()) {
      diff << std::hex << h << ": only in the first drawing\n";
      continue;
    }
    std::string da = describe(*obj), db = describe(*other->second);
    resbuf* xa = obj->xData();
    resbuf* xb = other->second->xData();
    // describe() leaves out extended data, so the chains are compared on their own. When only they
    // differ, the two texts in the report look the same.
    if (da != db || !zcdbRbChainsEqual(xa, xb))
      diff << std::hex << h << ": differs\n" << da << "---\n" << db << "\n";
    // Each xData() call hands over a chain that must be released here; it is null for an object
    // without extended data.
    if (xa) zcutRelRb(xa);
    if (xb) zcutRelRb(xb);
  }
  // Shared handles were compared in the first pass, so this one looks only for objects missing
  // from the first drawing.
  for (auto& [h, obj] : right)
    if (!left.count(h)) diff << std::hex << h << ": only in the second drawing\n";
  return diff.str();
}
