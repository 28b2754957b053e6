// StretchCandidates.h: the entities that a move of one grade-point copy drags along — those of the copy's
// size group, on its layer, that cross the small square around the copy.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "host/ge/ZcGePoint3d.h"

class ZcDbEntity;

// Half the width of the square around a grade point whose entities its move drags.
constexpr double kStretchSquareHalfWidth = 1.0;

// The entities of the copy's group, in group order, that lie on the copy's layer and cross the square
// around the point, references of the copy's own block (other grade points) left out. Only the piece's
// group is looked at, so a piece overlapping another of the same size is never dragged by it; a copy in
// no group falls back on a crossing selection on its layer.
ZcDbObjectIdArray StretchCandidates(const ZcDbObjectId& copy, const ZcGePoint3d& at);

// Whether the entity has a part inside the square of that half-width around the point (seen from above).
bool CrossesSquare(const ZcDbEntity* entity, const ZcGePoint3d& centre, double halfWidth);
