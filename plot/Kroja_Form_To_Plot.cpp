// Kroja_Form_To_Plot.cpp: the layout piece block's name, and its build from the size group of the model.
#include "plot/Kroja_Form_To_Plot.h"

#include <cmath>

#include "construction/Kroja_Form.h"
#include "construction/Kroja_Part.h"
#include "grading/Kroja_Size_ZW.h"
#include "grading/Kroja_Sizes_ZW.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbDictionary.h"
#include "host/db/ZcDbGroup.h"
#include "host/db/ZcDbIdMapping.h"
#include "host/db/ZcDbLeader.h"
#include "host/db/ZcDbRegion.h"
#include "host/ge/ZcGeMatrix3d.h"
#include "module/LoadText.h"
#include "plot/Plot_Settings.h"
#include "plot/PlotTexts.h"
#include "plot/Tagged.h"
#include "toolkit/BlockHandle.h"
#include "toolkit/Extents.h"
#include "toolkit/FillBlockByRegion.h"
#include "toolkit/Layers.h"
#include "toolkit/OpenedObject.h"
#include "toolkit/Printer.h"
#include "toolkit/UI_Kolekcja.h"
#include "toolkit/UI_Path.h"
#include "toolkit/ZWSideDatabase.h"

namespace {

// Turns a piece description into a named block of the working drawing and reuses that block on
// later requests. LoadPart looks the composed name up; on a miss the size group's members are
// cloned out of the model drawing, and the clones are then tagged and changed in place. The build
// steps share blockId, which CopyPiece sets, and read the block's entities afresh each time. Their
// order matters: centring has to follow the turn, and the fill picks the cut line by layer name,
// which NormalizeLayer later overwrites.
constexpr int kRegionNotFormed = 16;
constexpr int kRegionFailed = 150;

// "where", then the status on a line of its own.
void PrintFailure(const wchar_t* where, int status) {
  PrintText(where);
  PrintStatus(status);
}

CString BaseName(const CString& path) {
  UI_Path p(path);
  p.Normalize();
  return p.GetFileTitle();
}

// The block name of a reference; empty for every other entity.
CString ReferencedBlockName(const ZcDbEntity* entity) {
  const auto* reference = ZcDbBlockReference::cast(entity);
  if (!reference) return CString();
  OpenedObject<ZcDbBlockTableRecord> block(reference->blockTableRecord(), ZcDb::kForRead);
  return block ? CString(block->getName()) : CString();
}

// Grade points and part descriptions stay in the model; the layout takes the outline and its markers.
class PieceFilter {
 public:
  explicit PieceFilter(int lines)
      : lines_(lines),
        gradePoint_(BaseName(GetPlotSetting(L"GradePoint"))),
        description_(BaseName(GetPlotSetting(L"PartDescriptionDefaultName"))) {}

  bool Keeps(const ZcDbObjectId& id) const {
    OpenedObject<ZcDbEntity> entity(id, ZcDb::kForRead);
    if (!entity) return false;
    const CString block = ReferencedBlockName(entity.get());
    // An entity that is no block reference yields an empty name; without the first test it would
    // match a setting that is empty and be dropped.
    if (!block.IsEmpty() && (block.CompareNoCase(gradePoint_) == 0 || block.CompareNoCase(description_) == 0))
      return false;
    // The grain line is no outline line: every choice keeps it, so every block can be turned to it.
    if (lines_ == Kroja_Form_To_Plot::kBothLines || ZcDbLeader::cast(entity.get())) return true;
    // Whatever is not on a cut layer counts as sewing line here, so entities on unrelated layers
    // go with that choice.
    const bool cut = Kroja_Sizes_ZW::IsCutLayerName(entity->layer());
    return lines_ == Kroja_Form_To_Plot::kCutLines ? cut : !cut;
  }

 private:
  int lines_;
  CString gradePoint_;
  CString description_;
};

// The members of the named group of the database: 20 when it has no such group.
int GroupMembers(ZcDbDatabase* db, const CString& name, ZcDbObjectIdArray& members) {
  ZcDbDictionary* groups = nullptr;
  if (!db || db->getGroupDictionary(groups, ZcDb::kForRead) != Zcad::eOk) return Kroja_Form_To_Plot::kNoSizeGroup;
  ZcDbObject* object = nullptr;
  const Zcad::ErrorStatus es = groups->getAt(name, object, ZcDb::kForRead);
  // Closed before the status is looked at, so the early return leaves nothing open; the object
  // found is closed separately below.
  groups->close();
  if (es != Zcad::eOk) return Kroja_Form_To_Plot::kNoSizeGroup;
  // An entry that is not a group leaves the list empty and still gives 0; CopyPiece turns the
  // empty list into a status.
  if (auto* group = ZcDbGroup::cast(object)) group->allEntityIds(members);
  object->close();
  return 0;
}

}  // namespace

