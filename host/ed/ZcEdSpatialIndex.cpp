// ZcEdSpatialIndex.cpp: grid cells hashed by their integer coordinates; items in every cell they cover.
#include "host/ed/ZcEdSpatialIndex.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "host/ed/ZcEdAssert.h"

namespace {
constexpr int64_t kMaxCellsPerItem = 64;  // beyond this an item goes to the list of large items

// The nearest float at or below v, and at or above it.
float floatDown(double v) {
  float f = static_cast<float>(v);
  return static_cast<double>(f) > v ? std::nextafter(f, -INFINITY) : f;
}
float floatUp(double v) {
  float f = static_cast<float>(v);
  return static_cast<double>(f) < v ? std::nextafter(f, INFINITY) : f;
}
}  // namespace

// The window as a query compares hits with it: each edge as the floats either side of it. A float box edge
// strictly beyond those decides a comparison as the exact edge would; one equal to them leaves it open.
struct ZcEdSpatialIndex::Window {
  ZcEdBox exact;
  float loMinX, hiMinX, loMaxX, hiMaxX, loMinY, hiMinY, loMaxY, hiMaxY;
  explicit Window(const ZcEdBox& w)
      : exact(w),
        loMinX(floatDown(w.minX)), hiMinX(floatUp(w.minX)), loMaxX(floatDown(w.maxX)), hiMaxX(floatUp(w.maxX)),
        loMinY(floatDown(w.minY)), hiMinY(floatUp(w.minY)), loMaxY(floatDown(w.maxY)), hiMaxY(floatUp(w.maxY)) {}
  // The float box may meet the window (it surely does not otherwise).
  bool mayMeet(const Hit& h) const { return h.minX <= loMaxX && h.maxX >= hiMinX && h.minY <= loMaxY && h.maxY >= hiMinY; }
  bool surelyMeets(const Hit& h) const { return h.minX < loMaxX && h.maxX > hiMinX && h.minY < loMaxY && h.maxY > hiMinY; }
  bool mayLieInside(const Hit& h) const { return h.minX >= loMinX && h.maxX <= hiMaxX && h.minY >= loMinY && h.maxY <= hiMaxY; }
  bool surelyLiesInside(const Hit& h) const { return h.minX > loMinX && h.maxX < hiMaxX && h.minY > loMinY && h.maxY < hiMaxY; }
};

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

ZcEdSpatialIndex::Hit ZcEdSpatialIndex::inCell(const Item& item, int64_t x, int64_t y) const {
  Hit hit = item.hit;
  hit.firstColumn = x == cellOf(item.box.minX);
  hit.firstRow = y == cellOf(item.box.minY);
  return hit;
}

void ZcEdSpatialIndex::place(const Item& item) {
  const ZcEdBox& b = item.box;
  if (isLarge(b)) {
    large_.push_back(item.hit);
    return;
  }
  for (int64_t x = cellOf(b.minX); x <= cellOf(b.maxX); ++x)
    for (int64_t y = cellOf(b.minY); y <= cellOf(b.maxY); ++y) {
      cellAt(x, y).later.push_back(inCell(item, x, y));
      ++placed_;
    }
}

ZcEdSpatialIndex::Cell& ZcEdSpatialIndex::cellAt(int64_t x, int64_t y) {
  auto [found, made] = cells_.try_emplace(cellKey(x, y), kNoCell);
  if (made) {
    if (freeCells_.empty()) {
      found->second = static_cast<uint32_t>(cellStore_.size());
      cellStore_.emplace_back();
    } else {
      found->second = freeCells_.back();
      freeCells_.pop_back();
    }
    Cell& cell = cellStore_[found->second];
    cell = Cell{};
    cell.cx = x, cell.cy = y;
    if (uint32_t* slot = denseSlot(x, y)) *slot = found->second;
  }
  return cellStore_[found->second];
}

void ZcEdSpatialIndex::unplace(Key key, const ZcEdBox& b) {
  auto isKey = [key](const Hit& h) { return h.key == key; };
  auto drop = [&isKey](std::vector<Hit>& v) {
    auto it = std::find_if(v.begin(), v.end(), isKey);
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
      auto found = cells_.find(cellKey(x, y));
      ZC_ED_ASSERT(found != cells_.end());
      Cell& cell = cellStore_[found->second];
      Hit* packed = packed_.data() + cell.begin;
      if (Hit* it = std::find_if(packed, packed + cell.count, isKey); it != packed + cell.count) {
        *it = packed[--cell.count];  // the range's last hit takes its place
      } else {
        drop(cell.later);
      }
      --placed_;
      if (!cell.empty()) continue;
      if (uint32_t* slot = denseSlot(x, y)) *slot = kNoCell;
      freeCells_.push_back(found->second);
      cells_.erase(found);
    }
}

