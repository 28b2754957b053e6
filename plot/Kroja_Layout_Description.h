// Kroja_Layout_Description.h: a description of a marker layout — a template whose texts take the layout
// variables — and where the layout's label templates are found.
#pragma once

#include "descriptions/Kroja_Description.h"

class Kroja_Layout_Description : public Kroja_Description {
 public:
  // The general variables and the layout's figures replace the plain description's variables.
  Kroja_Layout_Description(const CString& templatePath, const UI_TagValues& pairs, double textHeight = 1.0);
};

// The template drawing of a label named by a plot setting: a bare block name is the drawing of that name
// in the install folder's templates; a file name is taken as it stands (against the install folder).
CString LayoutTemplatePath(const CString& templateName);
