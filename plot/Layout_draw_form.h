// Layout_draw_form.h: placing one layout piece block in the layout — automatically where the box search
// finds room, or by letting the user drag it into place.
#pragma once

#include "plot/Layout_drawer.h"

class Layout_draw_form : public Layout_drawer_item {
 public:
  static constexpr int kNotPlaced = 4;

  Layout_draw_form(const CString& blockName, double rotationDegrees)
      : blockName(blockName), rotation(rotationDegrees) {}
  // Places the piece; 0 with the reference as the id, or a status.
  virtual int Draw() { return kNotPlaced; }

  CString blockName;
  double rotation;  // degrees, counter-clockwise
};

class Layout_draw_form_ByCalc : public Layout_draw_form {
 public:
  static constexpr int kOtherFailure = 374;

  using Layout_draw_form::Layout_draw_form;
  // 47 empty name, 379 no such block, 2 not measurable, 7 no room; then the insert's status.
  int Draw() override;
};

class Layout_draw_form_ByUser : public Layout_draw_form {
 public:
  static constexpr int kMoveNotEnded = 3;

  using Layout_draw_form::Layout_draw_form;
  // Inserted at the origin and moved by the user from there: 0, or 3 when the move did not end
  // normally (the reference then stays at the origin).
  int Draw() override;
};
