// ZcEdSelFilter.h: selection filter lists — (group code, value) items, all of which must hold, with
// -4 "<AND"/"AND>", "<OR"/"OR>", "<NOT"/"NOT>", "<XOR"/"XOR>" grouping. Texts are wildcard patterns
// (code 0 "*POLYLINE", 8 "0,Sizes*"); numbers compare equal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/rx/ZcResBuf.h"

class ZcDbEntity;

class ZcEdSelFilter {
 public:
  // An empty filter accepts everything. `ok()` is false for a list with unbalanced groups.
  explicit ZcEdSelFilter(const resbuf* list);
  ~ZcEdSelFilter();
  bool ok() const { return ok_; }
  bool accepts(const ZcDbEntity* ent) const;
  // An empty filter: every entity passes, unseen.
  bool acceptsAll() const;

  struct Node;

 private:
  std::unique_ptr<Node> root_;
  bool ok_ = true;
};
