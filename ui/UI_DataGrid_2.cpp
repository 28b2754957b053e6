// UI_DataGrid_2.cpp: rows with cell records, the in-cell editors, and reading what the user typed.
#include "ui/UI_DataGrid_2.h"

#include <algorithm>

#include "toolkit/NumberText.h"
#include "ui/DataGridMessages.h"
#include "ui/UI_Button.h"
#include "ui/UI_DG_Combo.h"
#include "ui/UI_DG_E_Numeric.h"
#include "ui/UI_DG_Edit.h"

namespace {

// Keeps a list's rows, their cell records and the editor windows over them in step. Each row made
// by InsertRow carries a heap-allocated record in its item data, and a cell there holds its
// editor's handle, which is the key to the owning map. Creating an editor goes through
// AdoptEditor, and deleting a row destroys its editors before its record. Inserting or deleting
// rows shifts the others, so both end by moving and renumbering the editors. Values are read back
// from the editor windows.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kMostVisibleItems = 10;

}  // namespace

UI_DataGrid_2::UI_DataGrid_2() = default;

UI_DataGrid_2::~UI_DataGrid_2() {
  // Destroying the window here, while this class's members still exist, lets OnDestroy free the
  // row records and editors.
  if (GetSafeHwnd()) DestroyWindow();
}

int UI_DataGrid_2::InsertRow(int index, const CString& label) {
  if (index < 0) return -1;
  const int row = InsertItem(index, label);
  if (row < 0) return -1;
  // The record's size is fixed now, with at least one cell; a column added to the header later has
  // no cell in this row.
  SetItemData(row, reinterpret_cast<DWORD_PTR>(new DataGridRow(std::max(1, ColumnCount()))));
  RepositionEditors();
  return row;
}

DataGridRow* UI_DataGrid_2::Row(int row) const {
  if (row < 0 || row >= GetItemCount()) return nullptr;
  // The item data holds the only pointer to the record, so it must be freed before the item goes.
  return reinterpret_cast<DataGridRow*>(GetItemData(row));
}

DataGridCell* UI_DataGrid_2::Cell(int row, int column) const {
  DataGridRow* cells = Row(row);
  if (!cells || column < 0 || column >= static_cast<int>(cells->size())) return nullptr;
  return &(*cells)[column];
}

CRect UI_DataGrid_2::CellRect(int row, int column) {
  CRect rect;
  GetItemRect(row, &rect, LVIR_BOUNDS);
  int offset = 2;
  for (int c = 0; c < column; ++c) offset += GetColumnWidth(c);
  CRect client;
  GetClientRect(&client);
  if (rect.left + offset < client.left || rect.left + offset > client.right) {
    Scroll(CSize(rect.left + offset, 0));
    GetItemRect(row, &rect, LVIR_BOUNDS);
  }
  rect.left += offset;
  // With column widths 80 and 60, column 1 starts 82 from the row's left edge and is 56 wide,
  // leaving a gap of 2 on either side.
  rect.right = rect.left + GetColumnWidth(column) - 4;
  rect.bottom += 1;
  return rect;
}

CWnd* UI_DataGrid_2::AdoptEditor(int row, int column, int kind, std::unique_ptr<CWnd> editor) {
  DataGridCell* cell = Cell(row, column);
  // An editor whose window was not created is dropped here, and the cell keeps the editor it had.
  if (!cell || !editor->GetSafeHwnd()) return nullptr;
  if (cell->editor) DestroyEditor(cell->editor);
  cell->kind = kind;
  cell->editor = editor->GetSafeHwnd();
  CWnd* window = editor.get();
  editors_[cell->editor] = std::move(editor);
  return window;
}

void UI_DataGrid_2::DestroyEditor(HWND handle) {
  // A null or unknown handle finds nothing, so DeleteRow can pass the handle of a cell without
  // editor.
  auto found = editors_.find(handle);
  if (found == editors_.end()) return;
  std::unique_ptr<CWnd> editor = std::move(found->second);
  // The entry leaves the map before the window is destroyed, so messages sent during destruction
  // meet a map without it.
  editors_.erase(found);
  if (editor->GetSafeHwnd()) editor->DestroyWindow();
}

