// A ring's edges sorted into horizontal bands, so that point tests against a placed outline look at a few edges.
// The search asks "is this vertex inside, and how deep" millions of times a second; a band holds each edge reaching it.
#pragma once

#include "nest/Geometry.h"

#include <cstdint>

namespace kroja::nest {

class Slabs {
 public:
  Slabs() = default;
  explicit Slabs(const Ring& ring);

  // Same answers as PointInRing and DepthInside on the ring the bands were built from.
  bool Inside(const Ring& ring, Point p) const;
  double Depth(const Ring& ring, Point p) const;
  // Depth(p) when that is more than `floor`, otherwise some value no more than `floor`: the search for the nearest
  // edge stops at the first edge that proves the point no deeper.
  double DepthAbove(const Ring& ring, Point p, double floor) const;

 private:
  int BandOf(double y) const;

  double minY_ = 0, height_ = 0;  // of one band
  int bands_ = 0;                 // 0: not built, every query walks the whole ring
  std::vector<std::uint32_t> start_;  // edges of band k: edges_[start_[k] .. start_[k+1])
  std::vector<std::uint32_t> edges_;  // edge e runs from ring[e - 1] (wrapping) to ring[e]
  // Beyond either end of a band's edges (with room for the rounding of a crossing) a point is outside: the ring's
  // intervals along the point's line lie between crossings of those edges.
  std::vector<double> leftOf_, rightOf_;
};

}  // namespace kroja::nest
