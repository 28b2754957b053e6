// The engine's use of the polygon library: offsets and intersections on its integer grid.
// A frame fixes how finely doubles map to the library's integer coordinates.
#include "nest/ClipperBridge.h"

#include <polyclipping/clipper.hpp>

namespace kroja::nest {
namespace {

// Rounds rings onto the integer grid, lets the library work there, and scales the results back to
// doubles. Both operations go through ToPath, with one scale for all their input; at a scale of
// 1000, 1.2346 becomes 1235. Only Offset returns a ring, which ToRing passes through Normalised.
ClipperLib::Path ToPath(const Ring& ring, double scale) {
  ClipperLib::Path path;
  path.reserve(ring.size());
  for (const Point& p : ring)
    path.push_back({(ClipperLib::cInt)std::llround(p.x * scale), (ClipperLib::cInt)std::llround(p.y * scale)});
  return path;
}

Ring ToRing(const ClipperLib::Path& path, double scale) {
  Ring ring;
  ring.reserve(path.size());
  for (const auto& p : path) ring.push_back({p.X / scale, p.Y / scale});
  return Normalised(ring);
}

}  // namespace

Ring IntegerFrame::Offset(const Ring& ring, double delta) const {
  ClipperLib::ClipperOffset offset(2.0);
  offset.AddPath(ToPath(ring, scale_), ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
  ClipperLib::Paths solution;
  offset.Execute(solution, delta * scale_);
  const ClipperLib::Path* largest = nullptr;
  double largestArea = 0;
  // Only the path with the largest positive area is kept, so holes, which have negative area, and
  // smaller fragments drop out. A ring shrunk to nothing gives an empty ring.
  for (const auto& path : solution) {
    double area = ClipperLib::Area(path);
    if (area > largestArea) largestArea = area, largest = &path;
  }
  return largest ? ToRing(*largest, scale_) : Ring{};
}

double IntegerFrame::IntersectionArea(const Ring& a, const Ring& b) const {
  ClipperLib::Clipper clipper;
  clipper.AddPath(ToPath(a, scale_), ClipperLib::ptSubject, true);
  clipper.AddPath(ToPath(b, scale_), ClipperLib::ptClip, true);
  ClipperLib::Paths solution;
  clipper.Execute(ClipperLib::ctIntersection, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  double area = 0;
  for (const auto& path : solution) area += ClipperLib::Area(path);
  // Area scales with the square of the grid: at scale 1000, 5000000 grid units are 5.
  return std::abs(area) / (scale_ * scale_);
}

}  // namespace kroja::nest
