// A uniform grid over the strip holding which items' boxes reach each cell, so that a candidate's box is tested
// only against the items near it instead of every item of the layout.
#include "nest/ItemGrid.h"

namespace kroja::nest {

ItemGrid::ItemGrid(size_t items, double length, double width, double cell)
    : words_((items + 63) / 64) {
  // Bounded so that the grid stays small next to the layout's pair tables whatever the sizes: a few cells an item.
  double most = std::max(64.0, 4.0 * double(items));
  cell = std::max({cell, 1e-300, std::sqrt(std::max(length, 0.0) * std::max(width, 0.0) / most)});
  auto count = [&](double extent) { return int(std::clamp(std::ceil(extent / cell), 1.0, 256.0)); };
  cols_ = count(length), rows_ = count(width);
  scaleX_ = length > 0 ? cols_ / length : 0;
  scaleY_ = width > 0 ? rows_ / width : 0;
  bits_.assign(size_t(cols_) * size_t(rows_) * words_, 0);
}

ItemGrid::Span ItemGrid::SpanOf(const Box& box) const {
  auto index = [](double at, double scale, int cells) { return int(std::clamp(at * scale, 0.0, cells - 1.0)); };
  return {index(box.minX, scaleX_, cols_), index(box.minY, scaleY_, rows_), index(box.maxX, scaleX_, cols_),
          index(box.maxY, scaleY_, rows_)};
}

void ItemGrid::Insert(size_t item, const Box& box) {
  Span span = SpanOf(box);
  for (int y = span.y0; y <= span.y1; ++y)
    for (int x = span.x0; x <= span.x1; ++x) Cell(x, y)[item / 64] |= std::uint64_t(1) << (item % 64);
}

void ItemGrid::Remove(size_t item, const Box& box) {
  Span span = SpanOf(box);
  for (int y = span.y0; y <= span.y1; ++y)
    for (int x = span.x0; x <= span.x1; ++x) Cell(x, y)[item / 64] &= ~(std::uint64_t(1) << (item % 64));
}

void ItemGrid::Clear() { std::fill(bits_.begin(), bits_.end(), 0); }

}  // namespace kroja::nest