// The cell becomes about four times the median item size (points alone: the spread of the items / sqrt(n)):
// a few items a cell keep the grid small enough to stay in the caches of a big drawing.
void ZcEdSpatialIndex::rebuild() {
  std::vector<double> sizes;
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const Item& it : items_) {
    if (!it.live) continue;
    const ZcEdBox& b = it.box;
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
  clearCells();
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
    const ZcEdBox& b = it.box;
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
  cellStore_.reserve(distinct);
  packed_.reserve(placements.size());
  for (size_t i = 0; i < placements.size();) {
    Cell& cell = cellAt(placements[i].cx, placements[i].cy);
    cell.begin = static_cast<uint32_t>(packed_.size());
    for (; i < placements.size() && placements[i].cx == cell.cx && placements[i].cy == cell.cy; ++i)
      packed_.push_back(inCell(items_[placements[i].slot], cell.cx, cell.cy));
    cell.count = static_cast<uint32_t>(packed_.size() - cell.begin);
  }
  placed_ = packed_.size();
  makeDense();
}

// A table of the cells over the rectangle they occupy, when it is not much larger than their number: a query
// then finds a cell by its position instead of by a hash. Cells made later inside it join it; others are
// found by the hash only.
void ZcEdSpatialIndex::makeDense() {
  dense_.clear();
  if (cells_.empty()) return;
  int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
  for (const Cell& cell : cellStore_) {
    x0 = std::min(x0, cell.cx), x1 = std::max(x1, cell.cx);
    y0 = std::min(y0, cell.cy), y1 = std::max(y1, cell.cy);
  }
  const double area = static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1);
  if (area > 4.0 * static_cast<double>(cells_.size()) + 1024.0) return;
  denseX0_ = x0, denseY0_ = y0;
  denseWidth_ = x1 - x0 + 1, denseHeight_ = y1 - y0 + 1;
  dense_.assign(static_cast<size_t>(denseWidth_ * denseHeight_), kNoCell);
  for (const auto& [key, place] : cells_) *denseSlot(cellStore_[place].cx, cellStore_[place].cy) = place;
}

uint32_t* ZcEdSpatialIndex::denseSlot(int64_t x, int64_t y) {
  if (dense_.empty()) return nullptr;
  const int64_t dx = x - denseX0_, dy = y - denseY0_;
  if (dx < 0 || dy < 0 || dx >= denseWidth_ || dy >= denseHeight_) return nullptr;
  return &dense_[static_cast<size_t>(dx * denseHeight_ + dy)];
}

const ZcEdSpatialIndex::Cell* ZcEdSpatialIndex::findCell(int64_t x, int64_t y) const {
  if (!dense_.empty()) {
    const int64_t dx = x - denseX0_, dy = y - denseY0_;
    if (dx >= 0 && dy >= 0 && dx < denseWidth_ && dy < denseHeight_) {
      const uint32_t place = dense_[static_cast<size_t>(dx * denseHeight_ + dy)];
      return place == kNoCell ? nullptr : &cellStore_[place];
    }
  }
  auto found = cells_.find(cellKey(x, y));
  return found == cells_.end() ? nullptr : &cellStore_[found->second];
}

void ZcEdSpatialIndex::insert(Key key, const ZcEdBox& box, uint64_t order, bool marked) {
  ZC_ED_ASSERT(order < kOrderLimit);
  const Hit hit{key,
                order,
                marked ? 1u : 0u,
                0u,
                0u,
                floatDown(box.minX),
                floatDown(box.minY),
                floatUp(box.maxX),
                floatUp(box.maxY)};
  const Item item{hit, box, true};
  uint32_t slot;
  auto found = slotOf_.find(key);
  if (found != slotOf_.end()) {
    slot = found->second;
    unplace(key, items_[slot].box);
    items_[slot] = item;
  } else {
    if (!freeSlots_.empty()) {
      slot = freeSlots_.back();
      freeSlots_.pop_back();
      items_[slot] = item;
    } else {
      slot = static_cast<uint32_t>(items_.size());
      items_.push_back(item);
    }
    slotOf_[key] = slot;
  }
  if (cell_ == 0.0 || slotOf_.size() >= nextRebuild_) {
    rebuild();  // places every item, this one included
    return;
  }
  place(items_[slot]);
}

