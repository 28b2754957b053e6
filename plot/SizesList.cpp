// SizesList.cpp: building the crosswise size grid, reading it, and refusing texts that are no numbers.
#include "plot/SizesList.h"

#include <cmath>
#include <cwchar>

#include "module/LoadText.h"
#include "plot/PlotTexts.h"
#include "toolkit/NumberText.h"
#include "ui/DataGridMessages.h"

namespace {

CString Trimmed(const CString& text) {
  CString trimmed = text;
  trimmed.Trim();
  return trimmed;
}

}  // namespace

void SizesList::PreSubclassWindow() {
  UI_DataGrid_2::PreSubclassWindow();
  SetHeaderLock(true);
  // An edit is judged when its editor loses the focus. Until then the grid item still holds the
  // last accepted text, which AcceptEdit falls back on.
  SetMessageHandler(DataGridMsg().editKillFocus, [this](WPARAM id, LPARAM) {
    AcceptEdit(static_cast<int>(id));
    return 0;
  });
  FocusEditorsOnMove();
}

void SizesList::Reset() {
  DeleteAllRows();
  while (ColumnCount() > 0) DeleteColumn(0);
  InsertColumn(0, LoadText(43134), LVCFMT_LEFT, kLabelWidth);
  // Free columns have an empty header and no width; the empty header is what FirstFreeColumn looks
  // for.
  for (int c = 1; c < kColumns; ++c) InsertColumn(c, L"", LVCFMT_LEFT, 0);
  InsertRow(kQuantityRow, LoadText(43127));
  InsertRow(kRotationRow, LoadText(43135));
}

// With no free column left the result equals ColumnCount(), which AddSize reads as a full grid.
int SizesList::FirstFreeColumn() const {
  for (int c = 1; c < ColumnCount(); ++c)
    if (HeaderText(c).IsEmpty()) return c;
  return ColumnCount();
}

void SizesList::ResizeColumns() {
  const int n = FirstFreeColumn();
  // Without a size n is 1, and the share below would divide by zero.
  if (n < 2) return;
  CRect client;
  GetClientRect(&client);
  const int w = client.Width() - 5;
  // With w = 470, a label column of 70 and four sizes, n is 5 and each size gets 400 / 4 = 100.
  const int share = (w - GetColumnWidth(0)) / (n - 1);
  for (int c = 1; c < n; ++c) SetColumnWidth(c, static_cast<short>(share));
}

// The item text is the accepted value and the editor shows it, so both are written. An editor is
// created just once per cell; a size added again reuses it.
void SizesList::WriteCell(int row, int column, const CString& text) {
  SetItemText(row, column, text);
  if (CWnd* editor = CellEditor(column, row)) {
    editor->SetWindowText(text);
  } else {
    CreateTextCell(row, column);
  }
}

bool SizesList::AddSize(const Warehouse_size& size) {
  if (size.name.IsEmpty()) return false;
  int column = FindColumn(size.name);
  // Column 0 holds the labels, so a match there is no size column and a free one is taken instead.
  if (column < 1) column = FirstFreeColumn();
  if (column >= ColumnCount()) return false;  // every column holds a size already
  SetHeaderText(column, size.name);
  // This follows the header text because FirstFreeColumn goes by headers: before it, the new
  // column would still count as free and keep its width of 0.
  ResizeColumns();
  WriteCell(kQuantityRow, column, IntToString(size.quantity));
  WriteCell(kRotationRow, column, IntToString(static_cast<int>(size.rotation)));
  RepositionEditors();
  return true;
}

std::vector<Warehouse_size> SizesList::Sizes() const {
  std::vector<Warehouse_size> sizes;
  for (int c = 1; c < ColumnCount(); ++c) {
    const CString name = HeaderText(c);
    if (name.IsEmpty()) continue;
    Warehouse_size size{name, 0, 0};
    // A typed text not yet taken that is no number gives way to what the cell held; then 0.
    if (!IsQuantityText(EditorText(kQuantityRow, c), size.quantity) &&
        !IsQuantityText(GetItemText(kQuantityRow, c), size.quantity))
      size.quantity = 0;
    if (!IsRotationText(EditorText(kRotationRow, c), size.rotation) &&
        !IsRotationText(GetItemText(kRotationRow, c), size.rotation))
      size.rotation = 0;
    sizes.push_back(size);
  }
  return sizes;
}

bool SizesList::IsQuantityText(const CString& text, int& quantity) {
  const CString typed = Trimmed(text);
  // Nine digits reach at most 999999999, which fits an int, so the value cannot overflow before it
  // is compared with kMaxQuantity.
  if (typed.IsEmpty() || typed.GetLength() > 9) return false;
  for (int i = 0; i < typed.GetLength(); ++i)
    if (typed[i] < L'0' || typed[i] > L'9') return false;
  const int value = LeadingInt(typed);
  if (value > kMaxQuantity) return false;
  quantity = value;
  return true;
}

bool SizesList::IsRotationText(const CString& text, double& rotation) {
  CString typed = Trimmed(text);
  // A decimal comma is accepted: "12,5" reads as 12.5. "1,234.5" becomes "1.234.5", stops at the
  // second dot and is refused.
  typed.Replace(L",", L".");
  if (typed.IsEmpty()) return false;
  wchar_t* end = nullptr;
  const double value = std::wcstod(typed.GetString(), &end);
  // The whole text must be consumed, so "90x" fails. The finite test is needed for "nan", which
  // wcstod accepts and which would pass the range comparison.
  if (end == typed.GetString() || *end != L'\0' || !std::isfinite(value) || std::fabs(value) > kMaxRotation)
    return false;
  rotation = value;
  return true;
}

void SizesList::AcceptEdit(int editorId) {
  const int row = CellEditorRow(GetDlgCtrlID(), editorId);
  const int column = CellEditorColumn(GetDlgCtrlID(), editorId);
  CWnd* editor = CellEditor(column, row);
  if (!editor) return;
  const CString typed = editor->GetWindowTextString();
  const CString kept = GetItemText(row, column);
  if (typed == kept) return;
  int quantity = 0;
  double rotation = 0;
  const bool good = row == kQuantityRow ? IsQuantityText(typed, quantity) : IsRotationText(typed, rotation);
  if (good) {
    SetItemText(row, column, Trimmed(typed));
    return;
  }
  // The refused text is replaced before the message appears, so the editor and the item agree
  // again.
  editor->SetWindowText(kept);
  PlotMessage(row == kQuantityRow ? kTextNotAQuantity : kTextNotARotation, typed.GetString(),
              HeaderText(column).GetString(), kept.GetString());
}
