// ZcGeRegionImpl.h: private to host/ge's .cpp files: regions as Open CASCADE faces in the XY plane, and the
// conversions between curve records and edges.
#pragma once

#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>
#include <vector>

#include "host/ge/ZcGeRegion.h"

struct ZcGeRegion::Impl {
  TopoDS_Shape shape;  // a compound of faces (or null)
  double z = 0.0;      // elevation of the region's plane
  Zcad::ErrorStatus status = Zcad::eOk;
};

namespace zcge {
// The edges of a curve in the world XY plane (one per piece); false for an invalid record.
bool edgesOf(const ZcGeCurveData& data, std::vector<TopoDS_Edge>& edges, double* z = nullptr);
// The record of an edge in its direction of travel within a wire (arcs clockwise about -Z).
ZcGeCurveData curveOfEdge(const TopoDS_Edge& edge, double z);
// The loops of a face: the outer wire first, then the holes; internal and external edges are left out.
void loopsOfFace(const TopoDS_Face& face, double z, std::vector<ZcGeRegionLoop>& loops);
// Faces made from the closed loops among edges (intersecting them first unless shared); holes found. Areas
// that fill a hole also come out as faces unless dropHoleFillers (islands inside holes stay).
// A fuzzy value above 0 joins ends and crossings that miss each other by up to that gap.
Zcad::ErrorStatus facesFromEdges(const std::vector<TopoDS_Edge>& edges, bool shared,
                                 std::vector<TopoDS_Face>& faces, bool dropHoleFillers, double fuzzy = 0.0);
// The faces of line edges that already form loops apart from each other (ends met in pairs, nothing
// crossing or touching), islands in holes included; false, with nothing added, for any other edges.
bool facesOfCleanPolygons(const std::vector<TopoDS_Edge>& edges, std::vector<TopoDS_Face>& faces);
bool faceHolds(const TopoDS_Face& face, double x, double y);
// Half the integral of x dy - y dx along the curve in its direction of travel (a closed loop's signed area
// is the sum over its curves; counterclockwise is positive).
double signedAreaUnder(const ZcGeCurveData& curve);
}  // namespace zcge
