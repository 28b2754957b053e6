// A ring's edges sorted into horizontal bands and a grid of cells, so that point tests against a placed outline look
// at a few edges. The search asks "is this vertex inside, and how deep" millions of times a second.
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
  // A cell of the grid over the ring's box. Cells that no edge comes near lie wholly inside or outside; the
  // others need the crossing test. Each lists the edges that can be nearest to a point in it.
  enum Kind : std::uint8_t { kOutside, kInside, kMixed };
  struct Cell {
    float deepest = 0;  // no point in the cell lies deeper than this (rounded up, with room for rounding)
    std::uint32_t first = 0;  // in nearest_
    std::uint32_t count = 0;
  };

  int BandOf(double y) const;
  bool InsideByBands(const Ring& ring, Point p) const;
  // The number of the cell holding p, or -1 beyond the grid (where every point is outside).
  int CellOf(Point p) const;
  void BuildCells(const Ring& ring);

  double minY_ = 0, height_ = 0;  // of one band
  int bands_ = 0;                 // 0: not built, every query walks the whole ring
  std::vector<std::uint32_t> start_;  // edges of band k: edges_[start_[k] .. start_[k+1])
  std::vector<std::uint32_t> edges_;  // edge e runs from ring[e - 1] (wrapping) to ring[e]
  // Beyond either end of a band's edges (with room for the rounding of a crossing) a point is outside: the ring's
  // intervals along the point's line lie between crossings of those edges.
  std::vector<double> leftOf_, rightOf_;

  double gridX_ = 0, gridY_ = 0, perX_ = 0, perY_ = 0;  // the grid's corner and cells per unit
  int columns_ = 0, rows_ = 0;                         // 0: no grid
  std::vector<Kind> kinds_;                            // of the cells, row by row: most probes need no more
  std::vector<Cell> cells_;
  std::vector<std::uint32_t> nearest_;                 // edge numbers as in edges_
};

}  // namespace kroja::nest
