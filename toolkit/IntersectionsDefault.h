// IntersectionsDefault.h: intersections of a curve with every other entity of the drawing (neither
// extended), marked by point entities.
#pragma once

#include "toolkit/Intersections.h"

class IntersectionsDefault : public Intersections {
 public:
  bool Check(const ZcDbObjectId& id) override;
  int MarkPoints() override;
};
