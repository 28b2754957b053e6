// ZcEdSpatialIndex.h: a uniform grid over 2D boxes, so that a window query costs what it finds.
// The cell size follows the items: it is chosen again from their typical size as the index grows.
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

  // Adds an item or moves it to a new box.
  void insert(Key key, const ZcEdBox& box);
  void remove(Key key);
  bool contains(Key key) const { return slotOf_.count(key) != 0; }
  size_t size() const { return slotOf_.size(); }
  void clear();
  // Keys whose boxes meet the window, each once, in no particular order.
  void query(const ZcEdBox& window, std::vector<Key>& out) const;
  double cellSize() const { return cell_; }

 private:
  struct Item {
    Key key;
    ZcEdBox box;
    bool live;
    mutable uint32_t seen;  // query stamp, so an item spanning cells is answered once
  };
  using CellKey = uint64_t;
  static CellKey cellKey(int64_t cx, int64_t cy) { return (static_cast<uint64_t>(cx) << 32) ^ static_cast<uint32_t>(cy); }
  int64_t cellOf(double v) const;
  bool isLarge(const ZcEdBox& box) const;
  void place(uint32_t slot);
  void unplace(uint32_t slot);
  void rebuild();
  void visit(const ZcEdBox& window, std::vector<Key>& out, uint32_t slot) const;

  double cell_ = 0.0;  // 0: not chosen yet
  std::vector<Item> items_;
  std::vector<uint32_t> freeSlots_;
  std::unordered_map<Key, uint32_t> slotOf_;
  std::unordered_map<CellKey, std::vector<uint32_t>> cells_;
  std::vector<uint32_t> large_;  // items spanning too many cells are checked one by one
  size_t nextRebuild_ = 64;
  mutable uint32_t stamp_ = 0;
};
