// Stretch.h: the base of the stretch operations — a list of entities dragged from one point to another,
// one entity at a time, all of them or none.
#pragma once

#include "grading/StretchSnapshot.h"
#include "host/db/ZcDbObjectId.h"
#include "host/ge/ZcGePoint3d.h"
#include "host/ge/ZcGeVector3d.h"

class Stretch {
 public:
  Stretch() : entities(0, 8) {}
  explicit Stretch(const ZcDbObjectIdArray& ids) : entities(ids) {}
  // Stretches one entity from fromPoint to toPoint: 0 or a status. Nothing to do here.
  virtual int stretch(const ZcDbObjectId& id);
  virtual ~Stretch() = default;
  // Stretches every entity in list order. A failing entity stops the stretch and every entity changed
  // before it is given back as it was, so a size is never left half-stretched: 0 or the failing status.
  virtual int StretchAll(const ZcGePoint3d& from, const ZcGePoint3d& to);
  // Gives back every entity the last StretchAll changed (when what follows the stretch fails).
  int Restore() { return snapshot.Restore(); }

  ZcGeVector3d Move() const { return toPoint - fromPoint; }

  ZcDbObjectIdArray entities;
  unsigned int status = 0;
  ZcGePoint3d fromPoint;
  ZcGePoint3d toPoint;

 protected:
  StretchSnapshot snapshot;
};

// Points closer than this are one point for a stretch.
constexpr double kStretchSamePoint = 0.00001;
// A curve end within this distance of the from-point lies at it.
constexpr double kStretchEndTolerance = 0.1;