void ZcEdSpatialIndex::remove(Key key) {
  auto found = slotOf_.find(key);
  if (found == slotOf_.end()) return;
  uint32_t slot = found->second;
  unplace(key, items_[slot].box);
  items_[slot].live = false;
  freeSlots_.push_back(slot);
  slotOf_.erase(found);
}

void ZcEdSpatialIndex::clearCells() {
  packed_.clear();
  cellStore_.clear();
  freeCells_.clear();
  cells_.clear();
  dense_.clear();
  large_.clear();
  placed_ = 0;
}

void ZcEdSpatialIndex::clear() {
  items_.clear();
  freeSlots_.clear();
  slotOf_.clear();
  clearCells();
  cell_ = 0.0;
  nextRebuild_ = 64;
}

bool ZcEdSpatialIndex::answer(const Hit& h, const Window& w, Found& found) const {
  const bool inside = w.surelyLiesInside(h);
  if (!inside && !(w.surelyMeets(h) && !w.mayLieInside(h))) [[unlikely]]
    return answerExactly(h, w, found);
  found = Found{h.key, h.order, inside ? 1u : 0u, h.marked};
  return true;
}

// A box within float rounding of an edge: its exact box decides.
bool ZcEdSpatialIndex::answerExactly(const Hit& h, const Window& w, Found& found) const {
  const ZcEdBox& exact = items_[slotOf_.at(h.key)].box;
  if (!exact.meets(w.exact)) return false;
  found = Found{h.key, h.order, exact.inside(w.exact) ? 1u : 0u, h.marked};
  return true;
}

void ZcEdSpatialIndex::collect(const Cell& cell, const Window& w, int64_t x0, int64_t y0,
                               std::vector<Found>& out) const {
  const bool firstColumn = cell.cx == x0, firstRow = cell.cy == y0;
  Found found;
  auto take = [&](const Hit& h) {
    if (!w.mayMeet(h)) return;
    // Answered from the first cell the item and the window share, in both directions.
    if (!(h.firstColumn || firstColumn) || !(h.firstRow || firstRow)) return;
    if (answer(h, w, found)) out.push_back(found);
  };
  const Hit* packed = packed_.data() + cell.begin;
  std::for_each(packed, packed + cell.count, take);
  std::for_each(cell.later.begin(), cell.later.end(), take);
}

void ZcEdSpatialIndex::query(const ZcEdBox& window, std::vector<Found>& out) const {
  if (slotOf_.empty() || cell_ == 0.0) return;
  const Window w(window);
  Found found;
  for (const Hit& h : large_)
    if (w.mayMeet(h) && answer(h, w, found)) out.push_back(found);
  int64_t x0 = cellOf(window.minX), x1 = cellOf(window.maxX), y0 = cellOf(window.minY), y1 = cellOf(window.maxY);
  double covered = static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1);
  // Room for about what the covered cells hold, so the answer is not copied as it grows.
  const double share = std::min(1.0, covered / static_cast<double>(std::max<size_t>(cells_.size(), 1)));
  out.reserve(out.size() + large_.size() + static_cast<size_t>(share * static_cast<double>(placed_)));
  if (covered > static_cast<double>(cells_.size())) {
    // A window wider than the occupied cells: walk those instead of the empty ones.
    for (const Cell& cell : cellStore_)
      if (!cell.empty() && cell.cx >= x0 && cell.cx <= x1 && cell.cy >= y0 && cell.cy <= y1) collect(cell, w, x0, y0, out);
    return;
  }
  for (int64_t x = x0; x <= x1; ++x)
    for (int64_t y = y0; y <= y1; ++y) {
      if (const Cell* cell = findCell(x, y)) collect(*cell, w, x0, y0, out);
    }
}

void ZcEdSpatialIndex::query(const ZcEdBox& window, std::vector<Key>& out) const {
  std::vector<Found> found;
  query(window, found);
  out.reserve(out.size() + found.size());
  for (const Found& f : found) out.push_back(f.key);
}
