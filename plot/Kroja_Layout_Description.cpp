// Kroja_Layout_Description.cpp: the layout variables of a layout label, and its template's drawing.
#include "plot/Kroja_Layout_Description.h"

#include "plot/Kroja_Desc_LayoutVars.h"
#include "toolkit/ModuleFolders.h"

// Sets up the label of a marker layout; the variable list is replaced in the body, once the base
// class is constructed.
Kroja_Layout_Description::Kroja_Layout_Description(const CString& templatePath, const UI_TagValues& pairs,
                                                   double textHeight)
    : Kroja_Description(templatePath, pairs, textHeight) {
  variables = std::make_unique<Kroja_Desc_LayoutVars>();
}

CString LayoutTemplatePath(const CString& templateName) {
  if (templateName.IsEmpty()) return templateName;
  // "Label" becomes Templates\Label.dxf, while a slash, backslash or dot, as in "Label.dxf", marks
  // a file name.
  const bool isFileName = templateName.FindOneOf(L"\\/.") >= 0;
  return InstallFilePath(isFileName ? templateName : L"Templates\\" + templateName + L".dxf");
}
