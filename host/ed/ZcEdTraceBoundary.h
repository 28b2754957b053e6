// ZcEdTraceBoundary.h: the editor's boundary tracing — the closed boundary around a point formed by the
// curves of the working drawing's model space that are shown (visible, on a layer that is on and thawed),
// handed back as new entities the caller owns.
#pragma once

#include "host/db/ZcDbEntity.h"

// Polylines for loops of lines and arcs, regions for loops with other curves; with detectIslands the
// loops of islands follow the outer one. The entities are not in a database (the caller adds or deletes
// them). eNotApplicable when the point lies in no closed area, eNoDatabase without a working drawing.
Zcad::ErrorStatus zcedTraceBoundary(const ZcGePoint3d& seed, bool detectIslands, ZcDbVoidPtrArray& boundaries);
