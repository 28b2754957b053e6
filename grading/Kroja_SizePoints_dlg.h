// Kroja_SizePoints_dlg.h: the grades dialog — a grade point picked in the drawing, its displacement and
// step in every size edited in the list, and its whole grading copied onto another point, as it is,
// mirrored, or with one axis left alone.
#pragma once

#include "grading/Kroja_SizePoints_list.h"
#include "host/gui/CZdUiDialog.h"

class Kroja_SizePoints_dlg : public CZdUiDialog {
 public:
  enum { IDD = 8003, kList = 8006, kPick = 8018, kClose = 8014, kClosed = 8 };
  // How a copy treats one axis.
  enum AxisCode { kUnchanged = 0, kMirrored = 1, kNotApplied = 2 };

  explicit Kroja_SizePoints_dlg(CWnd* parent = nullptr);
  Kroja_SizePoints_list& List() { return list_; }

 protected:
  BOOL OnInitDialog() override;

 private:
  // Hides the dialog and asks for a point; false when the user gave none.
  bool AskPoint(ZcGePoint3d& point);
  void PickPoint();
  void CopyTo(int xCode, int yCode);

  Kroja_SizePoints_list list_;
};
