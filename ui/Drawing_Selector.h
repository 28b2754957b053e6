// Drawing_Selector.h: the small dialog that picks a drawing by its picture, with one number beside it
// (the notch command's symbol and size).
#pragma once

#include "host/gui/CZdUiDialog.h"
#include "ui/UI_DwgListCtrl.h"

class Drawing_Selector : public CZdUiDialog {
 public:
  enum { IDD = 8027, kBrowser = 8025, kValue = 8031 };
  // startPath: a folder, or a drawing whose folder is shown with the drawing selected.
  Drawing_Selector(const CString& startPath, const CString& valueText, CWnd* parent = nullptr);

  // After OK: the drawing chosen (empty when none was selected) and the number typed (1.0 when the text
  // is not a number).
  const CString& SelectedPath() const { return selectedPath_; }
  double Value() const;
  const CString& ValueText() const { return valueText_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

 private:
  CString valueText_;
  CString selectedPath_;
  CString startPath_;
  UI_DwgListCtrl browser_;
};
