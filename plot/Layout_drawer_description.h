// Layout_drawer_description.h: the label of one placed piece — the form description template filled with
// the piece's model, name, size and material — inserted at the centre of the piece and tagged a label.
#pragma once

#include "plot/Kroja_Layout_Description.h"
#include "plot/Layout_drawer.h"

class Layout_drawer_description : public Layout_drawer_item, public Kroja_Description {
 public:
  // The template and text height of the plot settings, the piece's variables and the template's texts.
  explicit Layout_drawer_description(const ZcDbObjectId& piece);

  // 600 for an invalid piece; otherwise the status of inserting or of tagging the label.
  int Insert();

  ZcDbObjectId piece;
  int status = 374;

 private:
  // The piece's variables appended, and the template's attribute texts taken as the label's texts.
  void InitVariables();
};
