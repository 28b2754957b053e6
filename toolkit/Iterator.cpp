// Iterator.cpp: index walks over id arrays, and the filter of block references.
#include "toolkit/Iterator.h"

#include "host/db/ZcDbBlockReference.h"
#include "toolkit/OpenedObject.h"

void ZW_Iterator::step() {
  ++index;
  current = at(index);
}

ZcDbObjectId ZW_Iterator::nextId() {
  ++index;
  return at(index);
}

// An empty array leaves index and current as they were, whereas first still sets index to 0.
void ZW_Iterator::last() {
  if (ids.isEmpty()) return;
  index = ids.length() - 1;
  current = ids[index];
}

void ZW_Iterator::first() {
  index = 0;
  if (!ids.isEmpty()) current = ids[0];
}

// Below the start, current keeps its old id although null is returned; index stays at -1, so a
// following step lands on the first id.
ZcDbObjectId ZW_Iterator::previous() {
  --index;
  if (index < 0) return ZcDbObjectId::kNull;
  current = at(index);
  return current;
}

void BlocksReference_Iterator::addIds(const ZcDbObjectIdArray& more) {
  for (const ZcDbObjectId& id : more) {
    // Opened only to test the type; ids of other entities are dropped silently.
    OpenedObject<ZcDbBlockReference> reference(id, ZcDb::kForRead);
    if (reference) ids.append(id);
  }
}
