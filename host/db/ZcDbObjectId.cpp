// ZcDbObjectId.cpp: what an id tells about the object behind it, and the map of cloning.
#include "host/db/ZcDbObjectId.h"

#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbIdMapping.h"

// Answers questions about an id from its stub, and keeps the source-to-copy pairs of a cloning
// run. The stub outlives a missing object, so queries on the object go through isValid first. The
// mapping holds its pairs in a vector in order of arrival, with an index from key to position.
const ZcDbObjectId ZcDbObjectId::kNull;

bool ZcDbObjectId::isValid() const { return m_stub && m_stub->object; }

bool ZcDbObjectId::isErased() const { return isValid() && m_stub->flags().erased; }

bool ZcDbObjectId::isTransient() const { return isValid() && m_stub->flags().transient; }

Zcad::ErrorStatus zcdbSetTransient(const ZcDbObjectId& id, bool transient) {
  if (id.isNull()) return Zcad::eNullObjectId;
  if (!id.isValid()) return Zcad::eInvalidObjectId;
  ZcDbStubFlags& flags = id.stub()->flags();
  // Counted only when the flag flips, so setting the same value twice leaves the database's count
  // right.
  if (flags.transient != transient) id.database()->countTransient(transient);
  flags.transient = transient;
  return Zcad::eOk;
}

ZcDbHandle ZcDbObjectId::handle() const { return m_stub ? m_stub->handle : ZcDbHandle(); }

ZcDbDatabase* ZcDbObjectId::database() const { return m_stub ? m_stub->database() : nullptr; }

ZcRxClass* ZcDbObjectId::objectClass() const { return isValid() ? m_stub->object->isA() : nullptr; }

void ZcDbIdMapping::assign(const ZcDbIdPair& pair) {
  auto it = m_index.find(pair.key);
  if (it != m_index.end()) {
    // A known key keeps its position, so the index stays correct.
    m_pairs[it->second] = pair;
    return;
  }
  m_index.emplace(pair.key, m_pairs.size());
  m_pairs.push_back(pair);
}

bool ZcDbIdMapping::compute(ZcDbIdPair& pair) const {
  auto it = m_index.find(pair.key);
  if (it == m_index.end()) return false;
  pair = m_pairs[it->second];
  return true;
}

// A null result can mean an unknown key or a key paired with a null value; compute tells them
// apart.
ZcDbObjectId ZcDbIdMapping::lookup(const ZcDbObjectId& key) const {
  auto it = m_index.find(key);
  return it == m_index.end() ? ZcDbObjectId() : m_pairs[it->second].value;
}
