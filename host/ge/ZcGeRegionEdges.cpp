// ZcGeRegionEdges.cpp: curve records to Open CASCADE edges and back, and faces from closed loops of edges.
// Edges are 3D curves in the plane z = 0; the region keeps its elevation apart.
#include <BOPAlgo_Builder.hxx>
#include <BOPAlgo_Tools.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <GeomAPI.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Vertex.hxx>
#include <cmath>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>
#include <gp_Pln.hxx>
#include <numbers>

#include "host/ge/ZcGeCurveImpl.h"
#include "host/ge/ZcGeRegionImpl.h"

namespace {

using zcge::kTwoPi;
using zcge::normAngle;
using zcge::xy;

ZcGePoint3d at(const TopoDS_Vertex& v, double z) {
  const gp_Pnt p = BRep_Tool::Pnt(v);
  return {p.X(), p.Y(), z};
}

// A conic's frame seen in the XY plane: centre, x direction, and whether its param turns counterclockwise.
struct Frame {
  ZcGePoint3d c;
  gp_Dir x, y;
  bool ccw;
};

Frame frameOf(const gp_Ax2& ax, double z) {
  return {
      {ax.Location().X(), ax.Location().Y(), z}, ax.XDirection(), ax.YDirection(), ax.Direction().Z() > 0.0};
}

ZcGeCurveData circleEdge(const gp_Circ& circ, double u0, double u1, bool reversed, double z) {
  const Frame f = frameOf(circ.Position(), z);
  const double xAng = std::atan2(f.x.Y(), f.x.X());
  // World angle of param u: xAng + u (ccw) or xAng - u (cw). Travel ccw in the world when ccw != reversed.
  const bool travelCcw = f.ccw != reversed;
  const double sweep = u1 - u0;
  if (sweep >= kTwoPi - 1e-9) return ZcGeCircleData{f.c, circ.Radius(), {0, 0, travelCcw ? 1.0 : -1.0}};
  const double w0 = f.ccw ? xAng + u0 : xAng - u0;
  const double w1 = f.ccw ? xAng + u1 : xAng - u1;
  const double ws = reversed ? w1 : w0;  // world angle where travel starts
  ZcGeArcData a;
  a.center = f.c;
  a.radius = circ.Radius();
  if (travelCcw) {
    a.startAngle = normAngle(ws);
    a.endAngle = a.startAngle + sweep;
  } else {  // about -Z: OCS angle = pi - world angle, increasing along the travel
    a.normal = {0, 0, -1};
    a.startAngle = normAngle(std::numbers::pi - ws);
    a.endAngle = a.startAngle + sweep;
  }
  return a;
}

ZcGeCurveData ellipseEdge(const gp_Elips& e, double u0, double u1, bool reversed, double z) {
  const Frame f = frameOf(e.Position(), z);
  ZcGeEllipseData d;
  d.center = f.c;
  d.majorAxis = ZcGeVector3d(f.x.X(), f.x.Y(), 0.0) * e.MajorRadius();
  d.radiusRatio = e.MinorRadius() / e.MajorRadius();
  // P(u) = C + X a cos u + Y b sin u with Y the frame's y; reversing maps u to -u and the minor axis to -Y.
  const bool minorCcw = (f.x.X() * f.y.Y() - f.x.Y() * f.y.X()) > 0.0;
  const bool travelCcw = minorCcw != reversed;
  d.normal = {0, 0, travelCcw ? 1.0 : -1.0};
  if (u1 - u0 >= kTwoPi - 1e-9) return d;
  d.startParam = reversed ? -u1 : u0;
  d.endParam = reversed ? -u0 : u1;
  const double sweep = d.endParam - d.startParam;
  d.startParam = normAngle(d.startParam);
  d.endParam = d.startParam + sweep;
  return d;
}

ZcGeCurveData splineEdge(const Handle(Geom_Curve) & c, double u0, double u1, bool reversed, double z) {
  Handle(Geom_BSplineCurve) bs = GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(c, u0, u1));
  if (reversed) bs->Reverse();
  const gp_Pln plane(gp::XOY());
  const auto c2 = Handle(Geom2d_BSplineCurve)::DownCast(GeomAPI::To2d(bs, plane));
  return zcge::splineData(c2, z);
}

}  // namespace

