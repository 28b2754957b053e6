// BlockOutline.h: the outline of a layout piece block as a polygon — the outer loop of the block's region,
// its curves flattened so that no chord strays further than a tolerance — for the nesting engine.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "nest/Nesting.h"

// The largest outer loop of the first region of the block definition, anticlockwise, in the block's own
// frame; false when the block has no region or its loops give no polygon.
bool BlockOutline(const ZcDbObjectId& block, double tolerance, kroja::nest::Ring& ring);
