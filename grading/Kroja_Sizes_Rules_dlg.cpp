// Kroja_Sizes_Rules_dlg.cpp: composing the table, its files, and installing it.
#include "grading/Kroja_Sizes_Rules_dlg.h"

#include "grading/Kroja_Sizes_ToFile.h"
#include "grading/Kroja_Sizes_ZW.h"
#include "host/gui/ZcGuiMessageBox.h"
#include "module/LoadText.h"
#include "host/win/WinFiles.h"
#include "module/Product.h"
#include "toolkit/Printer.h"

namespace {

void Tell(CWnd& owner, const CString& text) { owner.MessageBox(text, kProductWord, MB_OK); }

}  // namespace

// The parent hands the button its own WM_COMMAND here. TRUE marks the click as handled, so the
// parent does not process it further; other notifications go on to the base class.
BOOL Kroja_Sizes_Rules_Eval_btn::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    Apply();
    return TRUE;
  }
  return UI_Button::OnChildNotify(message, wParam, lParam, result);
}

void Kroja_Sizes_Rules_Eval_btn::Apply() {
  Kroja_Sizes_ZW table;
  // ReadTable reads the list at the moment of the click, so edits not yet read back are installed
  // too. It returns a reference to the dialog's own table, which stays alive through the loop.
  for (const Kroja_Size& size : dialog_.ReadTable()) table.Add(size);
  if (table.GetCount() == 0) Tell(dialog_, LoadText(40123));
  const int result = table.ApplyToDrawing();
  // The two negative results are refusals and leave before the count is formatted; any other
  // result is the number of sizes shown in the last message.
  if (result == -2) return Tell(dialog_, LoadText(40107));
  if (result == -1) return Tell(dialog_, LoadText(40106));
  CString installed;
  installed.Format(LoadText(40105), result);
  Tell(dialog_, installed);
}

// The dialog works on its own copy of the table; the caller's vector is not changed and the result
// is fetched through Table().
Kroja_Sizes_Rules_dlg::Kroja_Sizes_Rules_dlg(const std::vector<Kroja_Size>& table, CWnd* parent)
    : CZdUiDialog(IDD, parent), table_(table) {}

BOOL Kroja_Sizes_Rules_dlg::OnInitDialog() {
  // The base call comes first, as the labels and the subclassing below need the dialog's controls
  // to be ready.
  CZdUiDialog::OnInitDialog();
  SetWindowText(CString(kProductWord) + L" " + LoadText(40124));
  const struct {
    UINT id;
    unsigned text;
  } labels[] = {{kLoad, 40109}, {kSave, 40121}, {kApply, 40122}, {kClose, 40306}};
  for (const auto& label : labels) SetDlgItemText(label.id, LoadText(label.text));
  SetCommandHandler(kAdd, [this] { AddRow(); });
  SetCommandHandler(kSetBase, [this] { list_.SetBaseToSelected(); });
  SetCommandHandler(kDelete, [this] { list_.DeleteSelectedRows(); });
  SetCommandHandler(kLoad, [this] { Load(); });
  SetCommandHandler(kSave, [this] { Save(); });
  // Closing reads the rows back before the window goes, so Table() holds the final edits although
  // the dialog ends with IDCANCEL. A caller cannot take that result to mean the edits were
  // dropped.
  SetCommandHandler(kClose, [this] {
    ReadTable();
    EndDialog(IDCANCEL);
  });
  list_.SubclassDlgItem(kList, this);
  // The install button gets no command handler above because it acts on its own click once it is
  // subclassed.
  apply_.SubclassDlgItem(kApply, this);
  // Columns and rows can be added only after the list object is attached to its control.
  list_.CreateColumns();
  for (const Kroja_Size& size : table_) list_.AddSize(size);
  return TRUE;
}

// Overwrites table_ with the present rows. The reference returned shows the new content after the
// next call, and iterators into it do not survive that call.
const std::vector<Kroja_Size>& Kroja_Sizes_Rules_dlg::ReadTable() {
  table_ = list_.ReadSizes();
  return table_;
}

void Kroja_Sizes_Rules_dlg::AddRow() {
  const int row = list_.AddSize(Kroja_Size(Kroja_Size::DefaultColour(), CString(), false));
  // Every other row is deselected, so the new row is the single selected one and a following
  // set-base or delete applies to it.
  for (int r = 0; r < list_.GetItemCount(); ++r) list_.SetItemState(r, r == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
  list_.SetSelectionMark(row);
}

void Kroja_Sizes_Rules_dlg::Load() {
  Kroja_Sizes_ToFile files;
  files.openMode = Kroja_Sizes_ToFile::kOpenMode;
  if (!files.ShowDialog()) return;
  std::vector<Kroja_Size> sizes;
  if (files.LoadTable(files.chosenPath, sizes)) {
    // Loaded sizes join the rows already in the list instead of replacing them.
    list_.InsertAtTop(sizes);
    return;
  }
  // A damaged file was named by the reader; a missing one or one of no size format is named here.
  const unsigned reason = !zcwinFileExists(files.chosenPath)                   ? 44501
                          : !Kroja_Sizes_ToFile::FormatFor(files.chosenPath) ? 44502
                                                                              : 0;
  if (reason == 0) return;
  CString message;
  message.Format(LoadText(reason), files.chosenPath.GetString());
  PrintText(message, /*newLineFirst=*/true);
}

void Kroja_Sizes_Rules_dlg::Save() {
  Kroja_Sizes_ToFile files;
  files.openMode = Kroja_Sizes_ToFile::kSaveMode;
  // The rows are read before the file dialog appears, so the file gets the list as it stands,
  // including edits since the last read.
  files.SaveTable(ReadTable());
}
