// MarkerTemplates.h: writes the marker symbol drawings — the notch symbols (slit, T, V), the hole, the
// special point and the dart — each with its preview picture, drawn with the host's own database.
#pragma once

#include "host/rx/ZcadErrorStatus.h"

// The notch symbols stand on the curve at the origin and reach `depth` along their local y axis.
Zcad::ErrorStatus WriteSlitNotchTemplate(const wchar_t* path, double depth = 6.0);
Zcad::ErrorStatus WriteTNotchTemplate(const wchar_t* path, double depth = 6.0);
Zcad::ErrorStatus WriteVNotchTemplate(const wchar_t* path, double depth = 6.0);
// A drill hole: a circle of that diameter about the origin with a cross through it.
Zcad::ErrorStatus WriteHoleTemplate(const wchar_t* path, double diameter = 4.0);
// A special point: a diamond of that width about the origin with a dot-sized circle in it.
Zcad::ErrorStatus WriteSpecialPointTemplate(const wchar_t* path, double width = 6.0);
// The dart's apex mark: an arrowhead pointing along the local y axis to the origin.
Zcad::ErrorStatus WriteDartTemplate(const wchar_t* path, double length = 8.0);
