// StyleToDrawing.cpp: layers, records, groups and entities of the imported pieces.
#include "kroja_plot/StyleToDrawing.h"

#include <cmath>

#include "construction/Kroja_Form.h"
#include "construction/Kroja_Part.h"
#include "construction/Kroja_Parts.h"
#include "grading/GradePointBlock.h"
#include "grading/Kroja_Points_Gradable.h"
#include "grading/Kroja_Size.h"
#include "grading/Kroja_Sizes_ZW.h"
#include "host/db/ZcDbCircle.h"
#include "host/db/ZcDbLine.h"
#include "host/db/ZcDbPolyline.h"
#include "host/win/WinFiles.h"
#include "kroja_plot/StyleOfDrawing.h"
#include "toolkit/BlockHandle.h"
#include "toolkit/BlockInsert.h"
#include "toolkit/Layers.h"
#include "toolkit/ModuleFolders.h"
#include "toolkit/OpenedObject.h"
#include "toolkit/UI_Group.h"
#include "toolkit/ZWDrawer.h"

namespace {

// Draws an imported style as grouped pieces and tells beforehand what the drawing already holds.
// PiecesAlreadyThere and SizesDiffer only look; StyleToDrawing does the building. It first makes
// sure of the blocks and, for a graded style, the size layers, because BuildShape inserts those
// blocks and moves cut lines onto those layers by name. BuildShape then runs once for a piece's
// base group and once more per size, with one list of grade point numbers shared by them all.
// Status values travel up unchanged, 0 meaning success.
ZcGePoint3d P3(const GarmentPoint& p) { return ZcGePoint3d(p.x, p.y, 0); }

// The id joins the list only once the polyline is in the drawing, so the caller groups nothing
// that failed to be added.
int AddLine(const GarmentLine& line, ZcDbObjectIdArray& ids) {
  auto* pl = new ZcDbPolyline;
  for (size_t i = 0; i < line.points.size(); ++i)
    pl->addVertexAt(static_cast<unsigned>(i), ZcGePoint2d(line.points[i].x, line.points[i].y));
  pl->setClosed(line.closed);
  ZcDbObjectId id;
  if (const int es = ZWDrawer::Add(pl, id); es != 0) return es;
  ids.append(id);
  return 0;
}

// The marker block of the drawing, else from its template drawing, else a plain mark of unit size: a
// stroke along the block's y axis for a notch, a circle for a hole.
int EnsureMarker(const CString& name, bool notch) {
  // The same name serves as block name and as template file name. Loading is allowed only when
  // that file exists; a result of 0 means the block is there and nothing needs drawing.
  ZcDbObjectId block;
  const CString file = GetModulePath() + L"\\Templates\\" + name + L".dxf";
  if (FindBlock(name, file, /*allowLoading=*/PathFileExists(file), block) == 0) return 0;
  if (const int es = NewBlock(name, block); es != 0) return es;
  ZcDbEntity* mark = notch ? static_cast<ZcDbEntity*>(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(0, 1, 0)))
                           : static_cast<ZcDbEntity*>(new ZcDbCircle(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, 0.5));
  ZcDbObjectId id;
  return ZWDrawer::Add(mark, id, block);
}

// One size's entities (or the piece as drawn, `cut` empty) into the group of the form.
int BuildShape(const GarmentShape& shape, Kroja_Form& form, const CString& cutLayer, const std::vector<int>& numbers,
               const StyleBuilding& b) {
  ZcDbObjectIdArray ids, cutIds;
  // The sew line is the main outline when there is one; otherwise the boundary takes its place and
  // no separate cut line is drawn.
  const GarmentLine& outline = shape.hasSewLine ? shape.sewLine : shape.boundary;
  if (const int es = AddLine(outline, ids); es != 0) return es;
  // An empty cut layer, as passed for the base group, leaves the cut line out. Its id is kept
  // apart because it alone changes layer at the end.
  if (shape.hasSewLine && !cutLayer.IsEmpty()) {
    if (const int es = AddLine(shape.boundary, cutIds); es != 0) return es;
  }
  for (const auto& l : shape.internalLines) if (const int es = AddLine(l, ids); es != 0) return es;
  for (const auto& l : shape.cutouts) if (const int es = AddLine(l, ids); es != 0) return es;
  const GradePointSettings settings = GradePointSettings::Read();
  // Turn i gets number i, so the loop ends at the shorter list: with 4 numbers, a size with 5
  // turns gets marks on its first 4. A turn index outside the outline makes at() throw.
  for (size_t i = 0; i < outline.turns.size() && i < numbers.size(); ++i) {
    ZcDbObjectId ref;
    if (const int es = InsertGradePoint(P3(outline.points.at(static_cast<size_t>(outline.turns[i]))), numbers[i], ref, settings); es != 0) return es;
    ids.append(ref);
  }
  for (const auto& n : shape.notches) {
    ZcDbObjectId ref;
    // The marker's stroke runs along the block's y axis, which is already 90 degrees. An angle of
    // 90 therefore gives no rotation, and an angle of 0 gives minus a quarter turn, laying the
    // stroke along positive x.
    const double rotation = (n.angle - 90.0) * M_PI / 180.0;
    if (const int es = InsertBlock(b.notchBlock, P3(n.at), ZcGeVector3d::kZAxis, b.notchSize, rotation, ref); es != 0) return es;
    ids.append(ref);
  }
  for (const auto& h : shape.drillHoles) {
    ZcDbObjectId ref;
    if (const int es = InsertBlock(b.holeBlock, P3(h), ZcGeVector3d::kZAxis, b.holeSize, 0.0, ref); es != 0) return es;
    ids.append(ref);
  }
  if (shape.hasGrainLine) {
    ZcDbObjectId leader;
    // A leader that cannot be drawn is left out and the build goes on, unlike the steps above.
    if (ZWDrawer::DrawLeader(P3(shape.grainEnd), P3(shape.grainStart), 1.0, 1.0, leader) == 0) ids.append(leader);
  }
  UI_Group group;
  if (!group.Create(form.GroupName().GetString())) return FormStatus::kGroupNotCreated;
  if (const int es = form.AddEntities(ids); es != 0) return es;
  if (cutIds.isEmpty()) return 0;
  if (const int es = form.AddEntities(cutIds); es != 0) return es;
  // The layer is set after the form has taken the entities, so the cut layer is the last one
  // assigned here.
  for (const ZcDbObjectId& id : cutIds) {
    OpenedObject<ZcDbEntity> e(id, ZcDb::kForWrite);
    if (e) e->setLayer(cutLayer.GetString());
  }
  return 0;
}

