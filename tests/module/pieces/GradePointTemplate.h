// GradePointTemplate.h: writes the grade-point template drawing — a small cross in a circle with the
// number attribute beside it — with the host's own database and drawing-file writer.
#pragma once

#include "host/rx/ZcadErrorStatus.h"

// The mark is `size` across (drawing units, millimetres in the samples); the number attribute's tag is `tag`.
Zcad::ErrorStatus WriteGradePointTemplate(const wchar_t* path, const wchar_t* tag = L"NR", double size = 10.0);
