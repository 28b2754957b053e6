// ZcEdSelectionSet.cpp: adding and taking out members, with the runs of how they came kept in step.
#include "host/ed/ZcEdSelectionSet.h"

#include <algorithm>
#include <iterator>

// Members live in an id list in order of arrival, with runs giving the start position and method
// of each stretch of members that came the same way. Duplicates are caught by a hash index, which
// bulk filling leaves unbuilt until index() is next called. Picks are kept apart, by id. A change
// must keep list, runs, picks and any built index in step.
bool ZcEdSelectionSet::add(const ZcEdSelMember& m, const ads_point pick) {
  if (!index().insert(m.id).second) return false;
  append(m);
  if (pick) picks_[m.id] = PickPoint{pick[0], pick[1], pick[2]};
  return true;
}

// Repeated ids count once, since `going` is a set. One pass rebuilds the list and runs, keeping
// the order.
size_t ZcEdSelectionSet::removeAll(const std::vector<ZcDbObjectId>& ids) {
  std::unordered_set<ZcDbObjectId> going;
  for (const ZcDbObjectId& id : ids)
    if (contains(id)) going.insert(id);
  if (going.empty()) return 0;
  std::vector<ZcDbObjectId> keptIds;
  std::vector<Run> keptRuns;
  keptIds.reserve(ids_.size() - going.size());
  size_t run = 0;
  for (size_t i = 0; i < ids_.size(); ++i) {
    while (run + 1 < runs_.size() && runs_[run + 1].start <= i) ++run;
    if (going.count(ids_[i])) {
      index_.erase(ids_[i]);
      picks_.erase(ids_[i]);
      continue;
    }
    const ZcEdSelMethod method = runs_[run].method;
    // Taking a pick out from between two window runs leaves one window run.
    if (keptRuns.empty() || keptRuns.back().method != method) keptRuns.push_back({keptIds.size(), method});
    keptIds.push_back(ids_[i]);
  }
  ids_ = std::move(keptIds);
  runs_ = std::move(keptRuns);
  return going.size();
}

bool ZcEdSelectionSet::remove(const ZcDbObjectId& id) {
  if (index().erase(id) == 0) return false;
  const size_t gone = static_cast<size_t>(std::find(ids_.begin(), ids_.end(), id) - ids_.begin());
  ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(gone));
  picks_.erase(id);
  // The runs after it start one earlier; a run left empty goes, and its neighbours join when alike.
  std::vector<Run> kept;
  for (size_t r = 0; r < runs_.size(); ++r) {
    // With starts 0, 2, 3 over five ids and gone = 2, the middle run becomes 2..2 and is dropped,
    // the last 2..4.
    const size_t start = runs_[r].start > gone ? runs_[r].start - 1 : runs_[r].start;
    const size_t end = r + 1 < runs_.size() ? runs_[r + 1].start - (runs_[r + 1].start > gone ? 1 : 0) : ids_.size();
    if (start >= end) continue;
    if (kept.empty() || kept.back().method != runs_[r].method) kept.push_back({start, runs_[r].method});
  }
  runs_ = std::move(kept);
  return true;
}

void ZcEdSelectionSet::clear() {
  ids_.clear();
  runs_.clear();
  picks_.clear();
  index_.clear();
  indexed_ = true;
}

void ZcEdSelectionSet::reserveForNew(size_t n) {
  ids_.reserve(ids_.size() + n);
  if (ids_.empty()) indexed_ = false, index_.clear();
}

// The ids must be distinct: a repeat would stay in the list unnoticed.
void ZcEdSelectionSet::adoptDistinct(std::vector<ZcDbObjectId>&& ids, ZcEdSelMethod method) {
  clear();
  ids_ = std::move(ids);
  if (!ids_.empty()) runs_.push_back({0, method});
  indexed_ = false;
}

std::vector<ZcDbObjectId> ZcEdSelectionSet::takeIds() {
  std::vector<ZcDbObjectId> ids = std::move(ids_);
  clear();
  return ids;
}

const ZcEdSelectionSet::PickPoint* ZcEdSelectionSet::pickOf(const ZcDbObjectId& id) const {
  auto found = picks_.find(id);
  return found == picks_.end() ? nullptr : &found->second;
}

ZcEdSelMethod ZcEdSelectionSet::methodOf(size_t i) const {
  // With starts 0, 2, 3 and i = 2, this finds the run at 3, so the one before it holds i. Needs a
  // valid i.
  auto after = std::upper_bound(runs_.begin(), runs_.end(), i, [](size_t at, const Run& run) { return at < run.start; });
  return std::prev(after)->method;
}

std::unordered_set<ZcDbObjectId>& ZcEdSelectionSet::index() const {
  if (!indexed_) {
    index_.reserve(ids_.size());
    for (const ZcDbObjectId& id : ids_) index_.insert(id);
    indexed_ = true;
  }
  return index_;
}
