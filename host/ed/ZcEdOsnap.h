// ZcEdOsnap.h: object snap — the point of a nearby entity that a snap mode asks for: "_nea" (nearest
// point on a curve), "_end" (nearest end), "_mid" (middle of a curve), "_cen" (centre of a circle or arc).
// Entities count as nearby within the aperture (APERTURE pixels of the view).
#pragma once

#include "host/rx/ZcResBuf.h"

// RTNORM with the snapped point; RTERROR when no entity is near or the mode is unknown.
// Several modes may be given separated by commas ("_end,_nea"): the nearest result wins.
int zcedOsnap(const ads_point point, const wchar_t* mode, ads_point result);
