// ZcDbEntityNames.h: entity names (ads_name) for result buffers and back, handles to names, and the data
// lists of objects (zcdbEntGet) with their owner and reactor entries under code 330.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "host/rx/ZcResBuf.h"
#include "host/rx/ZcadErrorStatus.h"

// An entity name holds the id; it is good while the object's database lives.
Zcad::ErrorStatus zcdbGetAdsName(ads_name name, const ZcDbObjectId& id);
Zcad::ErrorStatus zcdbGetObjectId(ZcDbObjectId& id, const ads_name name);
// The name of the object with the hexadecimal handle in the working database: RTNORM, or RTERROR when there
// is no such object (or it is erased).
int zcdbHandEnt(const wchar_t* handle, ads_name name);
// The data list of an object: (-1 name) (0 type) (5 handle) (102 "{ACAD_REACTORS") (330 reactor)...
// (102 "}") (330 owner) then its own items as in a drawing file (pointers as names). Null when the name is
// not a valid object. The caller releases it with zcutRelRb.
resbuf* zcdbEntGet(const ads_name name);
// The same with the extended data of the named applications appended after (-3).
resbuf* zcdbEntGetX(const ads_name name, const resbuf* apps);
