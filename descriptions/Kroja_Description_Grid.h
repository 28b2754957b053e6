// Kroja_Description_Grid.h: the attribute grid of the description dialogs, its three fixed rows named
// for the user: the template drawing, the label's scale, and the attributes.
#pragma once

#include "ui/Zc_VarAttributesGrid.h"

class Kroja_Description_Grid : public Zc_VarAttributesGrid {
 public:
  // Names the rows (texts by number) and gives the template row its file filter.
  void NameRows(unsigned templateText, unsigned scaleText, unsigned groupText, const CString& filter);
  // The template drawing: its full path when one was chosen, else the row's text.
  CString TemplatePath() const;
  // The scale row's value when above 0, else 1.
  double Scale() const;
  void SetScale(double scale);
};