namespace zcge {

bool edgesOf(const ZcGeCurveData& data, std::vector<TopoDS_Edge>& edges, double* z) {
  ZcGeCurve::Impl im;
  if (buildCurve(data, im) != Zcad::eOk) return false;
  if (z) *z = im.z;
  const gp_Pln plane(gp::XOY());
  std::vector<TopoDS_Edge> made;
  try {
    for (const ZcGeSeg& sg : im.segs) {
      Handle(Geom_Curve) c3 = GeomAPI::To3d(sg.basis, plane);
      BRepBuilderAPI_MakeEdge make(c3, sg.first, sg.last);
      if (!make.IsDone()) return false;
      made.push_back(make.Edge());
    }
  } catch (const Standard_Failure&) {
    return false;
  }
  edges.insert(edges.end(), made.begin(), made.end());
  return true;
}

ZcGeCurveData curveOfEdge(const TopoDS_Edge& edge, double z) {
  double u0 = 0.0, u1 = 0.0;
  Handle(Geom_Curve) c = BRep_Tool::Curve(edge, u0, u1);
  const bool reversed = edge.Orientation() == TopAbs_REVERSED;
  while (auto t = Handle(Geom_TrimmedCurve)::DownCast(c)) c = t->BasisCurve();
  if (Handle(Geom_Line)::DownCast(c)) {
    const TopoDS_Vertex a = TopExp::FirstVertex(edge, /*CumOri=*/Standard_True);
    const TopoDS_Vertex b = TopExp::LastVertex(edge, /*CumOri=*/Standard_True);
    return ZcGeLineData{at(a, z), at(b, z)};
  }
  if (auto circ = Handle(Geom_Circle)::DownCast(c)) return circleEdge(circ->Circ(), u0, u1, reversed, z);
  if (auto e = Handle(Geom_Ellipse)::DownCast(c)) return ellipseEdge(e->Elips(), u0, u1, reversed, z);
  return splineEdge(c, u0, u1, reversed, z);
}

void loopsOfFace(const TopoDS_Face& face, double z, std::vector<ZcGeRegionLoop>& loops) {
  const TopoDS_Wire outer = BRepTools::OuterWire(face);
  auto addWire = [&](const TopoDS_Wire& w, bool hole) {
    ZcGeRegionLoop loop;
    loop.isHole = hole;
    for (BRepTools_WireExplorer ex(w, face); ex.More(); ex.Next()) {
      const TopoDS_Edge& e = ex.Current();
      if (e.Orientation() == TopAbs_INTERNAL || e.Orientation() == TopAbs_EXTERNAL) continue;
      if (BRep_Tool::Degenerated(e)) continue;
      loop.curves.push_back(curveOfEdge(e, z));
    }
    if (!loop.curves.empty()) loops.push_back(std::move(loop));
  };
  addWire(outer, /*hole=*/false);
  for (TopExp_Explorer ex(face, TopAbs_WIRE); ex.More(); ex.Next()) {
    const TopoDS_Wire& w = TopoDS::Wire(ex.Current());
    if (!w.IsSame(outer)) addWire(w, /*hole=*/true);
  }
}

// The face turned, if need be, so that its outside faces +Z. The faces are made on planes of either
// normal, depending on the direction of the loop's first edge; a union only merges two neighbours into one
// face when both face the same way.
static TopoDS_Face facingUp(const TopoDS_Face& face) {
  const double z = BRepAdaptor_Surface(face).Plane().Axis().Direction().Z();
  const bool up = (z > 0.0) == (face.Orientation() != TopAbs_REVERSED);
  return up ? face : TopoDS::Face(face.Reversed());
}

// Faces come out for every bounded area, also for each area that fills another face's hole. Such a filler
// has depth one more than the face whose hole it fills; regions are the faces of even depth.
static std::vector<TopoDS_Face> evenDepthFaces(const std::vector<TopoDS_Face>& all) {
  const size_t n = all.size();
  std::vector<long> parent(n, -1);
  for (size_t f = 0; f < n; ++f) {
    TopExp_Explorer first(BRepTools::OuterWire(all[f]), TopAbs_EDGE);
    if (!first.More()) continue;
    const TopoDS_Shape& edge = first.Current();
    for (size_t g = 0; g < n && parent[f] < 0; ++g) {
      if (g == f) continue;
      const TopoDS_Wire outer = BRepTools::OuterWire(all[g]);
      for (TopExp_Explorer w(all[g], TopAbs_WIRE); w.More() && parent[f] < 0; w.Next()) {
        if (w.Current().IsSame(outer)) continue;
        for (TopExp_Explorer e(w.Current(), TopAbs_EDGE); e.More(); e.Next())
          if (e.Current().IsSame(edge)) {
            parent[f] = static_cast<long>(g);
            break;
          }
      }
    }
  }
  std::vector<TopoDS_Face> out;
  for (size_t f = 0; f < n; ++f) {
    int depth = 0;
    for (long p = parent[f]; p >= 0 && depth <= static_cast<int>(n); p = parent[static_cast<size_t>(p)])
      ++depth;
    if (depth % 2 == 0) out.push_back(all[f]);
  }
  return out;
}

Zcad::ErrorStatus facesFromEdges(const std::vector<TopoDS_Edge>& edges, bool shared,
                                 std::vector<TopoDS_Face>& faces, bool dropHoleFillers, double fuzzy) {
  if (edges.empty()) return Zcad::eInvalidInput;
  if (!shared && fuzzy == 0.0 && dropHoleFillers) {
    std::vector<TopoDS_Face> clean;
    if (facesOfCleanPolygons(edges, clean)) {  // nothing to cut: the general split would find the same loops
      faces.insert(faces.end(), clean.begin(), clean.end());  // made on the XY plane facing +Z
      return clean.empty() ? Zcad::eInvalidInput : Zcad::eOk;
    }
  }
  BRep_Builder b;
  TopoDS_Compound all;
  b.MakeCompound(all);
  for (const TopoDS_Edge& e : edges) b.Add(all, e);
  TopoDS_Shape input = all;
  if (fuzzy > 0.0 && !shared) {  // cut the edges ourselves so that near misses count as meetings
    BOPAlgo_Builder cut;
    for (const TopoDS_Edge& e : edges) cut.AddArgument(e);
    cut.SetFuzzyValue(fuzzy);
    cut.Perform();
    if (cut.HasErrors()) return Zcad::eGeneralModelingFailure;
    input = cut.Shape();
    shared = true;
  }
  TopoDS_Shape wires, made;
  if (BOPAlgo_Tools::EdgesToWires(input, wires, shared) != 0) return Zcad::eGeneralModelingFailure;
  if (!BOPAlgo_Tools::WiresToFaces(wires, made)) return Zcad::eInvalidInput;
  std::vector<TopoDS_Face> madeFaces;
  for (TopExp_Explorer ex(made, TopAbs_FACE); ex.More(); ex.Next())
    madeFaces.push_back(facingUp(TopoDS::Face(ex.Current())));
  if (dropHoleFillers) madeFaces = evenDepthFaces(madeFaces);
  faces.insert(faces.end(), madeFaces.begin(), madeFaces.end());
  return faces.empty() ? Zcad::eInvalidInput : Zcad::eOk;
}

double signedAreaUnder(const ZcGeCurveData& curve) {
  ZcGeCurve::Impl im;
  if (buildCurve(curve, im) != Zcad::eOk) return 0.0;
  // Gauss-Legendre of order 8 on every interval of the chord table.
  constexpr double gx[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267, 0.9602898564975363};
  constexpr double gw[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};
  double sum = 0.0;
  gp_Pnt2d p;
  gp_Vec2d v;
  for (const ZcGeSeg& sg : im.segs)
    for (size_t i = 0; i + 1 < sg.u.size(); ++i) {
      const double h = (sg.u[i + 1] - sg.u[i]) / 2.0, m = (sg.u[i + 1] + sg.u[i]) / 2.0;
      for (int k = 0; k < 4; ++k)
        for (double side : {-1.0, 1.0}) {
          sg.eval->D1(m + side * h * gx[k], p, v);
          sum += gw[k] * h * (p.X() * v.Y() - p.Y() * v.X());
        }
    }
  return sum / 2.0;
}

bool faceHolds(const TopoDS_Face& face, double x, double y) {
  BRepClass_FaceClassifier cls(face, gp_Pnt(x, y, 0.0), 1e-9);
  return cls.State() == TopAbs_IN;
}

}  // namespace zcge