// The letters stand in the order of the Direction values, and FromBlockName repeats them: 1
// (kLeft) gives "L". A code outside 0 to 4 gives "0", which reads back as kSingle.
CString Kroja_Form_To_Plot::DirectionLetter(int code) {
  static const wchar_t* const kLetters[] = {L"S", L"L", L"R", L"T", L"B"};
  return code >= 0 && code < 5 ? kLetters[code] : L"0";
}

// An "S" here means sewing lines, while in the direction field it means single; only the position
// in the name tells them apart.
CString Kroja_Form_To_Plot::LinesLetter(int code) {
  static const wchar_t* const kLetters[] = {L"C", L"S", L"B"};
  return code >= 0 && code < 3 ? kLetters[code] : L"0";
}

// Model title "M", piece "P", size "38", kLeft and kBothLines give "M|P|38|L|B". The rotation is
// not in the name, so placements at different angles share one block.
CString Kroja_Form_To_Plot::BlockName() const {
  if (modelPath.IsEmpty() || pieceName.IsEmpty() || sizeName.IsEmpty()) return CString();
  const CString bar{CString(kSeparator)};
  return BaseName(modelPath) + bar + pieceName + bar + sizeName + bar + DirectionLetter(direction) + bar +
         LinesLetter(lines);
}

Kroja_Form_To_Plot Kroja_Form_To_Plot::FromBlockName(const CString& blockName) {
  CString fields[5];
  int field = 0;
  for (int i = 0; i < blockName.GetLength(); ++i) {
    // After the fourth separator the splitting stops and further bars stay in the last field:
    // "M|P|38|L|B|x" ends in "B|x", which leaves the lines at their default.
    if (blockName[i] == kSeparator && field < 4) ++field;
    else fields[field] += blockName[i];
  }
  Kroja_Form_To_Plot record;
  record.modelPath = fields[0];
  record.pieceName = fields[1];
  record.sizeName = fields[2];
  static const wchar_t* const kDirections[] = {L"S", L"L", L"R", L"T", L"B"};
  for (int code = 0; code < 5; ++code)
    if (fields[3].CompareNoCase(kDirections[code]) == 0) record.direction = code;
  // "B" needs no branch, because a new record already starts with kBothLines.
  if (fields[4].CompareNoCase(L"C") == 0) record.lines = kCutLines;
  else if (fields[4].CompareNoCase(L"S") == 0) record.lines = kSewingLines;
  return record;
}

int Kroja_Form_To_Plot::LoadPart(const CString& piece) {
  if (piece.IsEmpty()) {
    PrintText(L"Kroja_Form_To_Plot::LoadPart");
    PrintText(L" Part name is empty");
    return kEmptyPieceName;
  }
  // Stored before the search, since BlockName composes the name from this field.
  pieceName = piece;
  if (FindBlock() == 0) return 0;
  return BuildBlock();
}

// An empty composed name counts as a missing block, and blockId changes only on success.
int Kroja_Form_To_Plot::FindBlock() {
  ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
  const CString name = BlockName();
  const ZcDbObjectId found = db && !name.IsEmpty() ? db->blockId(name) : ZcDbObjectId::kNull;
  if (found.isNull()) return kBlockMissing;
  blockId = found;
  return 0;
}

// An unreadable model or a failed copy, centring or layer step ends the build with its status. A
// failed mirroring or fill is only printed, and a missing grain line is only reported, because the
// piece can still be placed without them.
int Kroja_Form_To_Plot::BuildBlock() {
  ZWSideDatabase model(modelPath);
  if (const int status = model.Open(); status != 0 || !model.database()) {
    PlotMessage(kTextModelUnreadable, modelPath);
    return status != 0 ? status : kNoDatabase;
  }
  if (const int status = CopyPiece(model); status != 0) return status;
  // Needs the block CopyPiece has just made as well as the model drawing, which the local object
  // still holds.
  TagMaterial(model.database());
  // Mirrored before the turn because kBottom mirrors across the grain and so reverses its vector;
  // the turn then measures the angle of the reversed line.
  if (const int status = NormalizeSite(); status != 0) PrintFailure(L"NormalizeSite", status);
  NormalizeToThread();
  if (GetDirection().isZeroLength()) PlotMessage(kTextNoGrainLine, pieceName, modelPath);
  if (const int status = NormalizeBBox(); status != 0) {
    PrintFailure(L"NormalizeBBox", status);
    return status;
  }
  Fill();
  if (const int status = NormalizeLayer(); status != 0) {
    PrintFailure(L"NormalizeLayer", status);
    return status;
  }
  return NormalizeColor();
}

