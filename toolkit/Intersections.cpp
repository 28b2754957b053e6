// Intersections.cpp: the searches over every curve to check.
#include "toolkit/Intersections.h"

bool Intersections::AnyIntersection() {
  for (const ZcDbObjectId& id : ids) {
    Check(id);
    if (!points.isEmpty()) return true;
  }
  return false;
}

int Intersections::CheckAll() {
  for (const ZcDbObjectId& id : ids) Check(id);
  return 0;
}
