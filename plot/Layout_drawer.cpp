// Layout_drawer.cpp: finding the layout's tagged entities, drawing the border and the closing line, and
// the figures computed from the drawing as it is now.
#include "plot/Layout_drawer.h"

#include <cmath>
#include <map>
#include <set>

#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbCurve.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbPolyline.h"
#include "plot/ItemsCounter.h"
#include "plot/Kroja_Form_To_Plot.h"
#include "plot/LayoutSearchMemo.h"
#include "toolkit/Extents.h"
#include "toolkit/OpenedObject.h"
#include "toolkit/PreparedCommands.h"
#include "toolkit/Printer.h"
#include "toolkit/ResBuf.h"
#include "toolkit/SSGet.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/UI_Kolekcja.h"
#include "toolkit/ZWDrawer.h"

namespace {

// Finds the layout's border, closing line and pieces by their tags and computes the figures from
// them. The constructor reads width and length from the border; used length, efficiency and use
// per piece then gather the pieces again at each call, so they follow the drawing. Drawing the
// border and moving the closing line write to it.
ZcDbDatabase* Drawing() { return zcdbHostApplicationServices()->workingDatabase(); }

// The block records of the drawing in table order.
ZcDbObjectIdArray BlockRecords() {
  ZcDbObjectIdArray ids(0, 8);
  ZcDbDatabase* db = Drawing();
  ZcDbBlockTable* table = nullptr;
  // Without a drawing or a readable block table the list stays empty, and so no pieces are found.
  if (!db || db->getBlockTable(table, ZcDb::kForRead) != Zcad::eOk) return ids;
  for (const ZcDbObjectId& id : table->recordIds())
    if (!id.isErased()) ids.append(id);
  table->close();
  return ids;
}

// The layout piece block definitions: not model or paper space, tagged "Form".
std::set<ZcDbObjectId> PieceBlocks(const ZcDbObjectIdArray& records) {
  std::set<ZcDbObjectId> blocks;
  for (const ZcDbObjectId& id : records) {
    OpenedObject<ZcDbBlockTableRecord> record(id, ZcDb::kForRead);
    if (!record || record->isLayout()) continue;
    // Closed before the tag is read, since Tagged works from the id and not from this open record.
    record.close();
    if (Tagged(id).HasTag(LayoutTag::kForm)) blocks.insert(id);
  }
  return blocks;
}

ZcDbObjectId ReferencedBlock(const ZcDbObjectId& reference) {
  OpenedObject<ZcDbBlockReference> ref(reference, ZcDb::kForRead);
  return ref ? ref->blockTableRecord() : ZcDbObjectId::kNull;
}

CString BlockNameOf(const ZcDbObjectId& block) {
  OpenedObject<ZcDbBlockTableRecord> record(block, ZcDb::kForRead);
  return record ? CString(record->getName()) : CString();
}

// Runs a selection over the drawing and returns the first hit that carries the tag, or null. The
// wildcard takes both the light and the older polyline types.
ZcDbObjectId FirstTaggedPolyline(const wchar_t* tag) {
  ResBuf filter;
  filter.addCoded(0, L"*POLYLINE");
  SSGet all(1, nullptr, nullptr, filter.chain());
  all.Run();
  for (const ZcDbObjectId& id : all.ids)
    if (Tagged(id).HasTag(tag)) return id;
  return ZcDbObjectId::kNull;
}

ZcDbExtents PiecesExtents(const ZcDbObjectIdArray& pieces) {
  ZcDbExtents box;
  AddExtents(pieces, box);
  return box;
}

}  // namespace

ZcDbObjectId Layout_draw_border::Find() const { return Layout_drawer::FindTagged(LayoutTag::kBorder); }

// The memo keeps the last answer and calls the full selection only when that answer may no longer
// hold.
ZcDbObjectId Layout_drawer::FindTagged(const wchar_t* tag) {
  return LayoutSearchMemo::Instance().FirstTagged(tag, FirstTaggedPolyline);
}

// Collects the tagged piece blocks first, then goes through the entities of every block record for
// references to them. A reference in paper space or inside another block therefore counts too.
ZcDbObjectIdArray Layout_drawer::LayoutPieces() {
  ZcDbObjectIdArray pieces(0, 8);
  const ZcDbObjectIdArray records = BlockRecords();
  const std::set<ZcDbObjectId> blocks = PieceBlocks(records);
  if (blocks.empty()) return pieces;
  for (const ZcDbObjectId& recordId : records) {
    OpenedObject<ZcDbBlockTableRecord> record(recordId, ZcDb::kForRead);
    if (!record) continue;
    const ZcDbObjectIdArray entities = record->entityIds();
    // The ids are already copied, so the record need not stay open while its references are
    // opened.
    record.close();
    for (const ZcDbObjectId& id : entities) {
      // Only references are opened: a block's own lines and regions are told apart by their class.
      if (id.isErased() || !id.objectClass() || !id.objectClass()->isDerivedFrom(ZcDbBlockReference::desc())) continue;
      OpenedObject<ZcDbBlockReference> ref(id, ZcDb::kForRead);
      if (ref && blocks.count(ref->blockTableRecord())) pieces.append(id);
    }
  }
  return pieces;
}

// Width is the border's extent in y and length its extent in x. Without a border only the status
// is set, so callers must not count on the two sizes.
Layout_drawer::Layout_drawer() {
  const ZcDbObjectId border = FindTagged(LayoutTag::kBorder);
  if (border.isNull()) {
    status = kNoBorder;
    return;
  }
  const ZcDbExtents box = EntityExtents(border);
  width = std::fabs(box.maxPoint().y - box.minPoint().y);
  length = std::fabs(box.maxPoint().x - box.minPoint().x);
}

