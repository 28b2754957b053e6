// ZcDbChunkedStore.h: items that never move, kept in aligned chunks of one size, so that items made one after
// the other lie one after the other in memory; each chunk also holds its owner and a small tag per item.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

// An item's chunk is found from the item's address alone (chunks are aligned to their size): the owner is kept
// once a chunk instead of once an item, and the tags lie together at the chunk's start, so that a sweep asking
// only the tags of many items reads a byte or so for each instead of the whole item.
template <class T, class Tag = unsigned char, class Owner = void>
class ZcDbChunkedStore {
 public:
  static constexpr size_t kChunkBytes = size_t(64) << 10;

 private:
  struct Head {
    Owner* owner = nullptr;
    size_t used = 0;
  };
  static constexpr size_t kItemsAt(size_t count) {
    const size_t tagsEnd = sizeof(Head) + count * sizeof(Tag);
    return (tagsEnd + alignof(T) - 1) / alignof(T) * alignof(T);
  }
  static constexpr size_t itemsThatFit() {
    size_t n = (kChunkBytes - sizeof(Head)) / (sizeof(T) + sizeof(Tag));
    while (kItemsAt(n) + n * sizeof(T) > kChunkBytes) --n;
    return n;
  }

 public:
  static constexpr size_t kItemsPerChunk = itemsThatFit();

 private:
  // Head, the tags, the items: one block of kChunkBytes at an address that is a multiple of kChunkBytes.
  struct Chunk {
    Head head;
    Tag* tags() { return reinterpret_cast<Tag*>(reinterpret_cast<char*>(this) + sizeof(Head)); }
    T* items() { return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + kItemsAt(kItemsPerChunk)); }
  };
  static_assert(alignof(T) <= kChunkBytes && alignof(Tag) <= alignof(Head));
  static Chunk* chunkOf(const T* item) {
    return reinterpret_cast<Chunk*>(reinterpret_cast<uintptr_t>(item) & ~uintptr_t(kChunkBytes - 1));
  }
  struct Release {
    void operator()(Chunk* chunk) const {
      for (size_t i = 0; i < chunk->head.used; ++i) {
        chunk->items()[i].~T();
        chunk->tags()[i].~Tag();
      }
      chunk->~Chunk();
      ::operator delete(chunk, std::align_val_t(kChunkBytes));
    }
  };
  using ChunkPtr = std::unique_ptr<Chunk, Release>;

 public:
  template <class Store, class Item>
  class Iterator {
   public:
    Iterator(Store* store, size_t chunk) : store_(store), chunk_(chunk) {}
    Item& operator*() const { return store_->chunks_[chunk_]->items()[i_]; }
    Iterator& operator++() {
      if (++i_ == store_->chunks_[chunk_]->head.used) ++chunk_, i_ = 0;
      return *this;
    }
    bool operator==(const Iterator& o) const { return chunk_ == o.chunk_ && i_ == o.i_; }

   private:
    Store* store_;
    size_t chunk_, i_ = 0;
  };

  explicit ZcDbChunkedStore(Owner* owner = nullptr) : owner_(owner) {}

  // A new item, value-initialised and with a value-initialised tag, after the others.
  T& emplace_back() {
    if (chunks_.empty() || chunks_.back()->head.used == kItemsPerChunk) grow();
    Chunk& chunk = *chunks_.back();
    new (&chunk.tags()[chunk.head.used]) Tag();
    T* item = new (&chunk.items()[chunk.head.used]) T();
    ++chunk.head.used;
    return *item;
  }
  T& back() { return chunks_.back()->items()[chunks_.back()->head.used - 1]; }
  bool empty() const { return chunks_.empty(); }

  // The owner of the store an item lies in, and the item's tag.
  static Owner* ownerOf(const T* item) { return chunkOf(item)->head.owner; }
  static Tag& tagOf(const T* item) {
    Chunk* chunk = chunkOf(item);
    return chunk->tags()[static_cast<size_t>(item - chunk->items())];
  }
  void setOwner(Owner* owner) {
    owner_ = owner;
    for (const ChunkPtr& chunk : chunks_) chunk->head.owner = owner;
  }

  // In the order they were made.
  Iterator<ZcDbChunkedStore, T> begin() { return {this, 0}; }
  Iterator<ZcDbChunkedStore, T> end() { return {this, chunks_.size()}; }
  Iterator<const ZcDbChunkedStore, const T> begin() const { return {this, 0}; }
  Iterator<const ZcDbChunkedStore, const T> end() const { return {this, chunks_.size()}; }

 private:
  void grow() {
    void* block = ::operator new(kChunkBytes, std::align_val_t(kChunkBytes));
    ChunkPtr chunk(new (block) Chunk);
    chunk->head.owner = owner_;
    chunks_.push_back(std::move(chunk));
  }
  Owner* owner_;
  std::vector<ChunkPtr> chunks_;  // none empty
};
