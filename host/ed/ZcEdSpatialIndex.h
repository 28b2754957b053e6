// ZcEdSpatialIndex.h: a uniform grid over 2D boxes, so that a window query costs what it finds.
// The cell size follows the items: it is chosen again from their typical size as the index grows.
// A cell holds copies of its items' keys, orders and boxes (in floats, rounded outward), so a query reads the
// cells it covers and nothing else; an item spanning cells is answered from one of them only, so a query writes
// nothing but its answer. Where float precision leaves a decision open, the exact box held aside settles it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct ZcEdBox {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool meets(const ZcEdBox& o) const { return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY; }
  bool inside(const ZcEdBox& o) const { return minX >= o.minX && maxX <= o.maxX && minY >= o.minY && maxY <= o.maxY; }
  static ZcEdBox of(double x1, double y1, double x2, double y2);  // any two corners
};

class ZcEdSpatialIndex {
 public:
  using Key = uint64_t;
  // An item as the cells hold it: its key, the order and mark it was given, whether this cell is in the
  // item's first column and row (set as the cells take it), and its box rounded outward to floats, so that
  // it always holds the exact box. Small, so that the cells of a big drawing stay in the caches.
  struct Hit {
    Key key;
    uint64_t order : 61;
    uint64_t marked : 1;
    uint64_t firstColumn : 1;
    uint64_t firstRow : 1;
    float minX, minY, maxX, maxY;
  };
  static_assert(sizeof(Hit) == 32);
  // An item as a query answers it: its key, its order, its mark and whether its box lies inside the window.
  struct Found {
    Key key;
    uint64_t order : 62;
    uint64_t inside : 1;
    uint64_t marked : 1;
  };
  static constexpr uint64_t kOrderLimit = uint64_t(1) << 61;

  // Adds an item or moves it to a new box; `order` (below kOrderLimit) and `marked` are the caller's, answered
  // with the item.
  void insert(Key key, const ZcEdBox& box, uint64_t order = 0, bool marked = false);
  void remove(Key key);
  bool contains(Key key) const { return slotOf_.count(key) != 0; }
  size_t size() const { return slotOf_.size(); }
  void clear();
  // Keys whose boxes meet the window, each once, in no particular order.
  void query(const ZcEdBox& window, std::vector<Key>& out) const;
  // The same items with their orders and marks, each told whether it lies inside the window.
  void query(const ZcEdBox& window, std::vector<Found>& out) const;
  double cellSize() const { return cell_; }
  // Lays the cells out again, as after growth; for the end of many inserts at once.
  void repack() {
    if (cell_ != 0.0) rebuild();
  }

 private:
  struct Item {
    Hit hit;
    ZcEdBox box;  // exact
    bool live;
  };
  // A cell's hits: those laid out whole at the last growth, a range of `packed_`, then those placed since.
  // Cells live in `cellStore_` in the order a query walks them; an emptied cell's slot is taken again.
  struct Cell {
    int64_t cx, cy;
    uint32_t begin = 0, count = 0;
    std::vector<Hit> later;
    bool empty() const { return count == 0 && later.empty(); }
  };
  static constexpr uint32_t kNoCell = UINT32_MAX;
  using CellKey = uint64_t;
  static CellKey cellKey(int64_t cx, int64_t cy) { return (static_cast<uint64_t>(cx) << 32) ^ static_cast<uint32_t>(cy); }
  int64_t cellOf(double v) const;
  bool isLarge(const ZcEdBox& box) const;
  void place(const Item& item);
  void unplace(Key key, const ZcEdBox& box);
  void rebuild();
  void clearCells();
  void placeInCellOrder();
  void makeDense();
  uint32_t* denseSlot(int64_t x, int64_t y);
  Cell& cellAt(int64_t x, int64_t y);  // made when there is none
  const Cell* findCell(int64_t x, int64_t y) const;
  Hit inCell(const Item& item, int64_t x, int64_t y) const;
  struct Window;
  // The answer for a hit whose float box meets the window loosely; false when its exact box does not.
  inline bool answer(const Hit& hit, const Window& w, Found& found) const;
  // The same decided on the exact box: rare, and kept out of the query's loop.
  bool answerExactly(const Hit& hit, const Window& w, Found& found) const;
  // Hits of the cell that meet the window and are answered from this cell: the first cell, in both
  // directions, that the item and the window (starting at cell x0, y0) share.
  void collect(const Cell& cell, const Window& w, int64_t x0, int64_t y0, std::vector<Found>& out) const;

  double cell_ = 0.0;  // 0: not chosen yet
  std::vector<Item> items_;
  std::vector<uint32_t> freeSlots_;
  std::unordered_map<Key, uint32_t> slotOf_;
  std::vector<Hit> packed_;
  std::vector<Cell> cellStore_;
  std::vector<uint32_t> freeCells_;
  std::unordered_map<CellKey, uint32_t> cells_;  // the cells' places in cellStore_
  std::vector<uint32_t> dense_;  // the same by position over denseX0_.., denseY0_..; empty when not kept
  int64_t denseX0_ = 0, denseY0_ = 0, denseWidth_ = 0, denseHeight_ = 0;
  std::vector<Hit> large_;  // items spanning too many cells are checked one by one
  size_t placed_ = 0;       // hits held by the cells
  size_t nextRebuild_ = 64;
};
