// CurveFunctions.h: free operations on curves by id — making a curve end exactly at a point and the foot
// of a point on a curve or on its tangent.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "host/db/ZcDbEntity.h"

// Splits off the shorter part when the point lies along the curve (the source is erased and `id` names
// the kept piece), else moves a spline's end fit point or extends the curve. 600 when `id` is no curve.
int MakeEndAt(ZcDbObjectId& id, const ZcGePoint3d& point);
// The closest point when the point lies along the curve, else its projection on the tangent line there.
int FootOnCurve(const ZcGePoint3d& point, const ZcDbObjectId& id, ZcGePoint3d& foot);
