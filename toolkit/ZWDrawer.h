// ZWDrawer.h: adding new entities to the drawing — one entity to model space or a given block record,
// point markers at computed points, and the leader between two points.
#pragma once

#include "host/db/ZcDbEntity.h"

class ZcDbDatabase;

namespace ZWDrawer {
constexpr int kNoEntity = 20;       // nothing was given to add
constexpr int kNoModelSpace = 221;  // no drawing, or its model space cannot be opened for write
constexpr int kPointsTooClose = 2;  // a leader needs two distinct points

// Appends the entity (not yet in a database) to the record, or to model space of the working drawing when
// the record is null, and closes it. On failure the entity is deleted and "ZWDrawer::Add" printed.
int Add(ZcDbEntity* entity, ZcDbObjectId& id, const ZcDbObjectId& record = ZcDbObjectId::kNull);
int Add(ZcDbEntity* entity);
// A point entity at every point, ids appended; answers the first failing status (the others still added).
int AddPoints(const ZcGePoint3dArray& points, ZcDbObjectIdArray& ids);
// A leader from `second` to `first` with the arrow size and dimension scale given; 2 (nothing drawn) when
// the points are closer than 0.00001.
int DrawLeader(const ZcGePoint3d& first, const ZcGePoint3d& second, double arrowSize, double dimScale,
               ZcDbObjectId& id);
}  // namespace ZWDrawer
