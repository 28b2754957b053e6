// ZcArray.h: the host's growable array — a value type with a logical length and a growth length, used for
// id lists, point lists and pointer lists across the host interface.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <vector>

template <typename T>
class ZcArray {
 public:
  ZcArray() = default;
  explicit ZcArray(int physicalLength, int growLength = 8) : m_grow(growLength > 0 ? growLength : 8) {
    m_items.reserve(physicalLength > 0 ? static_cast<size_t>(physicalLength) : 0);
  }
  ZcArray(std::initializer_list<T> items) : m_items(items) {}

  int length() const { return static_cast<int>(m_items.size()); }
  int logicalLength() const { return length(); }
  int physicalLength() const { return static_cast<int>(m_items.capacity()); }
  bool isEmpty() const { return m_items.empty(); }
  int growLength() const { return m_grow; }
  ZcArray& setGrowLength(int grow) {
    assert(grow > 0);
    m_grow = grow;
    return *this;
  }

  T& operator[](int i) { return at(i); }
  const T& operator[](int i) const { return at(i); }
  T& at(int i) {
    assert(i >= 0 && i < length());
    return m_items[static_cast<size_t>(i)];
  }
  const T& at(int i) const {
    assert(i >= 0 && i < length());
    return m_items[static_cast<size_t>(i)];
  }
  T& first() { return at(0); }
  T& last() { return at(length() - 1); }
  const T& first() const { return at(0); }
  const T& last() const { return at(length() - 1); }

  // Appends and answers the index of the new item. Storage grows by the growth length at a time.
  int append(const T& item) {
    reserveFor(m_items.size() + 1);
    m_items.push_back(item);
    return length() - 1;
  }
  ZcArray& append(const ZcArray& other) {
    reserveFor(m_items.size() + other.m_items.size());
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    return *this;
  }
  ZcArray& insertAt(int index, const T& item) {
    assert(index >= 0 && index <= length());
    reserveFor(m_items.size() + 1);
    m_items.insert(m_items.begin() + index, item);
    return *this;
  }
  ZcArray& setAt(int index, const T& item) {
    at(index) = item;
    return *this;
  }
  ZcArray& removeAt(int index) {
    assert(index >= 0 && index < length());
    m_items.erase(m_items.begin() + index);
    return *this;
  }
  ZcArray& removeFirst() { return removeAt(0); }
  ZcArray& removeLast() { return removeAt(length() - 1); }
  // Removes the first item equal to `item`; false if there is none.
  bool remove(const T& item) {
    int i = find(item);
    if (i < 0) return false;
    removeAt(i);
    return true;
  }
  ZcArray& removeAll() {
    m_items.clear();
    return *this;
  }
  ZcArray& setLogicalLength(int n) {
    assert(n >= 0);
    m_items.resize(static_cast<size_t>(n));
    return *this;
  }
  ZcArray& setPhysicalLength(int n) {
    if (n > physicalLength()) m_items.reserve(static_cast<size_t>(n));
    return *this;
  }
  ZcArray& reverse() {
    std::reverse(m_items.begin(), m_items.end());
    return *this;
  }

  // Index of the first item equal to `item` at or after `start`, or -1.
  int find(const T& item, int start = 0) const {
    for (int i = std::max(start, 0); i < length(); ++i)
      if (m_items[static_cast<size_t>(i)] == item) return i;
    return -1;
  }
  bool find(const T& item, int& index, int start) const {
    index = find(item, start);
    return index >= 0;
  }
  bool contains(const T& item, int start = 0) const { return find(item, start) >= 0; }

  bool operator==(const ZcArray& other) const { return m_items == other.m_items; }

  T* asArrayPtr() { return m_items.data(); }
  const T* asArrayPtr() const { return m_items.data(); }
  auto begin() { return m_items.begin(); }
  auto end() { return m_items.end(); }
  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

 private:
  void reserveFor(size_t needed) {
    if (needed <= m_items.capacity()) return;
    size_t grown = m_items.capacity() + static_cast<size_t>(m_grow);
    // Doubling past the growth step keeps large appends linear.
    m_items.reserve(std::max({needed, grown, m_items.capacity() * 2}));
  }

  std::vector<T> m_items;
  int m_grow = 8;
};

typedef ZcArray<void*> ZcDbVoidPtrArray;
typedef ZcArray<int> ZcDbIntArray;
