// Kroja_Cut.cpp: the seam allowance of one edge in every size. Grade points, edges and neighbouring cut
// lines are looked for among the members of the piece's groups only, so the work stays the piece's however
// large the drawing is.
#include "construction/Kroja_Cut.h"

#include <limits>

#include "construction/Kroja_Corner_Factory.h"
#include "construction/Kroja_Form.h"
#include "construction/PieceCurves.h"
#include "grading/Kroja_Sizes_ZW.h"
#include "module/LoadText.h"
#include "toolkit/Extents.h"
#include "toolkit/PreparedCommands.h"
#include "toolkit/Printer.h"
#include "toolkit/ReportFailure.h"
#include "toolkit/UI_Curve.h"
#include "toolkit/UI_Entity.h"

namespace {

constexpr const wchar_t* kViewName = L"Kroja_Cut";
constexpr double kViewMargin = 30.0;
constexpr double kEdgeHalfSize = 1.0;
constexpr double kNeighbourHalfSize = 25.0;
constexpr int kSeveralEdgeCurvesText = 42106;
constexpr int kNoEdgeCurveText = 42107;
constexpr int kNoOffsetText = 44605;

ZcGePoint3d Centre(const ZcDbExtents& box) { return box.minPoint() + (box.maxPoint() - box.minPoint()) / 2; }

// If the layer can be neither found nor created, the entities stay on the layer they already have.
void PutOnLayer(const ZcDbObjectIdArray& ids, const CString& layer) {
  ZcDbLayerTableRecord* record = nullptr;
  if (GetOrCreateLayer(layer, record) != 0) return;
  for (const ZcDbObjectId& id : ids) UI_Entity(id).setLayer(layer);
}

}  // namespace

double& CutWidth() {
  static double width = 10.0;
  return width;
}

Kroja_Cut::Kroja_Cut() : join(MakeCornerJoin(CornerKind::kExtendBothCut)) {}

bool Kroja_Cut::SetEdge(const ZcDbObjectId& curve) {
  // The first two vertex points: a line's or an arc's ends, a polyline's first segment (a closed one has
  // its start and end at one grade point, its first two vertices at two).
  ZcGePoint3dArray vertices;
  if (UI_Curve(curve).isEmpty() || UI_Entity(curve).collectPoints(vertices) != 0 || vertices.length() < 2)
    return false;
  Kroja_Form form;
  if (form.FromEntity(curve) != 0 || form.pieceName.IsEmpty()) return false;
  pieceName = form.pieceName;
  const ZcDbObjectIdArray members = PieceMembers(form.pieceName, form.sizeName);
  ZcGePoint3d at;
  // A zero number makes FindGradePoint search by position and fill the number in. If the first end
  // is not found the second stays 0, and Prepare refuses the edge.
  firstNumber = secondNumber = 0;
  return FindGradePoint(members, firstNumber, at, vertices[0]) &&
         FindGradePoint(members, secondNumber, at, vertices[1]);
}

// Refuses before anything is saved or changed, so after a 374 there is nothing for Finish to
// restore.
int Kroja_Cut::Prepare() {
  if (firstNumber <= 0 || secondNumber <= 0 || firstNumber == secondNumber || width <= kSmallestWidth)
    return kNotReady;
  const auto layers = AllLayers();
  // Saving has to come before turning the layers on, or Finish would restore them all as on.
  savedLayers = SaveLayerVisibility(layers);
  TurnAllLayersOn(layers);
  SaveView(kViewName);
  prepared = true;
  ZcDbExtents box;
  Kroja_Form(pieceName, Kroja_Form::kBaseSizeName).Extents(box);
  Kroja_Sizes_ZW sizes;
  sizes.Load();
  for (const Kroja_Size& size : sizes.sizes) Kroja_Form(pieceName, size.name).Extents(box);
  // Without a single group with extents the box stays invalid and the view is left alone.
  if (box.isValid()) {
    GrowExtents(box, kViewMargin);
    ZoomWindowWorld(box.minPoint(), box.maxPoint());
  }
  return 0;
}

// The flag makes a second call, or one without Prepare, do nothing, so old saved states are not
// put back over later changes.
void Kroja_Cut::Finish() {
  if (!prepared) return;
  RestoreLayerVisibility(savedLayers);
  RestoreView(kViewName);
  prepared = false;
}

// Returns 0 even when sizes fail: three statuses are printed here with the size name, and failures
// of a join are printed by ApplyToSize. Each return after a successful Prepare must go through
// Finish.
int Kroja_Cut::ApplyToAllSizes() {
  if (const int rc = Prepare(); rc != 0) return rc;
  Kroja_Sizes_ZW sizes;
  sizes.Load();
  if (sizes.GetCount() == 0) {
    Finish();
    return kNoSizes;
  }
  for (const Kroja_Size& size : sizes.sizes) {
    const int rc = ApplyToSize(size);
    if (rc == kNoEdgeCurve) PrintText(LoadText(kNoEdgeCurveText) + size.name + L" !", /*newLineFirst=*/true);
    else if (rc == kSeveralEdgeCurves) PrintText(LoadText(kSeveralEdgeCurvesText) + size.name + L" !", /*newLineFirst=*/true);
    else if (rc == kNoOffset) PrintText(LoadText(kNoOffsetText) + size.name + L" !", /*newLineFirst=*/true);
  }
  Finish();
  return 0;
}

