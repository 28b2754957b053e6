// ZcEdSelectionSet.h: the members of one selection set — their ids in the order they came, how each came
// (kept as runs: a window brings thousands the same way), a hash for membership made when first needed.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/db/ZcDbObjectId.h"
#include "host/ed/ZcEdSelection.h"
#include "host/rx/ZcResBuf.h"

struct ZcEdSelMember {
  ZcDbObjectId id;
  ZcEdSelMethod method = kSelNonSpecific;
};

// A membership test costs the same in a set of ten entities and in one of the whole drawing. A set filled
// at once from distinct entities (everything, a window) costs no more than its list of ids: the hash waits
// for the first test. The few members that were picked keep their pick points beside the list.
class ZcEdSelectionSet {
 public:
  using PickPoint = std::array<double, 3>;
  class Iterator {
   public:
    Iterator(const ZcEdSelectionSet* set, size_t i) : set_(set), i_(i) {}
    ZcEdSelMember operator*() const { return (*set_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const Iterator& o) const { return i_ == o.i_; }

   private:
    const ZcEdSelectionSet* set_;
    size_t i_;
  };

  bool contains(const ZcDbObjectId& id) const { return index().count(id) != 0; }
  // False (and nothing added) when the entity is a member already.
  bool add(const ZcEdSelMember& m, const ads_point pick = nullptr);
  // For a member known not to be in the set yet.
  void addNew(const ZcEdSelMember& m) {
    append(m);
    if (indexed_) index_.insert(m.id);
  }
  bool remove(const ZcDbObjectId& id);
  // Takes out every member among `ids` in one pass over the set; answers how many went.
  size_t removeAll(const std::vector<ZcDbObjectId>& ids);
  void clear();
  // The hash is left for later: the members to come are distinct.
  void reserveForNew(size_t n);
  // An empty set takes distinct entities as they are.
  void adoptDistinct(std::vector<ZcDbObjectId>&& ids, ZcEdSelMethod method);
  // Empties the set, answering its ids without a copy.
  std::vector<ZcDbObjectId> takeIds();
  const PickPoint* pickOf(const ZcDbObjectId& id) const;

  size_t size() const { return ids_.size(); }
  bool empty() const { return ids_.empty(); }
  ZcEdSelMember operator[](size_t i) const { return {ids_[i], methodOf(i)}; }
  const std::vector<ZcDbObjectId>& ids() const { return ids_; }
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, ids_.size()}; }

 private:
  // Members from `start` up to the next run's start came by `method`.
  struct Run {
    size_t start;
    ZcEdSelMethod method;
  };
  void append(const ZcEdSelMember& m) {
    ids_.push_back(m.id);
    if (runs_.empty() || runs_.back().method != m.method) runs_.push_back({ids_.size() - 1, m.method});
  }
  ZcEdSelMethod methodOf(size_t i) const;
  std::unordered_set<ZcDbObjectId>& index() const;

  std::vector<ZcDbObjectId> ids_;
  std::vector<Run> runs_;
  std::unordered_map<ZcDbObjectId, PickPoint> picks_;
  mutable std::unordered_set<ZcDbObjectId> index_;
  mutable bool indexed_ = true;
};
