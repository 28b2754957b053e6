// ZcEdSpatialIndex.cpp: grid cells hashed by their integer coordinates; items in every cell they cover.
#include "host/ed/ZcEdSpatialIndex.h"

#include <algorithm>
#include <cmath>

#include "host/ed/ZcEdAssert.h"

namespace {
constexpr int64_t kMaxCellsPerItem = 64;  // beyond this an item goes to the list of large items
}

ZcEdBox ZcEdBox::of(double x1, double y1, double x2, double y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

int64_t ZcEdSpatialIndex::cellOf(double v) const {
  double c = std::floor(v / cell_);
  c = std::clamp(c, -2.0e9, 2.0e9);  // far-off coordinates share the border cells
  return static_cast<int64_t>(c);
}

bool ZcEdSpatialIndex::isLarge(const ZcEdBox& b) const {
  int64_t nx = cellOf(b.maxX) - cellOf(b.minX) + 1, ny = cellOf(b.maxY) - cellOf(b.minY) + 1;
  return nx * ny > kMaxCellsPerItem;
}

void ZcEdSpatialIndex::place(uint32_t slot) {
  const ZcEdBox& b = items_[slot].box;
  if (isLarge(b)) {
    large_.push_back(slot);
    return;
  }
  for (int64_t x = cellOf(b.minX); x <= cellOf(b.maxX); ++x)
    for (int64_t y = cellOf(b.minY); y <= cellOf(b.maxY); ++y) cells_[cellKey(x, y)].push_back(slot);
}

void ZcEdSpatialIndex::unplace(uint32_t slot) {
  const ZcEdBox& b = items_[slot].box;
  auto drop = [slot](std::vector<uint32_t>& v) {
    auto it = std::find(v.begin(), v.end(), slot);
    ZC_ED_ASSERT(it != v.end());
    *it = v.back();
    v.pop_back();
  };
  if (isLarge(b)) {
    drop(large_);
    return;
  }
  for (int64_t x = cellOf(b.minX); x <= cellOf(b.maxX); ++x)
    for (int64_t y = cellOf(b.minY); y <= cellOf(b.maxY); ++y) {
      auto cell = cells_.find(cellKey(x, y));
      ZC_ED_ASSERT(cell != cells_.end());
      drop(cell->second);
      if (cell->second.empty()) cells_.erase(cell);
    }
}

// The cell becomes about four times the median item size (points alone: the spread of the items / sqrt(n)):
// a few items a cell keep the grid small enough to stay in the caches of a big drawing.
void ZcEdSpatialIndex::rebuild() {
  std::vector<double> sizes;
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const Item& it : items_) {
    if (!it.live) continue;
    sizes.push_back(std::max(it.box.maxX - it.box.minX, it.box.maxY - it.box.minY));
    minX = std::min(minX, it.box.minX), minY = std::min(minY, it.box.minY);
    maxX = std::max(maxX, it.box.maxX), maxY = std::max(maxY, it.box.maxY);
  }
  if (sizes.empty()) return;
  std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
  double cell = 4.0 * sizes[sizes.size() / 2];
  double spread = std::max(maxX - minX, maxY - minY);
  if (!(cell > 0.0)) cell = spread / std::sqrt(static_cast<double>(sizes.size()));
  if (!(cell > 0.0) || !std::isfinite(cell)) cell = 1.0;
  cell = std::max(cell, spread * 1e-7);  // a bounded number of cells across the drawing
  cells_.clear();
  large_.clear();
  cell_ = cell;
  for (uint32_t s = 0; s < items_.size(); ++s)
    if (items_[s].live) place(s);
  nextRebuild_ = std::max<size_t>(64, slotOf_.size() * 2);
}

void ZcEdSpatialIndex::insert(Key key, const ZcEdBox& box) {
  auto found = slotOf_.find(key);
  uint32_t slot;
  if (found != slotOf_.end()) {
    slot = found->second;
    unplace(slot);
    items_[slot].box = box;
  } else {
    if (!freeSlots_.empty()) {
      slot = freeSlots_.back();
      freeSlots_.pop_back();
      items_[slot] = Item{key, box, true, 0};
    } else {
      slot = static_cast<uint32_t>(items_.size());
      items_.push_back(Item{key, box, true, 0});
    }
    slotOf_[key] = slot;
  }
  if (cell_ == 0.0 || slotOf_.size() >= nextRebuild_) {
    rebuild();  // places every item, this one included
    return;
  }
  place(slot);
}

void ZcEdSpatialIndex::remove(Key key) {
  auto found = slotOf_.find(key);
  if (found == slotOf_.end()) return;
  uint32_t slot = found->second;
  unplace(slot);
  items_[slot].live = false;
  freeSlots_.push_back(slot);
  slotOf_.erase(found);
}

void ZcEdSpatialIndex::clear() {
  items_.clear();
  freeSlots_.clear();
  slotOf_.clear();
  cells_.clear();
  large_.clear();
  cell_ = 0.0;
  nextRebuild_ = 64;
}

void ZcEdSpatialIndex::visit(const ZcEdBox& window, std::vector<Key>& out, uint32_t slot) const {
  const Item& it = items_[slot];
  if (it.seen == stamp_) return;
  it.seen = stamp_;
  if (it.box.meets(window)) out.push_back(it.key);
}

void ZcEdSpatialIndex::query(const ZcEdBox& window, std::vector<Key>& out) const {
  if (slotOf_.empty() || cell_ == 0.0) return;
  if (++stamp_ == 0) {  // the stamp wrapped: forget old marks
    for (const Item& it : items_) it.seen = 0;
    stamp_ = 1;
  }
  for (uint32_t s : large_) visit(window, out, s);
  int64_t x0 = cellOf(window.minX), x1 = cellOf(window.maxX), y0 = cellOf(window.minY), y1 = cellOf(window.maxY);
  double covered = static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1);
  if (covered > static_cast<double>(cells_.size())) {
    // A window wider than the occupied cells: walk those instead of the empty ones.
    for (const auto& [key, slots] : cells_)
      for (uint32_t s : slots) visit(window, out, s);
    return;
  }
  for (int64_t x = x0; x <= x1; ++x)
    for (int64_t y = y0; y <= y1; ++y) {
      auto cell = cells_.find(cellKey(x, y));
      if (cell == cells_.end()) continue;
      for (uint32_t s : cell->second) visit(window, out, s);
    }
}
