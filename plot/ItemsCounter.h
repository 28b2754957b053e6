// ItemsCounter.h: how often each text occurs (the pieces of a layout by model and piece), and the
// smallest of the counts.
#pragma once

#include <map>

#include "toolkit/ConfigTable.h"

class ItemsCounter {
 public:
  virtual ~ItemsCounter() = default;
  void Add(const CString& key) { ++counts_[key]; }
  // The first smallest count in key order; 0 when nothing was counted.
  virtual int Smallest() const {
    int smallest = 0;
    bool first = true;
    for (const auto& [key, count] : counts_) {
      if (first || count < smallest) smallest = count;
      first = false;
    }
    return smallest;
  }

 private:
  std::map<CString, int, ConfigKeyLess> counts_;
};
