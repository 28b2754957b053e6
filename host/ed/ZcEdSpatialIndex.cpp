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

ZcEdSpatialIndex::Hit ZcEdSpatialIndex::withFirstCell(const Hit& item) const {
  Hit hit = item;
  hit.firstX = static_cast<int32_t>(cellOf(item.box.minX));
  hit.firstY = static_cast<int32_t>(cellOf(item.box.minY));
  return hit;
}

void ZcEdSpatialIndex::place(const Hit& item) {
  const ZcEdBox& b = item.box;
  if (isLarge(b)) {
    large_.push_back(item);
    return;
  }
  const Hit hit = withFirstCell(item);
  for (int64_t x = hit.firstX; x <= cellOf(b.maxX); ++x)
    for (int64_t y = hit.firstY; y <= cellOf(b.maxY); ++y) {
      Cell& cell = cells_[cellKey(x, y)];
      cell.cx = x, cell.cy = y;
      cell.hits.push_back(hit);
      ++placed_;
    }
}

void ZcEdSpatialIndex::unplace(const Hit& hit) {
  const ZcEdBox& b = hit.box;
  auto drop = [&hit](std::vector<Hit>& v) {
    auto it = std::find_if(v.begin(), v.end(), [&hit](const Hit& h) { return h.key == hit.key; });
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
      drop(cell->second.hits);
      --placed_;
      if (cell->second.hits.empty()) cells_.erase(cell);
    }
}

// The cell becomes about four times the median item size (points alone: the spread of the items / sqrt(n)):
// a few items a cell keep the grid small enough to stay in the caches of a big drawing.
void ZcEdSpatialIndex::rebuild() {
  std::vector<double> sizes;
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const Item& it : items_) {
    if (!it.live) continue;
    const ZcEdBox& b = it.hit.box;
    sizes.push_back(std::max(b.maxX - b.minX, b.maxY - b.minY));
    minX = std::min(minX, b.minX), minY = std::min(minY, b.minY);
    maxX = std::max(maxX, b.maxX), maxY = std::max(maxY, b.maxY);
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
  placed_ = 0;
  cell_ = cell;
  placeInCellOrder();
  nextRebuild_ = std::max<size_t>(64, slotOf_.size() * 2);
}

// The cells are made in the order a query walks them (x, then y), each with room for its hits at once, so
// that a window's cells and their hits lie one after the other in memory instead of where growth left them.
void ZcEdSpatialIndex::placeInCellOrder() {
  struct Placement {
    int64_t cx, cy;
    uint32_t slot;
  };
  std::vector<Placement> placements;
  placements.reserve(items_.size());
  for (uint32_t slot = 0; slot < items_.size(); ++slot) {
    const Item& it = items_[slot];
    if (!it.live) continue;
    const ZcEdBox& b = it.hit.box;
    if (isLarge(b)) {
      large_.push_back(it.hit);
      continue;
    }
    for (int64_t x = cellOf(b.minX); x <= cellOf(b.maxX); ++x)
      for (int64_t y = cellOf(b.minY); y <= cellOf(b.maxY); ++y) placements.push_back({x, y, slot});
  }
  std::sort(placements.begin(), placements.end(), [](const Placement& a, const Placement& b) {
    return a.cx != b.cx ? a.cx < b.cx : a.cy != b.cy ? a.cy < b.cy : a.slot < b.slot;
  });
  size_t distinct = 0;
  for (size_t i = 0; i < placements.size(); ++i)
    if (i == 0 || placements[i].cx != placements[i - 1].cx || placements[i].cy != placements[i - 1].cy) ++distinct;
  cells_.reserve(distinct);
  for (size_t i = 0; i < placements.size();) {
    size_t end = i;
    while (end < placements.size() && placements[end].cx == placements[i].cx && placements[end].cy == placements[i].cy)
      ++end;
    Cell& cell = cells_[cellKey(placements[i].cx, placements[i].cy)];
    cell.cx = placements[i].cx, cell.cy = placements[i].cy;
    cell.hits.reserve(end - i);
    for (; i < end; ++i) cell.hits.push_back(withFirstCell(items_[placements[i].slot].hit));
    placed_ += cell.hits.size();
  }
}

