// DescriptionTemplates.h: writes the description template drawings of the install folder — the piece
// label and the part-set header — framed texts with the attributes a description fills.
#pragma once

#include "host/rx/ZcadErrorStatus.h"

// Text `height` high (drawing units); the label's attributes: MODEL, PART, SIZE, MATERIAL, DATE.
Zcad::ErrorStatus WritePartDescriptionTemplate(const wchar_t* path, double height = 5.0);
// The part-set header's attributes: MODEL, SIZES, BASESIZE, DATE, AUTHOR. Its texts are 1 high: the sheet
// scales the header by the same factor that is the table's text height.
Zcad::ErrorStatus WritePartSetHeaderTemplate(const wchar_t* path, double height = 1.0);
