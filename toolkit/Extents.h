// Extents.h: bounding boxes of entities — one entity's, the union over a list, and a box grown by a margin.
#pragma once

#include "host/db/ZcDbExtents.h"
#include "host/db/ZcDbObjectId.h"

// The entity's geometric extents; an empty box when the id is not valid or the entity cannot be opened.
ZcDbExtents EntityExtents(const ZcDbObjectId& id);
// Adds the extents of every entity that can be opened to `box`; 374 (box unchanged) for an empty list.
int AddExtents(const ZcDbObjectIdArray& ids, ZcDbExtents& box);
// (minimum - margin, maximum + margin) in all three coordinates.
void GrowExtents(ZcDbExtents& box, double margin);
