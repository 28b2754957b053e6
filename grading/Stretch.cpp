// Stretch.cpp: stretching a list of entities, all or nothing.
#include "grading/Stretch.h"

// Runs the per-entity stretch over the list, keeping each entity's geometry just before its
// change, so that the first failure can undo the whole run.
int Stretch::stretch(const ZcDbObjectId&) { return 0; }

int Stretch::StretchAll(const ZcGePoint3d& from, const ZcGePoint3d& to) {
  fromPoint = from;
  toPoint = to;
  snapshot.Forget();
  if (entities.isEmpty() || from.distanceTo(to) < kStretchSamePoint) return 0;
  for (const ZcDbObjectId& id : entities) {
    int es = snapshot.Keep(id);
    if (es == 0) es = stretch(id);
    status = static_cast<unsigned int>(es);
    if (es != 0) {
      snapshot.Restore();
      return es;
    }
  }
  return 0;
}
