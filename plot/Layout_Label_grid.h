// Layout_Label_grid.h: the attribute grid of the layout label dialog — a template, the label's text
// height and the template's attribute texts shown with the layout variables substituted.
#pragma once

#include "descriptions/Kroja_Description_Grid.h"
#include "plot/Kroja_Desc_LayoutVars.h"

class Layout_Label_grid : public Kroja_Description_Grid {
 public:
  // Names the rows, gives the name column 30 % of the width and selects the template of the settings.
  void SetUp();
  void AddAttributeRow(const CString& tag, const CString& text, const CString& prompt, bool constant) override;

 private:
  Kroja_Desc_LayoutVars layoutVariables_;
};