CWnd* UI_DataGrid_2::CreateCheckCell(int row, int column, bool checked) {
  if (!Cell(row, column)) return nullptr;
  auto box = std::make_unique<UI_CheckBox>(this);
  box->Create(L"", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CellRect(row, column), this,
              CellEditorId(GetDlgCtrlID(), row, column));
  box->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
  CWnd* window = AdoptEditor(row, column, kCellCheck, std::move(box));
  if (window) window->SetFocus();
  return window;
}

void UI_DataGrid_2::SetCheck(int row, int column, bool checked) {
  if (auto* box = dynamic_cast<CButton*>(CellEditor(column, row))) box->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

CWnd* UI_DataGrid_2::CreateTextCell(int row, int column) {
  if (!Cell(row, column)) return nullptr;
  auto edit = std::make_unique<UI_DG_Edit>(this, GetItemText(row, column));
  edit->SetBackgroundColour(kWhite);
  edit->Create(WS_CHILD | WS_VISIBLE, CellRect(row, column), this, CellEditorId(GetDlgCtrlID(), row, column));
  return AdoptEditor(row, column, kCellText, std::move(edit));
}

CWnd* UI_DataGrid_2::CreateNumericCell(int row, int column) {
  if (!Cell(row, column)) return nullptr;
  auto edit = std::make_unique<UI_DG_E_Numeric>(this, GetItemText(row, column));
  edit->SetBackgroundColour(kWhite);
  edit->Create(WS_CHILD | WS_VISIBLE, CellRect(row, column), this, CellEditorId(GetDlgCtrlID(), row, column));
  return AdoptEditor(row, column, kCellNumeric, std::move(edit));
}

CWnd* UI_DataGrid_2::CreateDropDownCell(int row, int column, const CStringArray& items) {
  DataGridCell* cell = Cell(row, column);
  if (!cell) return nullptr;
  // The items join any values the cell already holds; the record keeps them for Value(), apart
  // from the combo's own list.
  for (int i = 0; i < items.GetSize(); ++i) cell->values.Add(items[i]);
  cell->listFlag = 1;
  CRect rect = CellRect(row, column);
  rect.DeflateRect(1, 1);
  auto combo = std::make_unique<UI_DG_Combo>(this, GetItemText(row, column));
  combo->CreateCombo(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN, rect, this,
                     CellEditorId(GetDlgCtrlID(), row, column));
  for (int i = 0; i < items.GetSize(); ++i) combo->AddString(items[i]);
  combo->SetMinVisibleItems(std::clamp(static_cast<int>(items.GetSize()), 1, kMostVisibleItems));
  return AdoptEditor(row, column, kCellDropDown, std::move(combo));
}

void UI_DataGrid_2::DeleteRow(int row) {
  DataGridRow* cells = Row(row);
  if (row < 0 || row >= GetItemCount()) return;
  if (cells) {
    for (DataGridCell& cell : *cells) DestroyEditor(cell.editor);
    delete cells;
  }
  // The pointer is cleared before DeleteItem, so nothing called during the deletion can reach the
  // freed record.
  SetItemData(row, 0);
  DeleteItem(row);
  RepositionEditors();
}

void UI_DataGrid_2::DeleteSelectedRows() {
  while (GetSelectedCount() > 0) {
    // The row is looked up afresh each round because a deletion shifts the indexes. The selection
    // mark may sit on an unselected row, hence the state check and the fallback search.
    const int mark = GetSelectionMark();
    const int row = mark >= 0 && (GetItemState(mark, LVIS_SELECTED) & LVIS_SELECTED)
                        ? mark
                        : GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) break;
    DeleteRow(row);
  }
}

void UI_DataGrid_2::DeleteAllRows() {
  // Going from the bottom up keeps the indexes of the rows still to be deleted unchanged.
  for (int row = GetItemCount() - 1; row >= 0; --row) DeleteRow(row);
  DeleteAllItems();
}

void UI_DataGrid_2::DeleteSelectedItems() {
  for (int row = GetItemCount() - 1; row >= 0; --row) {
    if (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) DeleteItem(row);
  }
}

// Takes the column first, unlike Cell(row, column).
CWnd* UI_DataGrid_2::CellEditor(int column, int row) const {
  const DataGridCell* cell = Cell(row, column);
  return cell && cell->editor ? CWnd::FromHandle(cell->editor) : nullptr;
}

