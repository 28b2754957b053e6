// PointFunctions.h: plain 3D point and vector arithmetic of pattern construction — points along a
// direction, distances to and feet on infinite lines, unit vectors, angles and polar points.
#pragma once

#include "host/ge/ZcGePoint3d.h"
#include "host/ge/ZcGeVector3d.h"

// The point at distance d from a towards b (a itself for d = 0).
ZcGePoint3d PointAlong(const ZcGePoint3d& a, const ZcGePoint3d& b, double d);
// Distance from p to the infinite line ab (0 within 0.00001).
double DistanceToLine(const ZcGePoint3d& a, const ZcGePoint3d& b, const ZcGePoint3d& p);
// The foot of p on the infinite line ab, also when it lies behind a.
ZcGePoint3d ProjectOntoLine(const ZcGePoint3d& a, const ZcGePoint3d& b, const ZcGePoint3d& p);
ZcGeVector3d UnitVector(const ZcGePoint3d& a, const ZcGePoint3d& b);
// The angle of the direction from centre to p in the XY plane, in [0, 2 pi).
double AngleOf(const ZcGePoint3d& centre, const ZcGePoint3d& p);
// centre + r (cos angle, sin angle, 0).
ZcGePoint3d PolarPoint(double angle, double r, const ZcGePoint3d& centre);
