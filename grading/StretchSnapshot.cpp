// StretchSnapshot.cpp: keeping and writing back the geometry of stretched entities.
#include "grading/StretchSnapshot.h"

#include <algorithm>

#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbCurve.h"
#include "toolkit/OpenedObject.h"

// Holds the geometry of entities as it was before their first change and writes it back on
// request. An id already held is not read again, so an entity listed twice still returns to its
// first state. Kinds other than curves and block references are held without geometry, and Restore
// changes nothing in them.
int StretchSnapshot::Keep(const ZcDbObjectId& id) {
  if (std::any_of(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.id == id; })) return 0;
  OpenedObject<ZcDbEntity> entity(id, ZcDb::kForRead);
  if (!entity) return entity.status();
  Kept kept{id, std::nullopt, std::nullopt};
  if (auto* curve = ZcDbCurve::cast(entity.get())) kept.curve = curve->curveData();
  if (auto* ref = ZcDbBlockReference::cast(entity.get())) kept.position = ref->position();
  kept_.push_back(std::move(kept));
  return 0;
}

int StretchSnapshot::Restore() {
  int first = 0;
  for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
    OpenedObject<ZcDbEntity> entity(it->id, ZcDb::kForWrite);
    int es = entity.status();
    if (entity && it->curve) {
      if (auto* curve = ZcDbCurve::cast(entity.get())) es = curve->setCurveData(*it->curve);
    }
    if (entity && it->position) {
      if (auto* ref = ZcDbBlockReference::cast(entity.get())) es = ref->setPosition(*it->position);
    }
    // A failing entity does not stop the others from being written back.
    if (first == 0) first = es;
  }
  // Cleared even after a failure, so a second call finds nothing to write and returns 0.
  kept_.clear();
  return first;
}
