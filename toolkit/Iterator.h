// Iterator.h: walks over lists by index — the abstract Iterator and ZW_Iterator over an id array, which
// answers the null id wherever the index leaves the array.
#pragma once

#include <cstdint>

#include "host/db/ZcDbObjectId.h"

class Iterator {
 public:
  virtual ~Iterator() = default;
  virtual bool isDone() = 0;
  virtual void reset() { index = 0; }
  virtual void step() { ++index; }

  int32_t index = 0;
};

class ZW_Iterator : public Iterator {
 public:
  ZW_Iterator() : ids(0, 8) {}
  ~ZW_Iterator() override = default;
  bool isDone() override = 0;
  void reset() override { index = 0; }
  // The next index; `current` is its id, or null past the end.
  void step() override;
  virtual void addIds(const ZcDbObjectIdArray& more) { ids.append(more); }
  // The id after the index (null past the end), moving there without changing `current`.
  virtual ZcDbObjectId nextId();
  virtual bool hasNext() { return index + 1 < ids.length(); }
  virtual void last();
  virtual void first();
  // The id before the index, which becomes `current`; the null id below the start.
  virtual ZcDbObjectId previous();
  virtual ZcDbObjectId getCurrent() { return current; }

  int status = 374;
  ZcDbObjectIdArray ids;
  ZcDbObjectId current;

 protected:
  ZcDbObjectId at(int32_t i) const { return i >= 0 && i < ids.length() ? ids[i] : ZcDbObjectId::kNull; }
};

// Walks the block references among the ids it was given, in order.
class BlocksReference_Iterator : public ZW_Iterator {
 public:
  explicit BlocksReference_Iterator(const ZcDbObjectIdArray& from) { BlocksReference_Iterator::addIds(from); }
  // Keeps only ids that open as block references.
  void addIds(const ZcDbObjectIdArray& more) override;
  bool isDone() override { return index >= ids.length(); }
};
