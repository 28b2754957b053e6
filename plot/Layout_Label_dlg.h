// Layout_Label_dlg.h: the layout label dialog — a template and its attribute texts, which may hold the
// layout variables, inserted as a label at each picked point while the dialog stays open.
#pragma once

#include "host/gui/CZdUiDialog.h"
#include "plot/Layout_Label_grid.h"

class Layout_Label_dlg : public CZdUiDialog {
 public:
  enum { IDD = 12003, kGrid = 12010 };
  explicit Layout_Label_dlg(CWnd* parent = nullptr);

  Layout_Label_grid& Grid() { return grid_; }

 protected:
  BOOL OnInitDialog() override;

 private:
  // Asks for the point on the command line and inserts the label there; nothing without a point.
  void Insert();

  Layout_Label_grid grid_;
};
