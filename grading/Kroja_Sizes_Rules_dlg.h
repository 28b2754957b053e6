// Kroja_Sizes_Rules_dlg.h: the grading-rules dialog — a size table composed row by row (names, colours,
// the base size), loaded from and saved to size files, and installed into a drawing that has no sizes.
#pragma once

#include <vector>

#include "grading/Kroja_Size_Rules_list.h"
#include "host/gui/CZdUiDialog.h"
#include "ui/UI_Button.h"

class Kroja_Sizes_Rules_dlg;

// The install button: installs the dialog's table on its own click and says how it went.
class Kroja_Sizes_Rules_Eval_btn : public UI_Button {
 public:
  explicit Kroja_Sizes_Rules_Eval_btn(Kroja_Sizes_Rules_dlg& dialog) : dialog_(dialog) {}

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void Apply();
  Kroja_Sizes_Rules_dlg& dialog_;
};

class Kroja_Sizes_Rules_dlg : public CZdUiDialog {
 public:
  enum {
    IDD = 8004, kList = 8013, kAdd = 8015, kSetBase = 1000, kDelete = 8016, kLoad = 8010, kSave = 8011,
    kApply = 8017, kClose = 8014
  };
  Kroja_Sizes_Rules_dlg(const std::vector<Kroja_Size>& table, CWnd* parent = nullptr);

  // The rows read into the table.
  const std::vector<Kroja_Size>& ReadTable();
  const std::vector<Kroja_Size>& Table() const { return table_; }
  Kroja_Size_Rules_list& List() { return list_; }

 protected:
  BOOL OnInitDialog() override;

 private:
  void AddRow();
  void Load();
  void Save();

  std::vector<Kroja_Size> table_;
  Kroja_Size_Rules_list list_;
  Kroja_Sizes_Rules_Eval_btn apply_{*this};
};
