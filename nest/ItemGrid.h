// A uniform grid over the strip holding which items' boxes reach each cell, so that a candidate's box is tested
// only against the items near it instead of every item of the layout.
#pragma once

#include "nest/Geometry.h"

#include <bit>
#include <cstdint>

namespace kroja::nest {

class ItemGrid {
 public:
  ItemGrid() = default;
  // Cells about `cell` wide over length x width; boxes beyond the grid count in its outermost cells.
  ItemGrid(size_t items, double length, double width, double cell);

  void Insert(size_t item, const Box& box);
  void Remove(size_t item, const Box& box);  // with the box it was inserted with
  void Clear();

  // Calls visit(j) for each item sharing a cell with the box, once each, in increasing order, until visit answers
  // false. Every item whose box overlaps this one is among them.
  template <class Visit>
  void ForEachNear(const Box& box, Visit&& visit) const;

 private:
  struct Span {
    int x0, y0, x1, y1;
  };
  Span SpanOf(const Box& box) const;
  std::uint64_t* Cell(int x, int y) { return bits_.data() + (size_t(y) * size_t(cols_) + size_t(x)) * words_; }
  const std::uint64_t* Cell(int x, int y) const {
    return bits_.data() + (size_t(y) * size_t(cols_) + size_t(x)) * words_;
  }

  double scaleX_ = 0, scaleY_ = 0;  // cells per unit
  int cols_ = 1, rows_ = 1;
  size_t words_ = 0;                // of the item bits in one cell
  std::vector<std::uint64_t> bits_;
};

template <class Visit>
void ItemGrid::ForEachNear(const Box& box, Visit&& visit) const {
  Span span = SpanOf(box);
  thread_local std::vector<std::uint64_t> near;
  near.assign(words_, 0);
  for (int y = span.y0; y <= span.y1; ++y)
    for (int x = span.x0; x <= span.x1; ++x) {
      const std::uint64_t* cell = Cell(x, y);
      for (size_t w = 0; w < words_; ++w) near[w] |= cell[w];
    }
  for (size_t w = 0; w < words_; ++w)
    for (std::uint64_t bits = near[w]; bits != 0; bits &= bits - 1)
      if (!visit(w * 64 + size_t(std::countr_zero(bits)))) return;
}

}  // namespace kroja::nest
