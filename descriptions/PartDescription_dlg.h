// PartDescription_dlg.h: the piece-label dialog — a template and its attribute texts in a grid, labels
// placed on pieces at picked points while the dialog stays open, and the help list of the variables.
#pragma once

#include "descriptions/Kroja_Description_Grid.h"
#include "host/gui/CListCtrl.h"
#include "host/gui/CZdUiDialog.h"

class PartDescription_dlg : public CZdUiDialog {
 public:
  enum { IDD = 8005, kGrid = 8019, kHelp = 8020 };
  explicit PartDescription_dlg(CWnd* parent = nullptr);

  // The template and scale the next opening starts with (kept while the module is loaded).
  static CString& LastTemplate();
  static double& LastScale();

  Kroja_Description_Grid& Grid() { return grid_; }

 protected:
  BOOL OnInitDialog() override;
  // Close and the close box: the choice is remembered for the next opening.
  void OnCancel() override;

 private:
  // Asks for the point on the command line and places a label there; nothing without a point.
  void Place();
  void Remember();

  Kroja_Description_Grid grid_;
};

// The variables a description template may use, one name per row.
class Kroja_Description_Help_Dialog : public CZdUiDialog {
 public:
  enum { IDD = 8013, kList = 8022 };
  explicit Kroja_Description_Help_Dialog(CWnd* parent = nullptr) : CZdUiDialog(IDD, parent) {}

 protected:
  BOOL OnInitDialog() override;

 private:
  CListCtrl list_;
};
