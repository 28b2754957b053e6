// Kroja_Cut.cpp: the seam allowance of one edge in every size.
#include "construction/Kroja_Cut.h"

#include <limits>

#include "construction/Kroja_Corner_Join_ExtendBothCut.h"
#include "construction/Kroja_Curve.h"
#include "construction/Kroja_Form.h"
#include "grading/GradePointBlock.h"
#include "grading/Kroja_Points_Gradable.h"
#include "grading/Kroja_SizePoints.h"
#include "grading/Kroja_Sizes_ZW.h"
#include "host/db/ZcDbBlockReference.h"
#include "module/LoadText.h"
#include "toolkit/Extents.h"
#include "toolkit/FilterBuffer.h"
#include "toolkit/NumberText.h"
#include "toolkit/PreparedCommands.h"
#include "toolkit/Printer.h"
#include "toolkit/ReportFailure.h"
#include "toolkit/SSGet.h"
#include "toolkit/UI_Curve.h"
#include "toolkit/UI_Entity.h"

namespace {

constexpr const wchar_t* kViewName = L"Kroja_Cut";
constexpr double kViewMargin = 30.0;
constexpr double kNeighbourHalfSize = 25.0;
constexpr int kSeveralEdgeCurvesText = 42106;
constexpr int kNoEdgeCurveText = 42107;

bool CopyPosition(int number, const CString& sizeName, ZcDbObjectId& copy, ZcGePoint3d& at) {
  if (!Kroja_SizePoints_Set(IntToString(number)).FindOnSize(sizeName, copy)) return false;
  ZcDbObjectPointer<ZcDbBlockReference> ref(copy, ZcDb::kForRead);
  if (ref.openStatus() != Zcad::eOk) return false;
  at = ref->position();
  return true;
}

// The number of the grade point on the layer within the vertex merge distance of the point; 0 when none.
int GradePointAt(const ZcGePoint3d& point, const CString& layer) {
  Kroja_Points_Gradable points(GradePointBlockName());
  points.KeepLayer(layer);
  const int nearest = points.Nearest(point);
  if (nearest < 0) return 0;
  ZcDbObjectPointer<ZcDbBlockReference> ref(points.references[nearest], ZcDb::kForRead);
  if (ref.openStatus() != Zcad::eOk || ref->position().distanceTo(point) > Kroja_Form::kMergeDistance) return 0;
  ref.close();
  return GetNumber(points.references[nearest]);
}

ZcGePoint3d Centre(const ZcDbExtents& box) {
  return box.minPoint() + (box.maxPoint() - box.minPoint()) / 2;
}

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

Kroja_Cut::Kroja_Cut() : join(std::make_unique<Kroja_Corner_Join_ExtendBothCut>()) {}

bool Kroja_Cut::SetEdge(const ZcDbObjectId& curve) {
  ZcDbObjectPointer<ZcDbCurve> edge(curve, ZcDb::kForRead);
  if (edge.openStatus() != Zcad::eOk) return false;
  ZcGePoint3d start, end;
  if (edge->getStartPoint(start) != Zcad::eOk || edge->getEndPoint(end) != Zcad::eOk) return false;
  const CString layer = edge->layer().c_str();
  edge.close();
  firstNumber = GradePointAt(start, layer);
  secondNumber = GradePointAt(end, layer);
  return firstNumber > 0 && secondNumber > 0;
}

CString Kroja_Cut::PieceName() const {
  ZcDbObjectId copy;
  ZcGePoint3d at;
  Kroja_Form form;
  if (!CopyPosition(firstNumber, Kroja_Form::kBaseSizeName, copy, at)) {
    Kroja_SizePoints_Set copies(IntToString(firstNumber));
    if (!copies.FindBase(copy)) return L"";
  }
  return form.FromEntity(copy) == 0 ? form.pieceName : CString();
}

int Kroja_Cut::Prepare() {
  if (firstNumber <= 0 || secondNumber <= 0 || firstNumber == secondNumber || width <= kSmallestWidth)
    return kNotReady;
  const auto layers = AllLayers();
  savedLayers = SaveLayerVisibility(layers);
  TurnAllLayersOn(layers);
  SaveView(kViewName);
  prepared = true;
  const CString piece = PieceName();
  ZcDbExtents box;
  Kroja_Form(piece, Kroja_Form::kBaseSizeName).Extents(box);
  Kroja_Sizes_ZW sizes;
  sizes.Load();
  for (const Kroja_Size& size : sizes.sizes) Kroja_Form(piece, size.name).Extents(box);
  if (box.isValid()) {
    GrowExtents(box, kViewMargin);
    ZoomWindowWorld(box.minPoint(), box.maxPoint());
  }
  return 0;
}

void Kroja_Cut::Finish() {
  if (!prepared) return;
  RestoreLayerVisibility(savedLayers);
  RestoreView(kViewName);
  prepared = false;
}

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
    if (rc == kNoEdgeCurve) PrintText(LoadText(kNoEdgeCurveText) + size.name + L" !");
    else if (rc == kSeveralEdgeCurves) PrintText(LoadText(kSeveralEdgeCurvesText) + size.name + L" !");
  }
  Finish();
  return 0;
}

