// GradePointCopies.h: making the copies of a new grade point — one in every size at once (around a point
// of the drawing), or one in a given group of a piece — with the curves there split at the point.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "host/db/ZcDbEntity.h"

class Kroja_Form;

// A copy of a new grade point numbered `number` on every size layer of the drawing: each joins the group
// of the first entity of its size (block references aside) that crosses the square around the point, and
// the curves of the size and of its cut lines that pass through the point are split there. The reference
// first inserted is erased again, unless the drawing has no sizes. 0 or the status of inserting it.
int AddGradePointToAllSizes(const ZcGePoint3d& at, int number);

// One copy of grade point `number` at the point in the form's group (scale 1, rotation 0, the size's
// layer, colour by layer), appended to the form's grade-point list: 0 or a host status.
int AddGradePointToForm(Kroja_Form& form, const ZcGePoint3d& at, int number, ZcDbObjectId& copy);
// A copy of grade point `number` at the point in the form's group, and every curve of the group that
// passes through the point split there (the parts join the group on the size's layer, the curve goes).
// Nothing happens without a piece or size name.
int PlaceGradePointInGroup(Kroja_Form& form, const ZcGePoint3d& at, int number);
// Copies at several points, numbered on from the drawing's next free number.
int AddGradePointsToForm(Kroja_Form& form, const ZcGePoint3dArray& points, ZcDbObjectIdArray& copies);
