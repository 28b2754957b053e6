// DescriptionTemplates.h: writes the description template drawings of the install folder — the piece
// label, the part-set header and the two layout labels — framed texts with the attributes a description fills.
#pragma once

#include "host/rx/ZcadErrorStatus.h"

// Text `height` high (drawing units); the label's attributes: MODEL, PART, SIZE, MATERIAL, DATE.
Zcad::ErrorStatus WritePartDescriptionTemplate(const wchar_t* path, double height = 5.0);
// The part-set header's attributes: MODEL, SIZES, BASESIZE, DATE, AUTHOR. Its texts are 1 high: the sheet
// scales the header by the same factor that is the table's text height.
Zcad::ErrorStatus WritePartSetHeaderTemplate(const wchar_t* path, double height = 1.0);
// The label of a placed piece in a layout: MODEL, PART, SIZE, MATERIAL with the piece's variables, texts
// without a frame centred under the insertion point (the piece's centre). The layout scales it by its text
// height, so it is small enough at 10 to sit inside a waistband.
Zcad::ErrorStatus WriteFormDescriptionTemplate(const wchar_t* path, double height = 0.35);
// The label of a whole layout: MODEL, WIDTH, LENGTH, EFFICIENCY, PIECES, PERPIECE with the layout figures;
// 1 high, its scale in the dialog is the text height.
Zcad::ErrorStatus WriteLayoutDescriptionTemplate(const wchar_t* path, double height = 1.0);
