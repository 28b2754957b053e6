// PieceCurves.h: grade points and curves looked for among the members of one group of a piece only, so
// that the seam-allowance and corner work stays the piece's however large the drawing is.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "host/ge/ZcGePoint3d.h"
#include "host/win/CString.h"

// The members of the group piece|size, in order; none when there is no such group.
ZcDbObjectIdArray PieceMembers(const CString& piece, const CString& size);
// The position of the members' grade point with the number, or of the one nearest to `near` within the
// vertex merge distance when the number is 0; the number is set then. False when there is none.
bool FindGradePoint(const ZcDbObjectIdArray& members, int& number, ZcGePoint3d& at,
                    const ZcGePoint3d& near = ZcGePoint3d::kOrigin);
// The number of the members' grade point nearest to the point, however far; 0 when they have none.
int NearestGradePoint(const ZcDbObjectIdArray& members, const ZcGePoint3d& point);
// The largest number of the members' grade points; 0 when they have none.
int LargestGradePoint(const ZcDbObjectIdArray& members);
// The curves among the members on the layer that pass through the square of the half-size around the point.
ZcDbObjectIdArray CurvesNear(const ZcDbObjectIdArray& members, const CString& layer, const ZcGePoint3d& at,
                             double halfSize);
// The curves on the layer that pass near both grade points (numbers g1 and g2) of the members, in the order
// of the members.
ZcDbObjectIdArray CurvesBetween(const ZcDbObjectIdArray& members, const CString& layer, int g1, int g2,
                                double halfSize);
