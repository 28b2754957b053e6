// ZcEdTrans.h: coordinate conversions between the world (0), the user system (1) and the display (2).
// The host's user coordinate system is the world's, so conversions copy the point.
#pragma once

#include "host/rx/ZcResBuf.h"

// `from`/`to` are RTSHORT buffers with the system code (or an RTENAME for an entity's system, which is
// also the world's here). `displacement` non-zero: the point is a vector. RTNORM, or RTERROR for codes
// outside 0..2 or missing buffers.
int zcedTrans(const ads_point point, const resbuf* from, const resbuf* to, int displacement, ads_point result);
