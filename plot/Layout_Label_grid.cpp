// Layout_Label_grid.cpp: the grid's rows and the layout figures in the attribute texts.
#include "plot/Layout_Label_grid.h"

#include "construction/Kroja_Settings.h"
#include "plot/Kroja_Layout_Description.h"
#include "plot/Plot_Settings.h"

// Sets up the label grid from the settings and substitutes the layout variables in each attribute
// text before the base grid gets it.
void Layout_Label_grid::SetUp() {
  NameRows(43150, 43151, 43152, Kroja_Settings().GetValue(L"PartDescriptionExtensionFilter"));
  CRect area;
  GetClientRect(&area);
  // Multiplying first keeps the integer division exact enough: 400 * 30 / 100 gives 120.
  SetLeftColumnWidth(area.Width() * 30 / 100);
  SelectTemplate(LayoutTemplatePath(GetPlotSetting(L"LayoutDescriptionDefaultName")));
}

void Layout_Label_grid::AddAttributeRow(const CString& tag, const CString& text, const CString& prompt,
                                        bool constant) {
  Kroja_Description_Grid::AddAttributeRow(tag, layoutVariables_.Substitute(text), prompt, constant);
}
