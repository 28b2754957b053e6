// GradePointsAt.h: the grade points of the piece at a point — for each block nearest to the point in the
// piece's base-size group, the list of that block's copies, one per size, found by position.
#pragma once

#include <memory>
#include <vector>

#include "grading/Kroja_Points_Gradable.h"

using GradePointLists = std::vector<std::unique_ptr<Kroja_Points_Gradable>>;

// 0 with a list per block name (in name order); 374 and no list when there is no named piece with a count
// of at least 1 at the point, or no block reference near the point in its group.
int FindGradePointsAt(const ZcGePoint3d& point, GradePointLists& lists);
