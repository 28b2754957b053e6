// Layout_calc.h: the layout figures as values — width, used length, use per piece, efficiency and the
// number of pieces — each computed from the current drawing at the moment of asking; and the closing line.
#pragma once

#include "plot/Layout_drawer.h"

class Layout_calc {
 public:
  virtual ~Layout_calc() = default;
  virtual double Value() = 0;

 protected:
  Layout_drawer drawer;  // bound to the drawing when the figure is made
};

class Layout_calc_Width : public Layout_calc {
 public:
  double Value() override { return drawer.width; }
};

class Layout_calc_Length : public Layout_calc {
 public:
  double Value() override { return drawer.UsedLength(); }
};

class Layout_calc_EfficiencyPerPiece : public Layout_calc_Length {
 public:
  double Value() override { return drawer.UsePerPiece(); }
};

class Layout_calc_Efficiency : public Layout_calc {
 public:
  double Value() override { return drawer.Efficiency(); }
};

class layout_calc_ItemsCounter : public Layout_calc {
 public:
  double Value() override { return drawer.PiecesCount(); }
};

// The closing line: its figure is the used length it marks.
class Layout_draw_closingLine : public Layout_calc_Length, public Layout_drawer_item {
 public:
  Layout_draw_closingLine() { id = Find(); }
  virtual ZcDbObjectId Find() const { return Layout_drawer::FindTagged(LayoutTag::kClosingLine); }
};
