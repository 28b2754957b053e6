// Rotation_UserSelector.h: interactive transforms of a set of entities by the host's own commands;
// Rotation_UserSelector rotates them about a base point by an angle the user gives.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "host/ge/ZcGePoint3d.h"

class Transform_Selector {
 public:
  Transform_Selector(const ZcDbObjectIdArray& from, const ZcGePoint3d& basePoint, const ZcGeVector3d& reference)
      : ids(0, 8), basePoint(basePoint), referenceVector(reference) {
    ids.append(from);
  }
  virtual ~Transform_Selector() = default;
  virtual int Execute() = 0;

  ZcDbObjectIdArray ids;
  ZcGePoint3d basePoint;  // world coordinates
  ZcGeVector3d referenceVector;
};

class Rotation_Selector : public Transform_Selector {
 public:
  using Transform_Selector::Transform_Selector;
};

class Rotation_UserSelector : public Rotation_Selector {
 public:
  using Rotation_Selector::Rotation_Selector;
  // 130 for an empty set; 0 when the host's ROTATE ended normally, 4 otherwise. A reference vector longer
  // than 0.00001 makes its direction the reference angle.
  int Execute() override;
};
