// ZcDbObjectId.h: the id of a database object — a small value type (equality, order, hash) that stays the
// same while the object lives in its database, also while it is erased.
#pragma once

#include <functional>

#include "host/db/ZcArray.h"
#include "host/db/ZcDbHandle.h"

class ZcDbDatabase;
class ZcDbObject;
class ZcRxClass;
struct ZcDbStub;

class ZcDbObjectId {
 public:
  ZcDbObjectId() = default;

  static const ZcDbObjectId kNull;

  bool isNull() const { return m_stub == nullptr; }
  // Not null, and an object lives behind it (erased or not).
  bool isValid() const;
  bool isErased() const;
  // Transient graphics (zcdbSetTransient): shown, never selected or written.
  bool isTransient() const;
  ZcDbHandle handle() const;
  ZcDbDatabase* database() const;
  // The class of the object behind the id; null when not valid.
  ZcRxClass* objectClass() const;

  bool operator==(const ZcDbObjectId& other) const { return m_stub == other.m_stub; }
  bool operator!=(const ZcDbObjectId& other) const { return m_stub != other.m_stub; }
  bool operator<(const ZcDbObjectId& other) const { return std::less<const ZcDbStub*>()(m_stub, other.m_stub); }

  // The stub is the database's record of one object; ids are made only by the database.
  ZcDbStub* stub() const { return m_stub; }
  static ZcDbObjectId fromStub(ZcDbStub* stub) {
    ZcDbObjectId id;
    id.m_stub = stub;
    return id;
  }

 private:
  ZcDbStub* m_stub = nullptr;
};

template <>
struct std::hash<ZcDbObjectId> {
  size_t operator()(const ZcDbObjectId& id) const noexcept { return std::hash<const void*>()(id.stub()); }
};

typedef ZcArray<ZcDbObjectId> ZcDbObjectIdArray;
