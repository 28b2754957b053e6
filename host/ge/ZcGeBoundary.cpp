// ZcGeBoundary.cpp: boundary tracing: the smallest closed area around a seed point among a drawing's curves.
// Only curves near the seed take part: a window around it grows until the area found lies inside it.
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <Standard_Failure.hxx>
#include <algorithm>
#include <cmath>

#include "host/ge/ZcGeCurveImpl.h"
#include "host/ge/ZcGeRegionImpl.h"

namespace {

// Finds the closed area around a seed point and turns its loops into polylines. Each curve gets a
// bounding box, and the boxes choose which curves lie near enough to be traced in a square window
// about the seed. Faces are built from those curves and the smallest one holding the seed is
// taken; if it does not fit inside the window, the window doubles and the trace runs again. Loops
// made of lines, arcs and circles can then be converted to vertices with bulges.
struct Box {
  double x0, y0, x1, y1;
  double distTo(double x, double y) const {
    // Zero inside the box or on its border. For x from 0 to 10 and a point at x = 13, dx is
    // max(-13, 0, 3) = 3.
    const double dx = std::max({x0 - x, 0.0, x - x1}), dy = std::max({y0 - y, 0.0, y - y1});
    return std::hypot(dx, dy);
  }
  bool meets(const Box& w) const { return x0 <= w.x1 && x1 >= w.x0 && y0 <= w.y1 && y1 >= w.y0; }
  bool strictlyInside(const Box& w) const { return x0 > w.x0 && x1 < w.x1 && y0 > w.y0 && y1 < w.y1; }
};

// A box around the curve from its chord table, widened by the chords' deviation.
bool boxOf(const ZcGeCurveData& data, Box& box) {
  if (const auto* l = std::get_if<ZcGeLineData>(&data)) {  // most of a drawing: no kernel curve needed
    box = {std::min(l->start.x, l->end.x), std::min(l->start.y, l->end.y), std::max(l->start.x, l->end.x),
           std::max(l->start.y, l->end.y)};
    // One sum tests all four values, as a NaN or infinity in any of them makes it non-finite.
    // Lines of zero length are refused as well.
    return std::isfinite(box.x0 + box.x1 + box.y0 + box.y1) &&
           !(l->start.x == l->end.x && l->start.y == l->end.y);
  }
  ZcGeCurve::Impl im;
  if (zcge::buildCurve(data, im) != Zcad::eOk) return false;
  box = {1e300, 1e300, -1e300, -1e300};
  for (const ZcGeSeg& sg : im.segs) {
    for (const gp_Pnt2d& p : sg.p) {
      // The curve may bulge beyond its chord points by up to maxDev, so each point is widened by
      // that much.
      box.x0 = std::min(box.x0, p.X() - sg.maxDev);
      box.y0 = std::min(box.y0, p.Y() - sg.maxDev);
      box.x1 = std::max(box.x1, p.X() + sg.maxDev);
      box.y1 = std::max(box.y1, p.Y() + sg.maxDev);
    }
  }
  return true;
}

Box faceBox(const TopoDS_Face& f) {
  Bnd_Box b;
  BRepBndLib::Add(f, b);
  double x0, y0, z0, x1, y1, z1;
  b.Get(x0, y0, z0, x1, y1, z1);
  return {x0, y0, x1, y1};
}

// The face around the seed among the given curves, or a null face.
Zcad::ErrorStatus traceAmong(const std::vector<const ZcGeCurveData*>& curves, double x, double y, double gap,
                             TopoDS_Face& found) {
  std::vector<TopoDS_Edge> edges;
  for (const ZcGeCurveData* c : curves) zcge::edgesOf(*c, edges);
  std::vector<TopoDS_Face> faces;
  if (zcge::facesFromEdges(edges, /*shared=*/false, faces, /*dropHoleFillers=*/false, gap) != Zcad::eOk)
    return Zcad::eNotApplicable;
  // The smallest face holding the seed: faces of islands come out too, and hold it only inside the island.
  double bestArea = 1e300;
  for (const TopoDS_Face& f : faces) {
    if (!zcge::faceHolds(f, x, y)) continue;
    const Box b = faceBox(f);
    // Size is compared by bounding box, not by the true area of the face.
    const double area = (b.x1 - b.x0) * (b.y1 - b.y0);
    if (area < bestArea) bestArea = area, found = f;
  }
  return found.IsNull() ? Zcad::eNotApplicable : Zcad::eOk;
}

}  // namespace

