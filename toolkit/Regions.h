// Regions.h: operations on regions already in the drawing — uniting one into another and exploding one
// into its boundary curves.
#pragma once

#include "host/db/ZcDbObjectId.h"

// Unites region a into region b and erases a; when b is null, b becomes a.
int UniteRegions(const ZcDbObjectId& a, ZcDbObjectId& b);
// The boundary curves of the region, added to model space; their ids are appended.
int ExplodeRegion(const ZcDbObjectId& region, ZcDbObjectIdArray& curves);
