// Coordinates.h: points between the world and the current user coordinate system, and adding or
// subtracting three coordinates.
#pragma once

#include "host/ge/ZcGePoint3d.h"

ZcGePoint3d ToUcs(const ZcGePoint3d& world);
ZcGePoint3d ToWcs(const ZcGePoint3d& user);
ZcGePoint3d AddVector(const ZcGePoint3d& p, const ZcGeVector3d& v);
ZcGePoint3d SubtractVector(const ZcGePoint3d& p, const ZcGeVector3d& v);