double Layout_drawer::Area() const { return UsedLength() * width; }

// Only the layout's sizes and entries are taken over; the status of this drawer stays as it was.
void Layout_drawer::Assign(const Layout& other) {
  width = other.width;
  length = other.length;
  entries = other.entries;
}

int Layout_drawer::Draw() {
  // Stands as the result when either side is under 0.0001, so that case reaches the same error
  // report as a failed insert.
  int result = kBorderTooSmall;
  ZcDbObjectId border;
  if (width >= 0.0001 && length >= 0.0001) {
    auto* outline = new ZcDbPolyline;
    // The border starts at the origin with its length along x: length 3000 and width 1500 put the
    // far corner at (3000, 1500).
    const ZcGePoint2d corners[] = {{0, 0}, {length, 0}, {length, width}, {0, width}};
    for (unsigned i = 0; i < 4; ++i) outline->addVertexAt(i, corners[i]);
    outline->setClosed(true);
    result = ZWDrawer::Add(outline, border);
    if (result == 0) result = Tagged(border).AddTag(LayoutTag::kBorder);
  }
  if (result != 0) {
    PrintText(L"Layout_drawer::Draw");
    PrintStatus(result);
    return result;
  }
  const ZcDbExtents box = EntityExtents(border);
  ZoomWindowWorld(box.minPoint(), box.maxPoint());
  RunSimpleCommand(L"_REGEN");
  return 0;
}

// The right edge of the rightmost piece, counted from x = 0 and not from the leftmost piece:
// pieces lying from 200 to 1800 give 1800. Without a border or pieces it is 0.
double Layout_drawer::UsedLength() const {
  if (FindTagged(LayoutTag::kBorder).isNull()) return 0;
  const ZcDbObjectIdArray pieces = LayoutPieces();
  if (pieces.isEmpty()) return 0;
  return PiecesExtents(pieces).maxPoint().x;
}

double Layout_drawer::Efficiency() const {
  const double fabric = UsedLength() * width;
  // Keeps the division below from a zero area when there is no border or nothing lies on it.
  if (fabric < 0.000001) return 0;
  std::map<ZcDbObjectId, double> areas;  // one region read per block
  double sum = 0;
  for (const ZcDbObjectId& piece : LayoutPieces()) {
    const ZcDbObjectId block = ReferencedBlock(piece);
    auto found = areas.find(block);
    if (found == areas.end()) found = areas.emplace(block, Kroja_Form_To_Plot::PieceArea(block)).first;
    // Each reference adds its block's area, so three copies of one block count three times though
    // the region is read once.
    sum += found->second;
  }
  // A share and not a percentage: pieces of 2400000 on 2000 by 1500 give 0.8.
  return sum / fabric;
}

// Counts the references by model and piece name and divides the used length by the smallest count,
// since the scarcest piece limits the garments. With only paired pieces, a smallest count of 4
// makes 2 garments, so a used length of 3000 gives 1500 each.
double Layout_drawer::UsePerPiece() const {
  const double used = UsedLength();
  ItemsCounter counter;
  bool anySingle = false;
  for (const ZcDbObjectId& piece : LayoutPieces()) {
    const Kroja_Form_To_Plot name = Kroja_Form_To_Plot::FromBlockName(BlockNameOf(ReferencedBlock(piece)));
    counter.Add(name.modelPath + L"|" + name.pieceName);
    anySingle = anySingle || name.direction == Kroja_Form_To_Plot::kSingle;
  }
  int n = counter.Smallest();
  if (!anySingle) n /= 2;  // only pairs lie: a garment takes both sides
  // Halving a count of 1 gives 0, which must not become the divisor.
  return n == 0 ? 0 : used / n;
}

int Layout_drawer::PiecesCount() const { return LayoutPieces().length(); }

int Layout_drawer::UpdateClosingLine() const { return UpdateClosingLine(-1); }

// Draws the closing line at x = 0 if there is none, then moves it to the used length. A negative
// length asks for measuring; a caller that knows the figure passes it and saves that work.
int Layout_drawer::UpdateClosingLine(double usedLength) const {
  RunSimpleCommand(L"_REGEN");
  ZcDbObjectId line = FindTagged(LayoutTag::kClosingLine);
  if (line.isNull()) {
    if (width < 0.000001) return kNoBorder;
    auto* closing = new ZcDbPolyline;
    closing->addVertexAt(0, ZcGePoint2d(0, 0));
    closing->addVertexAt(1, ZcGePoint2d(0, width));
    if (const int added = ZWDrawer::Add(closing, line); added != 0) return added;
    if (const int tagged = Tagged(line).AddTag(LayoutTag::kClosingLine); tagged != 0) return tagged;
  }
  const double used = usedLength < 0 ? UsedLength() : usedLength;
  // With nothing laid out the line stays where it is, and this counts as success.
  if (used < 0.00001) return 0;
  ZcGePoint3d start;
  {
    // The inner block closes the curve before the move has to change it.
    OpenedObject<ZcDbCurve> curve(line, ZcDb::kForRead);
    if (!curve) return curve.status();
    curve->getStartPoint(start);
  }
  UI_Kolekcja moved;
  moved.Add(line);
  // The move runs from the line's present start, so repeated calls do not add up: a line at 1200
  // with 1500 used shifts by 300.
  const int result = moved.Move(start, ZcGePoint3d(used, 0, 0));
  RunSimpleCommand(L"_REGEN");
  return result;
}

int Layout_drawer::MarkForm(const ZcDbObjectId& reference) {
  // An invalid id is turned away before a tag is written.
  if (!reference.isValid()) return ToolkitStatus::kInvalidId;
  return Tagged(reference).AddTag(LayoutTag::kForm);
}