// Steps 2 to 6 of the build: the kept members of the size group cloned into a new tagged block.
int Kroja_Form_To_Plot::CopyPiece(ZWSideDatabase& model) {
  ZcDbObjectIdArray members(0, 8);
  // The group's name joins piece and size with the form's separator constant, not with the one
  // used in block names.
  if (const int status = GroupMembers(model.database(), pieceName + Kroja_Form::kSeparator + sizeName, members);
      status != 0) {
    PlotMessage(kTextNoSizeGroup, modelPath, pieceName, sizeName);
    return status;
  }
  if (members.isEmpty()) {
    PlotMessage(kTextNoSizeGroup, modelPath, pieceName, sizeName);
    return kEmptyGroupOrNoBlock;
  }
  const PieceFilter filter(lines);
  ZcDbObjectIdArray kept(0, 8);
  for (const ZcDbObjectId& id : members)
    if (filter.Keeps(id)) kept.append(id);
  ZcDbObjectId block;
  if (const int status = NewBlock(BlockName(), block); status != 0) return status;
  if (!kept.isEmpty()) {
    ZcDbIdMapping map;
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    // With kDrcIgnore, a layer or other named record that the working drawing already has is kept,
    // and the clones use it instead of the model's.
    if (const int status = db->wblockCloneObjects(kept, block, map, ZcDb::kDrcIgnore, /*deferXlation=*/false))
      PrintFailure(L"\nwblockCloneObjects: ", status);
  }
  blockId = block;
  if (const int status = Tagged(blockId).AddTag(LayoutTag::kForm); status != 0) PrintFailure(L"\nMark:", status);
  return 0;
}

// A piece without a record in the model leaves the block without a material tag.
void Kroja_Form_To_Plot::TagMaterial(ZcDbDatabase* model) const {
  Kroja_Part_Drawer record(pieceName, model);
  if (!record.Load()) return;
  Tagged(blockId).AddTag(CString(LayoutTag::kMaterial) + record.GetMaterial());
}

// Appends to the list without clearing it, so callers pass an empty one.
int Kroja_Form_To_Plot::Entities(ZcDbObjectIdArray& ids) const {
  OpenedObject<ZcDbBlockTableRecord> block(blockId, ZcDb::kForRead);
  if (!block) return kEmptyGroupOrNoBlock;
  for (const ZcDbObjectId& id : block->entityIds())
    if (!id.isErased()) ids.append(id);
  return 0;
}

// The zero vector tells callers that there is no grain line, while the X axis, given when the
// block cannot be read, makes them see a piece that needs no turn.
ZcGeVector3d Kroja_Form_To_Plot::GetDirection() const {
  if (!blockId.isValid()) return ZcGeVector3d::kXAxis;
  ZcDbObjectIdArray ids(0, 8);
  if (Entities(ids) != 0) {
    PrintText(L"\n failed to: ");
    PrintText(L"Kroja_Form_To_Plot::GetDirection");
    return ZcGeVector3d::kXAxis;
  }
  for (const ZcDbObjectId& id : ids) {
    // Opening any other kind of entity as a leader fails, so this also serves as the type test.
    OpenedObject<ZcDbLeader> leader(id, ZcDb::kForRead);
    if (leader && leader->numVertices() > 0) return leader->lastVertex() - leader->firstVertex();
  }
  return ZcGeVector3d(0, 0, 0);
}

int Kroja_Form_To_Plot::NormalizeSite() {
  if (!blockId.isValid()) return kEmptyGroupOrNoBlock;
  // The other sides use the piece as drawn.
  if (direction != kLeft && direction != kBottom) return 0;
  const ZcGeVector3d grain = GetDirection();
  if (grain.isZeroLength()) return 0;  // no grain line to mirror across: the piece stays as drawn
  UI_Kolekcja content;
  if (const int status = Entities(content.ids); status != 0) return status;
  ZcDbExtents box;
  if (AddExtents(content.ids, box) != 0) return kNoEntities;
  const ZcGePoint3d centre = box.minPoint() + (box.maxPoint() - box.minPoint()) / 2;
  // For a grain of (0, 10), kLeft mirrors across the vertical line through the centre and swaps
  // left and right; kBottom takes (-10, 0), a horizontal line, and swaps top and bottom.
  const ZcGeVector3d axis = direction == kLeft ? grain : ZcGeVector3d(-grain.y, grain.x, 0);
  return content.TransformBy(ZcGeMatrix3d::mirroringInLine(centre, centre + axis));
}

int Kroja_Form_To_Plot::NormalizeToThread() {
  if (!blockId.isValid()) return kEmptyGroupOrNoBlock;
  const ZcGeVector3d grain = GetDirection();
  if (grain.isZeroLength() || grain.isParallelTo(ZcGeVector3d::kXAxis)) return 0;
  UI_Kolekcja content;
  Entities(content.ids);
  if (content.isEmpty()) {
    PrintFailure(L"Kroja_Form_To_Plot::NormalizeToThread", kNoEntities);
    return kNoEntities;
  }
  // A grain of (0, 5) has an angle of 90 degrees, so the content turns by -90 and the grain
  // becomes (5, 0). Turning about the origin also shifts the piece, which NormalizeBBox makes
  // good.
  const double angle = -std::atan2(grain.y, grain.x);
  return content.TransformBy(ZcGeMatrix3d::rotation(angle, ZcGeVector3d::kZAxis, ZcGePoint3d::kOrigin));
}