void ZcEdSpatialIndex::insert(Key key, const ZcEdBox& box, uint64_t order, bool marked) {
  ZC_ED_ASSERT(order < kOrderLimit);
  const Hit hit{key, order, marked ? 1u : 0u, box};
  auto found = slotOf_.find(key);
  if (found != slotOf_.end()) {
    Item& item = items_[found->second];
    unplace(item.hit);
    item.hit = hit;
  } else {
    uint32_t slot;
    if (!freeSlots_.empty()) {
      slot = freeSlots_.back();
      freeSlots_.pop_back();
      items_[slot] = Item{hit, true};
    } else {
      slot = static_cast<uint32_t>(items_.size());
      items_.push_back(Item{hit, true});
    }
    slotOf_[key] = slot;
  }
  if (cell_ == 0.0 || slotOf_.size() >= nextRebuild_) {
    rebuild();  // places every item, this one included
    return;
  }
  place(hit);
}

void ZcEdSpatialIndex::remove(Key key) {
  auto found = slotOf_.find(key);
  if (found == slotOf_.end()) return;
  uint32_t slot = found->second;
  unplace(items_[slot].hit);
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
  placed_ = 0;
  cell_ = 0.0;
  nextRebuild_ = 64;
}

namespace {

ZcEdSpatialIndex::Found answer(const ZcEdSpatialIndex::Hit& h, const ZcEdBox& window) {
  return ZcEdSpatialIndex::Found{h.key, h.order, h.box.inside(window) ? 1u : 0u, h.marked};
}

}  // namespace

void ZcEdSpatialIndex::collect(const Cell& cell, const ZcEdBox& window, int64_t x0, int64_t y0,
                               std::vector<Found>& out) const {
  for (const Hit& h : cell.hits) {
    if (!h.box.meets(window)) continue;
    if (std::max<int64_t>(h.firstX, x0) != cell.cx || std::max<int64_t>(h.firstY, y0) != cell.cy) continue;
    out.push_back(answer(h, window));
  }
}

void ZcEdSpatialIndex::query(const ZcEdBox& window, std::vector<Found>& out) const {
  if (slotOf_.empty() || cell_ == 0.0) return;
  for (const Hit& h : large_)
    if (h.box.meets(window)) out.push_back(answer(h, window));
  int64_t x0 = cellOf(window.minX), x1 = cellOf(window.maxX), y0 = cellOf(window.minY), y1 = cellOf(window.maxY);
  double covered = static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1);
  // Room for about what the covered cells hold, so the answer is not copied as it grows.
  const double share = std::min(1.0, covered / static_cast<double>(std::max<size_t>(cells_.size(), 1)));
  out.reserve(out.size() + large_.size() + static_cast<size_t>(share * static_cast<double>(placed_)));
  if (covered > static_cast<double>(cells_.size())) {
    // A window wider than the occupied cells: walk those instead of the empty ones.
    for (const auto& [key, cell] : cells_)
      if (cell.cx >= x0 && cell.cx <= x1 && cell.cy >= y0 && cell.cy <= y1) collect(cell, window, x0, y0, out);
    return;
  }
  for (int64_t x = x0; x <= x1; ++x)
    for (int64_t y = y0; y <= y1; ++y) {
      auto cell = cells_.find(cellKey(x, y));
      if (cell != cells_.end()) collect(cell->second, window, x0, y0, out);
    }
}

void ZcEdSpatialIndex::query(const ZcEdBox& window, std::vector<Key>& out) const {
  std::vector<Found> found;
  query(window, found);
  out.reserve(out.size() + found.size());
  for (const Found& f : found) out.push_back(f.key);
}
