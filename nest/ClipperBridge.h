// The engine's use of the polygon library: offsets and intersections on its integer grid.
// A frame fixes how finely doubles map to the library's integer coordinates.
#pragma once

#include "nest/Geometry.h"

namespace kroja::nest {

class IntegerFrame {
 public:
  // Coordinates up to `extent` in size keep about nine significant digits.
  explicit IntegerFrame(double extent) : scale_(1e9 / std::max(extent, 1e-9)) {}

  // The ring grown (delta > 0) or shrunk (delta < 0) with mitred corners; the largest outer ring of the result,
  // empty when shrinking leaves nothing.
  Ring Offset(const Ring& ring, double delta) const;
  // The area the two rings share.
  double IntersectionArea(const Ring& a, const Ring& b) const;

 private:
  double scale_;
};

}  // namespace kroja::nest