Zcad::ErrorStatus zcgeTraceBoundary(const std::vector<ZcGeCurveData>& curves, const ZcGePoint3d& seed,
                                    bool detectIslands, std::vector<ZcGeRegionLoop>& loops,
                                    double gapTolerance) {
  std::vector<Box> boxes(curves.size());
  std::vector<bool> usable(curves.size());
  double nearest = 1e300;
  Box all{1e300, 1e300, -1e300, -1e300};
  for (size_t i = 0; i < curves.size(); ++i) {
    usable[i] = boxOf(curves[i], boxes[i]);
    if (!usable[i]) continue;
    const double d = boxes[i].distTo(seed.x, seed.y);
    // Boxes that already contain the seed have distance 0 and would give the window no starting
    // size.
    if (d > 0.0) nearest = std::min(nearest, d);
    all = {std::min(all.x0, boxes[i].x0), std::min(all.y0, boxes[i].y0), std::max(all.x1, boxes[i].x1),
           std::max(all.y1, boxes[i].y1)};
  }
  // The box is still inverted, so no curve was usable.
  if (all.x0 > all.x1) return Zcad::eInvalidInput;
  const double span = std::max(all.x1 - all.x0, all.y1 - all.y0);
  // With the nearest box 3 away and a span of 100, the half width starts at 6 and goes on to 12,
  // 24 and so forth. When every box holds the seed, the span decides.
  double half = std::min(nearest, span) * 2.0;
  if (!(half > 0.0)) half = span;
  try {
    for (;;) {
      const Box window{seed.x - half, seed.y - half, seed.x + half, seed.y + half};
      const bool everything =
          window.x0 < all.x0 && window.y0 < all.y0 && window.x1 > all.x1 && window.y1 > all.y1;
      // Curves within the gap of the window may still close the area: take them too.
      const double g = std::max(0.0, gapTolerance);
      const Box reach{window.x0 - g, window.y0 - g, window.x1 + g, window.y1 + g};
      std::vector<const ZcGeCurveData*> near;
      for (size_t i = 0; i < curves.size(); ++i)
        if (usable[i] && boxes[i].meets(reach)) near.push_back(&curves[i]);
      TopoDS_Face face;
      // A face is accepted only if it lies strictly inside the window, because a curve left out
      // might otherwise cut through it. Once the window covers everything no curve is left out,
      // and the test is dropped.
      if (!near.empty() && traceAmong(near, seed.x, seed.y, std::max(0.0, gapTolerance), face) == Zcad::eOk &&
          (everything || faceBox(face).strictlyInside(window))) {
        // Collected apart and appended at the end, so a kernel failure while reading the loops
        // adds nothing to the caller's list. What that list already holds is kept.
        std::vector<ZcGeRegionLoop> found;
        zcge::loopsOfFace(face, seed.z, found);
        for (ZcGeRegionLoop& l : found)
          if (!l.isHole || detectIslands) loops.push_back(std::move(l));
        return Zcad::eOk;
      }
      if (everything) return Zcad::eNotApplicable;
      half *= 2.0;
    }
  } catch (const Standard_Failure&) {
    return Zcad::eGeneralModelingFailure;
  }
}

Zcad::ErrorStatus zcgeLoopToPolyline(const ZcGeRegionLoop& loop, ZcGePolylineData& polyline) {
  // Filled locally, so the caller's polyline is unchanged when the loop cannot be converted.
  ZcGePolylineData out;
  out.closed = true;
  for (const ZcGeCurveData& c : loop.curves) {
    if (const auto* l = std::get_if<ZcGeLineData>(&c)) {
      out.elevation = l->start.z;
      // Each segment gives just its start vertex; its end is the start of the next, and the closed
      // flag joins the last to the first.
      out.vertices.push_back({{l->start.x, l->start.y}, 0.0, 0.0, 0.0});
    } else if (const auto* a = std::get_if<ZcGeArcData>(&c)) {
      ZcGeCurve arc(*a);
      const ZcGePoint3d s = arc.startPoint();
      const double sweep = arc.endParam() - arc.startParam();
      out.elevation = s.z;
      // The bulge is the tangent of a quarter of the sweep: a half circle gives tan(pi / 4) = 1. A
      // normal pointing down reverses the turn seen from above, hence the sign.
      out.vertices.push_back({{s.x, s.y}, std::tan(sweep / 4.0) * (a->normal.z > 0 ? 1.0 : -1.0), 0.0, 0.0});
    } else if (const auto* circle = std::get_if<ZcGeCircleData>(&c)) {
      const double sign = circle->normal.z > 0 ? 1.0 : -1.0;
      const ZcGePoint3d& o = circle->center;
      out.elevation = o.z;
      // A single vertex cannot carry a full circle, so it becomes two half circles, from the
      // right-hand point to the left-hand one and back.
      out.vertices.push_back({{o.x + circle->radius, o.y}, sign, 0.0, 0.0});
      out.vertices.push_back({{o.x - circle->radius, o.y}, sign, 0.0, 0.0});
    } else {
      return Zcad::eNotApplicable;
    }
  }
  if (out.vertices.size() < 2) return Zcad::eNotApplicable;
  polyline = out;
  return Zcad::eOk;
}