int Kroja_Form_To_Plot::NormalizeBBox() {
  if (!blockId.isValid()) return kEmptyGroupOrNoBlock;
  UI_Kolekcja content;
  Entities(content.ids);
  ZcDbExtents box;
  if (content.isEmpty() || AddExtents(content.ids, box) != 0) return kNoEntities;
  // A box from (10, 20) to (30, 60) has its centre at (20, 40); moved by (-20, -40) it runs from
  // (-10, -20) to (10, 20). The block's origin is then the middle of the piece, so a reference
  // turns about it.
  const ZcGePoint3d centre = box.minPoint() + (box.maxPoint() - box.minPoint()) / 2;
  return content.TransformBy(ZcGeMatrix3d::translation(ZcGePoint3d::kOrigin - centre));
}

void Kroja_Form_To_Plot::Fill() const {
  int status = FillByCutLines();
  // Any status from the cut line attempt, a real failure included, falls back to a region of the
  // whole block.
  if (status != 0) status = FillBlockByRegion(blockId).Draw();
  if (status == 0) return;
  PrintText(L"\nFill form error: ");
  if (status == kRegionFailed || status == kRegionNotFormed) PrintText(LoadText(kTextFillFailed));
  else PrintStatus(status);
}

// With both lines the sewing line lies inside the cut line, and a region of both would be the ring
// between them: the cut line alone gives the fabric the piece takes. 16 when there is no region of them.
int Kroja_Form_To_Plot::FillByCutLines() const {
  if (lines != kBothLines) return kRegionNotFormed;
  ZcDbObjectIdArray content(0, 8), cut(0, 8);
  Entities(content);
  for (const ZcDbObjectId& id : content) {
    OpenedObject<ZcDbEntity> entity(id, ZcDb::kForRead);
    if (entity && Kroja_Sizes_ZW::IsCutLayerName(entity->layer())) cut.append(id);
  }
  if (cut.isEmpty()) return kRegionNotFormed;
  RegionByEntities region(cut, blockId);
  return region.Draw();
}

// Layer 0 and colour 0 (by block) let the entities take the layer and colour of the reference that
// places them. The first failure stops the loop, with the entities before it already changed.
int Kroja_Form_To_Plot::NormalizeLayer() {
  if (!blockId.isValid()) return kEmptyGroupOrNoBlock;
  ZcDbObjectIdArray ids(0, 8);
  Entities(ids);
  for (const ZcDbObjectId& id : ids) {
    OpenedObject<ZcDbEntity> entity(id, ZcDb::kForWrite);
    if (!entity) return entity.status();
    if (const Zcad::ErrorStatus es = entity->setLayer(L"0"); es != Zcad::eOk) return es;
    if (const Zcad::ErrorStatus es = entity->setColorIndex(0); es != Zcad::eOk) return es;
  }
  return 0;
}

int Kroja_Form_To_Plot::NormalizeColor() {
  if (!blockId.isValid()) return kEmptyGroupOrNoBlock;
  ZcDbLayerTableRecord* layer = nullptr;
  BlockHandle handle;
  if (handle.OfEntity(blockId) == 0) {
    // The size comes from the name of the block in the drawing, not from the sizeName field.
    const Kroja_Size_ZW size(FromBlockName(handle.name).sizeName);
    layer = FindLayer(size.LayerName());
    if (!layer) layer = FindLayer(size.CutLayerName());
  }
  if (!layer) return 0;  // no size layer here: the piece keeps its colour by block
  UI_Kolekcja content;
  Entities(content.ids);
  // Replaces the by-block colour set in NormalizeLayer, so it has to run after that step.
  content.SetColorIndex(LayerColorIndex(layer));
  return 0;
}

double Kroja_Form_To_Plot::PieceArea(const ZcDbObjectId& block) {
  OpenedObject<ZcDbBlockTableRecord> record(block, ZcDb::kForRead);
  if (!record) return 0;
  const ZcDbObjectIdArray ids = record->entityIds();
  // The ids are a copy, so the record can be closed before the entities are opened.
  record.close();
  for (const ZcDbObjectId& id : ids) {
    if (id.isErased()) continue;
    OpenedObject<ZcDbRegion> region(id, ZcDb::kForRead);
    if (!region) continue;
    double area = 0;
    return region->getArea(area) == Zcad::eOk ? area : -1;
  }
  return 0;
}