int Kroja_Cut::ApplyToSize(const Kroja_Size& size) {
  ZcDbObjectIdArray cuts;
  if (const int rc = Offset(size, cuts); rc != 0) return rc;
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

ZcGePoint3d Kroja_Cut::AutomaticSidePoint(const CString& pieceName, const Kroja_Size& size,
                                          const ZcDbObjectId& edge) const {
  ZcDbExtents group;
  if (Kroja_Form(pieceName, size.name).Extents(group) != 0 || !group.isValid()) return ZcGePoint3d::kOrigin;
  const ZcGePoint3d centre = Centre(group);
  const ZcGeVector3d diagonal = group.maxPoint() - group.minPoint();
  ZcGeVector3d towards = Centre(EntityExtents(edge)) - centre;
  if (towards.length() > 0) towards.normalize();
  return centre + towards * (diagonal.x + diagonal.y);
}

int Kroja_Cut::Offset(const Kroja_Size& size, ZcDbObjectIdArray& cuts) {
  ZcDbObjectId copy;
  ZcGePoint3d at;
  Kroja_Form form;
  if (!CopyPosition(firstNumber, size.name, copy, at) || form.FromEntity(copy) != 0 || form.pieceName.IsEmpty() ||
      form.sizeName.IsEmpty()) {
    ReportFailure(L"Kroja_Cut::Offset", kNotReady);
    return kNotReady;
  }
  const ZcDbObjectIdArray edges = Kroja_Curve_Outline().CommonCurves(firstNumber, secondNumber, size);
  if (edges.isEmpty()) return kNoEdgeCurve;
  if (edges.length() > 1) return kSeveralEdgeCurves;
  const ZcGePoint3d side = sidePoint ? *sidePoint : AutomaticSidePoint(form.pieceName, size, edges[0]);
  ZcDbObjectIdArray made;
  if (const int rc = UI_Curve(edges[0]).Offset(width, side, made); rc != 0) return rc;
  if (made.isEmpty()) return Zcad::eInvalidOffset;
  form.AddEntities(made);
  PutOnLayer(made, size.CutLayerName());
  cuts.append(made);
  return 0;
}

int Kroja_Cut::JoinWithNeighbour(int g, const Kroja_Size& size, ZcDbObjectId& cut) {
  ZcDbObjectId copy;
  ZcGePoint3d at;
  if (!CopyPosition(g, size.name, copy, at)) return 0;
  FilterBuffer filter;
  filter.addCoded(8, size.CutLayerName());
  filter.beginNot();
  filter.addString(L"INSERT");
  filter.endNot();
  ZcDbObjectId neighbour;
  double nearest = std::numeric_limits<double>::max();
  for (const ZcDbObjectId& id : SelectAround(at, kNeighbourHalfSize, filter.chain())) {
    if (id == cut) continue;
    const double distance = UI_Curve(id).DistanceTo(at);
    if (distance >= 0 && distance < nearest) nearest = distance, neighbour = id;
  }
  if (neighbour.isNull()) return 0;
  join->first = cut;
  join->second = neighbour;
  join->made.ids.setLogicalLength(0);
  if (const int rc = join->Join(); rc != 0) {
    ReportFailure(L"Kroja_Cut::JoinWithNeighbour", rc);
    return rc;
  }
  cut = join->first;
  if (!join->made.ids.isEmpty()) {
    Kroja_Form form;
    if (form.FromEntity(copy) == 0) form.AddEntities(join->made.ids);
    PutOnLayer(join->made.ids, size.CutLayerName());
  }
  return 0;
}
