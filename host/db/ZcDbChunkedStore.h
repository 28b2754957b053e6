// ZcDbChunkedStore.h: items that never move, kept in chunks of growing size (up to thousands of items), so
// that items made one after the other lie one after the other in memory and a sweep over them is one stream.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

template <class T>
class ZcDbChunkedStore {
  struct Chunk {
    std::unique_ptr<T[]> items;
    size_t used = 0, capacity = 0;
  };

 public:
  static constexpr size_t kFirstChunk = 16, kLargestChunk = 4096;

  template <class Store, class Item>
  class Iterator {
   public:
    Iterator(Store* store, size_t chunk) : store_(store), chunk_(chunk) {}
    Item& operator*() const { return store_->chunks_[chunk_].items[i_]; }
    Iterator& operator++() {
      if (++i_ == store_->chunks_[chunk_].used) ++chunk_, i_ = 0;
      return *this;
    }
    bool operator==(const Iterator& o) const { return chunk_ == o.chunk_ && i_ == o.i_; }

   private:
    Store* store_;
    size_t chunk_, i_ = 0;
  };

  // A new item, value-initialised, after the others.
  T& emplace_back() {
    if (chunks_.empty() || chunks_.back().used == chunks_.back().capacity) grow();
    Chunk& chunk = chunks_.back();
    return chunk.items[chunk.used++];
  }
  T& back() { return chunks_.back().items[chunks_.back().used - 1]; }
  bool empty() const { return chunks_.empty(); }

  // In the order they were made.
  Iterator<ZcDbChunkedStore, T> begin() { return {this, 0}; }
  Iterator<ZcDbChunkedStore, T> end() { return {this, chunks_.size()}; }
  Iterator<const ZcDbChunkedStore, const T> begin() const { return {this, 0}; }
  Iterator<const ZcDbChunkedStore, const T> end() const { return {this, chunks_.size()}; }

 private:
  void grow() {
    const size_t capacity = chunks_.empty() ? kFirstChunk : std::min(2 * chunks_.back().capacity, kLargestChunk);
    chunks_.push_back({std::make_unique<T[]>(capacity), 0, capacity});
  }
  std::vector<Chunk> chunks_;  // none empty
};
