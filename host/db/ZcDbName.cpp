// ZcDbName.cpp: the pool of shared names (never shrinks: a drawing uses few distinct names).
#include "host/db/ZcDbName.h"

#include <unordered_set>

const std::wstring* ZcDbName::intern(std::wstring_view text) {
  static std::unordered_set<std::wstring> pool;
  return &*pool.emplace(text).first;
}
