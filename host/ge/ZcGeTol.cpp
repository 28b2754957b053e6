// ZcGeTol.cpp: the global tolerance and the constant points and vectors of the geometry library.
// Kept in one file so that their initialisation order is the order written here.
#include "host/ge/ZcGeTol.h"

#include "host/ge/ZcGePoint3d.h"
#include "host/ge/ZcGeVector3d.h"

ZcGeTol ZcGeContext::gTol;

const ZcGeVector3d ZcGeVector3d::kIdentity{0, 0, 0};
const ZcGeVector3d ZcGeVector3d::kXAxis{1, 0, 0};
const ZcGeVector3d ZcGeVector3d::kYAxis{0, 1, 0};
const ZcGeVector3d ZcGeVector3d::kZAxis{0, 0, 1};
const ZcGePoint3d ZcGePoint3d::kOrigin{0, 0, 0};
