// ZcDbIdMapping.h: the map of a cloning operation from source ids to the ids of their copies (or of the
// records they were matched with in the destination).
#pragma once

#include <unordered_map>
#include <vector>

#include "host/db/ZcDb.h"
#include "host/db/ZcDbObjectId.h"

struct ZcDbIdPair {
  ZcDbObjectId key;    // the source object
  ZcDbObjectId value;  // its copy, or the destination record used instead
  bool isCloned = false;
  bool isPrimary = false;  // named by the caller, not brought along
};

class ZcDbIdMapping {
 public:
  ZcDbIdMapping() = default;

  void assign(const ZcDbIdPair& pair);
  // Fills pair.value (and the flags) for pair.key; false when the key is not mapped.
  bool compute(ZcDbIdPair& pair) const;
  bool contains(const ZcDbObjectId& key) const { return m_index.count(key) != 0; }
  // The value for a key, or the null id.
  ZcDbObjectId lookup(const ZcDbObjectId& key) const;
  // Pairs in the order they were made.
  const std::vector<ZcDbIdPair>& pairs() const { return m_pairs; }
  int size() const { return static_cast<int>(m_pairs.size()); }

  ZcDbDatabase* origDb() const { return m_orig; }
  ZcDbDatabase* destDb() const { return m_dest; }
  void setDbs(ZcDbDatabase* orig, ZcDbDatabase* dest) {
    m_orig = orig;
    m_dest = dest;
  }
  ZcDb::DuplicateRecordCloning duplicateRecordCloning() const { return m_drc; }
  void setDuplicateRecordCloning(ZcDb::DuplicateRecordCloning drc) { m_drc = drc; }

 private:
  std::vector<ZcDbIdPair> m_pairs;
  std::unordered_map<ZcDbObjectId, size_t> m_index;
  ZcDbDatabase* m_orig = nullptr;
  ZcDbDatabase* m_dest = nullptr;
  ZcDb::DuplicateRecordCloning m_drc = ZcDb::kDrcIgnore;
};