void UI_DataGrid_2::RepositionEditors() {
  for (int row = 0; row < GetItemCount(); ++row) {
    DataGridRow* cells = Row(row);
    if (!cells) continue;
    for (int column = 0; column < static_cast<int>(cells->size()); ++column) {
      CWnd* editor = CellEditor(column, row);
      if (!editor) continue;
      CRect rect = CellRect(row, column);
      // The same inset as in CreateDropDownCell, so a moved drop-down keeps its size.
      if ((*cells)[column].kind == kCellDropDown || (*cells)[column].kind == kCellColour) rect.DeflateRect(1, 1);
      editor->MoveWindow(&rect);
      // An editor's id names its cell: owners find the row of an edit from it.
      editor->SetDlgCtrlID(CellEditorId(GetDlgCtrlID(), row, column));
    }
  }
}

CString UI_DataGrid_2::HeaderText(int column) const {
  wchar_t text[256] = {};
  LVCOLUMN info;
  info.mask = LVCF_TEXT;
  info.pszText = text;
  info.cchTextMax = 256;
  if (!GetColumn(column, &info)) return CString();
  return CString(text);
}

void UI_DataGrid_2::SetHeaderText(int column, const CString& text) {
  // HeaderText reads into 256 characters including the terminator, so 255 is the longest text that
  // comes back whole.
  CString cut = text.Left(255);
  LVCOLUMN info;
  info.mask = LVCF_TEXT;
  info.pszText = cut.GetBuffer();
  SetColumn(column, &info);
  cut.ReleaseBuffer();
}

int UI_DataGrid_2::FindColumn(const CString& text) const {
  for (int column = 0; column < ColumnCount(); ++column) {
    // With duplicate headers the leftmost column wins.
    if (HeaderText(column) == text) return column;
  }
  return -1;
}

void UI_DataGrid_2::AppendValue(int row, int column, const CString& text) {
  if (DataGridCell* cell = Cell(row, column)) cell->values.Add(text);
}

CString UI_DataGrid_2::Value(int row, int column, int index) const {
  const DataGridCell* cell = Cell(row, column);
  if (!cell || index < 0 || index >= cell->values.GetSize()) return CString();
  return cell->values[index];
}

void UI_DataGrid_2::SelectItem(int row, int column, int index) {
  if (auto* combo = dynamic_cast<CComboBox*>(CellEditor(column, row))) combo->SetCurSel(index);
}

CString UI_DataGrid_2::EditorText(int row, int column) const {
  CWnd* editor = CellEditor(column, row);
  // ValueText is virtual: a number editor holding a refused text answers with its initial text
  // here, while ReadReal parses the raw window text.
  if (auto* edit = dynamic_cast<UI_Edit*>(editor)) return edit->ValueText();
  if (auto* box = dynamic_cast<UI_CheckBox*>(editor)) return box->StateText();
  return editor ? editor->GetWindowTextString() : CString();
}

int UI_DataGrid_2::ReadInt(int row, int column) const {
  CWnd* editor = CellEditor(column, row);
  return editor ? LeadingInt(editor->GetWindowTextString()) : 0;
}

double UI_DataGrid_2::ReadReal(int row, int column) const {
  CWnd* editor = CellEditor(column, row);
  double value = 0;
  // A missing editor and an unreadable text both give 0, the same as a typed zero.
  if (!editor || !ParseReal(editor->GetWindowTextString(), value)) return 0;
  return value;
}

void UI_DataGrid_2::OnDestroy() {
  // Rows go first, while the list window can still give up its item data.
  DeleteAllRows();
  UI_DataGrid::OnDestroy();
}

void UI_DataGrid_2::FocusEditorsOnMove() {
  SetMessageHandler(DataGridMsg().setActive, [this](WPARAM id, LPARAM) {
    const int row = CellEditorRow(GetDlgCtrlID(), static_cast<int>(id));
    const int column = CellEditorColumn(GetDlgCtrlID(), static_cast<int>(id));
    // A target cell without editor leaves the focus where it is.
    if (CWnd* editor = CellEditor(column, row)) editor->SetFocus();
    return 0;
  });
}