int Kroja_Cut::ApplyToSize(const Kroja_Size& size) {
  ZcDbObjectIdArray cuts;
  if (const int rc = Offset(size, cuts); rc != 0) return rc;
  // Taken by reference because a join may replace the curve: the second grade point must work on
  // the id left by the first. A failed join ends this size but leaves its offsets in the drawing.
  for (ZcDbObjectId& cut : cuts) {
    for (int g : {firstNumber, secondNumber}) {
      if (const int rc = JoinWithNeighbour(g, size, cut); rc != 0) {
        PrintStatus(rc);
        return rc;
      }
    }
  }
  return 0;
}

// Goes from the group's centre through the edge's centre by the box's width plus height, which is
// more than half its diagonal and so ends outside. For a group from (0,0) to (40,30) with its top
// edge centred at (20,30), the direction is (0,1), the distance 70 and the point (20,85).
ZcGePoint3d Kroja_Cut::AutomaticSidePoint(const Kroja_Size& size, const ZcDbObjectId& edge) const {
  ZcDbExtents group;
  if (Kroja_Form(pieceName, size.name).Extents(group) != 0 || !group.isValid()) return ZcGePoint3d::kOrigin;
  const ZcGePoint3d centre = Centre(group);
  const ZcGeVector3d diagonal = group.maxPoint() - group.minPoint();
  ZcGeVector3d towards = Centre(EntityExtents(edge)) - centre;
  // An edge round the whole piece (a closed outline) has the piece's centre: any far point is outside it.
  if (towards.length() < 1e-9) towards = ZcGeVector3d::kYAxis;
  towards.normalize();
  return centre + towards * (diagonal.x + diagonal.y);
}

int Kroja_Cut::Offset(const Kroja_Size& size, ZcDbObjectIdArray& cuts) {
  const ZcDbObjectIdArray members = PieceMembers(pieceName, size.name);
  // Copies, because FindGradePoint takes the number by reference and the members must stay the
  // same for the next size.
  int first = firstNumber, second = secondNumber;
  ZcGePoint3d at1, at2;
  if (pieceName.IsEmpty() || size.name.IsEmpty() || !FindGradePoint(members, first, at1)) {
    ReportFailure(L"Kroja_Cut::Offset", kNotReady);
    return kNotReady;
  }
  if (!FindGradePoint(members, second, at2)) return kNoEdgeCurve;
  const ZcDbObjectIdArray near2 = CurvesNear(members, size.LayerName(), at2, kEdgeHalfSize);
  ZcDbObjectIdArray edges;
  // The edge is the curve near both points. With two or more candidates none is chosen, since the
  // allowance could follow the wrong one.
  for (const ZcDbObjectId& id : CurvesNear(members, size.LayerName(), at1, kEdgeHalfSize))
    if (near2.contains(id)) edges.append(id);
  if (edges.isEmpty()) return kNoEdgeCurve;
  if (edges.length() > 1) return kSeveralEdgeCurves;
  const ZcGePoint3d side = sidePoint ? *sidePoint : AutomaticSidePoint(size, edges[0]);
  ZcDbObjectIdArray made;
  // Whatever kept the host from an offset on that side (an edge curved tighter than the width), the
  // allowance cannot be drawn at this width.
  if (UI_Curve(edges[0]).Offset(width, side, made) != 0 || made.isEmpty()) {
    // A failed offset may already have made some curves; they are erased so that a refused size
    // gains none.
    for (const ZcDbObjectId& id : made) UI_Curve(id).Erase();
    return kNoOffset;
  }
  // Group membership is what lets PieceMembers find these lines later as neighbours of the next
  // edge's allowance.
  Kroja_Form(pieceName, size.name).AddEntities(made);
  PutOnLayer(made, size.CutLayerName());
  cuts.append(made);
  return 0;
}

// A missing grade point or neighbour counts as success, so the first allowance of a piece is
// simply left unjoined.
int Kroja_Cut::JoinWithNeighbour(int g, const Kroja_Size& size, ZcDbObjectId& cut) {
  const ZcDbObjectIdArray members = PieceMembers(pieceName, size.name);
  ZcGePoint3d at;
  if (!FindGradePoint(members, g, at)) return 0;
  ZcDbObjectId neighbour;
  double nearest = std::numeric_limits<double>::max();
  for (const ZcDbObjectId& id : CurvesNear(members, size.CutLayerName(), at, kNeighbourHalfSize)) {
    // The cut line is by now on the searched layer and in the group, so it would otherwise be
    // found as its own nearest neighbour.
    if (id == cut) continue;
    const double distance = UI_Curve(id).DistanceTo(at);
    // Negative distances are passed over, and on a tie the earlier curve stays: of 12, 7 and 7 the
    // second is taken.
    if (distance >= 0 && distance < nearest) nearest = distance, neighbour = id;
  }
  if (neighbour.isNull()) return 0;
  join->first = cut;
  join->second = neighbour;
  // One join object serves every corner and size, so ids left from an earlier join would be added
  // to this size's group.
  join->made.ids.setLogicalLength(0);
  if (const int rc = join->Join(); rc != 0) {
    ReportFailure(L"Kroja_Cut::JoinWithNeighbour", rc);
    return rc;
  }
  // The join may have put a kept piece in place of the curve, so the caller gets the id that is
  // now valid.
  cut = join->first;
  if (!join->made.ids.isEmpty()) {
    Kroja_Form(pieceName, size.name).AddEntities(join->made.ids);
    PutOnLayer(join->made.ids, size.CutLayerName());
  }
  return 0;
}