int InstallSizes(const GarmentStyle& style) {
  for (size_t i = 0; i < style.sizes.size(); ++i) {
    const Kroja_Size size(Kroja_Size::kDefaultColour, FromUtf8(style.sizes[i]), static_cast<int>(i) == style.sample);
    ZcDbLayerTableRecord* record = nullptr;
    if (const int es = GetOrCreateLayer(size.LayerName().GetString(), record); es != 0) return es;
    SetLayerColor(record, static_cast<short>(size.colour));
    // Asked before the layer is created, since afterwards it would be found in either case. Only a
    // new cut layer is switched off; an existing one keeps its visibility.
    const bool made = FindLayer(size.CutLayerName().GetString()) == nullptr;
    if (const int es = GetOrCreateLayer(size.CutLayerName().GetString(), record); es != 0) return es;
    SetLayerColor(record, static_cast<short>(size.colour));
    if (made) {
      OpenedObject<ZcDbLayerTableRecord> layer(record, ZcDb::kForWrite);
      if (layer) layer->setIsOff(true);
    }
  }
  return 0;
}

// A lone size "0" marks a style without sizes; a lone size with another name still counts as
// graded.
bool Graded(const GarmentStyle& style) { return !(style.sizes.size() == 1 && style.sizes[0] == "0"); }

}  // namespace

std::vector<CString> PiecesAlreadyThere(const GarmentStyle& style) {
  std::vector<CString> taken;
  Kroja_Parts parts;
  parts.Load();
  for (const auto& piece : style.pieces) {
    const CString name = FromUtf8(piece.name);
    bool recorded = false;
    for (const auto& part : parts.parts) recorded = recorded || part.name == name;
    // Either trace is enough: a part record or the base group, under the group name StyleToDrawing
    // would create.
    if (recorded || UI_Group().Find(Kroja_Form(name, Kroja_Form::kBaseSizeName).GroupName().GetString()) == 0)
      taken.push_back(name);
  }
  return taken;
}

bool SizesDiffer(const GarmentStyle& style) {
  Kroja_Sizes_ZW table;
  table.Load();
  if (table.sizes.empty()) return false;
  if (!Graded(style) || table.sizes.size() != style.sizes.size()) return true;
  for (size_t i = 0; i < style.sizes.size(); ++i) {
    const CString name = FromUtf8(style.sizes[i]);
    const bool base = static_cast<int>(i) == style.sample;
    bool found = false;
    // Name and base flag must match, but order does not count: S, M (base), L agrees with L, S, M
    // (base), while the same names with L as base differ.
    for (const Kroja_Size& s : table.sizes) found = found || (s.name == name && s.base == base);
    if (!found) return true;
  }
  return false;
}

int StyleToDrawing(const GarmentStyle& style, const StyleBuilding& building) {
  if (const int es = EnsureBlock(); es != 0) return es;
  if (const int es = EnsureMarker(building.notchBlock, true); es != 0) return es;
  if (const int es = EnsureMarker(building.holeBlock, false); es != 0) return es;
  if (Graded(style)) {
    if (const int es = InstallSizes(style); es != 0) return es;
  }
  int next = NextNumber();
  for (const auto& piece : style.pieces) {
    const CString name = FromUtf8(piece.name);
    Kroja_Part_Drawer record(name, Kroja_Part::kSingle);
    record.SetCount(piece.quantity);
    const GarmentShape& sample = piece.sizes.at(static_cast<size_t>(style.sample));
    const GarmentLine& outline = sample.hasSewLine ? sample.sewLine : sample.boundary;
    std::vector<int> numbers;
    // Numbering runs on from piece to piece: starting at 12, a sample with 4 turns takes 12 to 15
    // and the next piece begins at 16.
    for (size_t i = 0; i < outline.turns.size(); ++i) numbers.push_back(next++);
    Kroja_Form base(name, Kroja_Form::kBaseSizeName);
    if (const int es = BuildShape(sample, base, CString(), numbers, building); es != 0) return es;
    if (!Graded(style)) continue;
    // The sample size is built again as a group of its own, so three sizes give four groups. Entry
    // s of the piece must belong to size s of the style.
    for (size_t s = 0; s < style.sizes.size(); ++s) {
      Kroja_Form form(name, FromUtf8(style.sizes[s]));
      // Made from the same values as in InstallSizes, so that the cut layer name is that of the
      // layer installed there.
      const Kroja_Size size(Kroja_Size::kDefaultColour, form.sizeName, static_cast<int>(s) == style.sample);
      if (const int es = BuildShape(piece.sizes[s], form, size.CutLayerName(), numbers, building); es != 0) return es;
    }
  }
  return 0;
}
