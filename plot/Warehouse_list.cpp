// Warehouse_list.cpp: rows and size columns of the repository, the remaining counts and the side of
// the next piece, and the double-click that asks for it.
#include "plot/Warehouse_list.h"

#include "host/gui/CHeaderCtrl.h"
#include "module/LoadText.h"
#include "plot/BlockReferenceCounts.h"
#include "plot/Kroja_Form_To_Plot.h"
#include "toolkit/NumberText.h"
#include "toolkit/UI_Path.h"
#include "ui/DataGridMessages.h"

namespace {

// Keeps the list's data in the grid itself: cells hold hidden values beside their text, and the
// headers tell which size columns are in use. AddEntry finds or makes a row and a size column,
// stores rotation and quantity in their cell, then has RefreshCell write the remaining count.
// Entries rebuilds the same data from those values. NextDirection reads the shown text back, so
// its answer is only as fresh as the last refresh.
CString BaseName(const CString& path) {
  UI_Path file(path);
  file.Normalize();
  return file.GetFileTitle();
}

CString Difference(int quantity, int placed) { return IntToString(quantity - placed); }

}  // namespace

void Warehouse_list::PreSubclassWindow() {
  UI_DataGrid_2::PreSubclassWindow();
  SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  SetMessageHandler(DataGridMsg().itemActivated, [this](WPARAM id, LPARAM) {
    // The id carries the row in steps of 100 above the control's own id: with control id 1000,
    // 1302 gives row 3, and the remainder is dropped.
    SetSelectionMark((static_cast<int>(id) - GetDlgCtrlID()) / 100);
    return 0;
  });
}

void Warehouse_list::CreateColumns() {
  InsertColumn(kModelColumn, LoadText(43121), LVCFMT_LEFT, 100);
  InsertColumn(kPieceColumn, LoadText(43122), LVCFMT_LEFT, 100);
  // An empty header marks a column as free, and zero width hides it until SizeColumn names it.
  for (int c = kFirstSizeColumn; c < kColumns; ++c) InsertColumn(c, L"", LVCFMT_LEFT, 0);
}

void Warehouse_list::Clear() {
  DeleteAllRows();
  while (ColumnCount() > 0) DeleteColumn(0);
  CreateColumns();
}

// Relies on size columns being taken from left to right without gaps; when all are taken the
// column count is the end.
int Warehouse_list::SizeColumnEnd() const {
  for (int c = kFirstSizeColumn; c < ColumnCount(); ++c)
    if (HeaderText(c).IsEmpty()) return c;
  return ColumnCount();
}

void Warehouse_list::ResizeColumns() {
  const int n = SizeColumnEnd();
  // Without a named size column there is nothing to share out, and n - 2 below would be zero or
  // less.
  if (n < 3) return;
  CRect client;
  GetClientRect(&client);
  const double w = client.Width() - 5;
  const int width0 = static_cast<short>(w * share0_);
  const int width1 = static_cast<short>(w * share1_);
  SetColumnWidth(kModelColumn, width0);
  SetColumnWidth(kPieceColumn, width1);
  // The named size columns split the rest evenly: at w = 500 with shares 0.2 and 0.3, two sizes (n
  // = 4) get 250 / 2 = 125 each.
  const int each = static_cast<short>((w - width0 - width1) / (n - 2));
  for (int c = kFirstSizeColumn; c < n; ++c) SetColumnWidth(c, each);
}

BOOL Warehouse_list::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHEADER*>(lParam);
  if (header && (header->hdr.code == HDN_ENDTRACKW || header->hdr.code == HDN_ENDTRACKA) && header->pitem &&
      (header->iItem == kModelColumn || header->iItem == kPieceColumn)) {
    CRect client;
    GetClientRect(&client);
    const double w = client.Width() - 5;
    // The dragged width is kept as a share, so later resizing preserves the proportion: 150 of 500
    // becomes 0.3.
    if (w > 0) (header->iItem == kModelColumn ? share0_ : share1_) = header->pitem->cxy / w;
    const BOOL handled = UI_DataGrid_2::OnNotify(wParam, lParam, result);
    ResizeColumns();
    return handled;
  }
  return UI_DataGrid_2::OnNotify(wParam, lParam, result);
}

// Rows are matched by their shown texts, so column 0 is compared with the file title, not the full
// path.
int Warehouse_list::FindRow(const CString& modelName, const CString& pieceName) const {
  for (int row = 0; row < GetItemCount(); ++row)
    if (GetItemText(row, kModelColumn) == modelName && GetItemText(row, kPieceColumn) == pieceName) return row;
  return -1;
}

int Warehouse_list::SizeColumn(const CString& sizeName) {
  const int end = SizeColumnEnd();
  for (int c = kFirstSizeColumn; c < end; ++c)
    if (HeaderText(c) == sizeName) return c;
  if (end >= ColumnCount()) return -1;
  SetHeaderText(end, sizeName);
  // The column just named still has zero width, so the widths are shared out again.
  ResizeColumns();
  return end;
}

bool Warehouse_list::AddEntry(const Layout_entry& entry, const BlockReferenceCounts& counts) {
  const CString modelName = BaseName(entry.modelPath);
  int row = FindRow(modelName, entry.piece.name);
  if (row < 0) {
    row = InsertRow(GetItemCount(), modelName);
    if (row < 0) return false;
    // The full path stays behind the shown title, for ModelPath; a later entry matching this row
    // leaves path and mode as they are.
    AppendValue(row, kModelColumn, entry.modelPath);
    SetItemText(row, kPieceColumn, entry.piece.name);
    AppendValue(row, kPieceColumn, IntToString(entry.piece.mode));
  }
  const int column = SizeColumn(entry.sizeName);
  if (column < 0) return false;
  // Rotation goes in before quantity, matching the CellValue indexes; RefreshCell comes last
  // because HasEntry needs both values.
  AppendValue(row, column, FormatReal(4, entry.rotation));
  AppendValue(row, column, IntToString(entry.quantity));
  RefreshCell(row, column, counts);
  return true;
}

bool Warehouse_list::HasEntry(int row, int column) const {
  const DataGridCell* cell = Cell(row, column);
  return cell && cell->values.GetSize() > kQuantityValue;
}

int Warehouse_list::Mode(int row) const { return LeadingInt(Value(row, kPieceColumn, 0)); }

int Warehouse_list::Quantity(int row, int column) const { return LeadingInt(Value(row, column, kQuantityValue)); }

double Warehouse_list::Rotation(int row, int column) const {
  double rotation = 0;
  // Text that does not parse as a number counts as no rotation.
  if (!ParseReal(Value(row, column, kRotationValue), rotation)) return 0;
  return rotation;
}

std::vector<Layout_entry> Warehouse_list::Entries() const {
  std::vector<Layout_entry> entries;
  const int end = SizeColumnEnd();
  for (int row = 0; row < GetItemCount(); ++row) {
    for (int c = kFirstSizeColumn; c < end; ++c) {
      if (!HasEntry(row, c)) continue;
      Layout_entry entry;
      entry.modelPath = ModelPath(row);
      entry.piece = Kroja_Part(PieceName(row), Mode(row), 1);
      entry.sizeName = HeaderText(c);
      entry.quantity = Quantity(row, c);
      entry.rotation = Rotation(row, c);
      entries.push_back(entry);
    }
  }
  return entries;
}

CString Warehouse_list::BlockName(int row, int column, int direction) const {
  return Kroja_Form_To_Plot(ModelPath(row), PieceName(row), HeaderText(column), direction, lines_).BlockName();
}

// For a pair wanted 5 times with 2 right and 3 left pieces placed, the text is "3:2". A side goes
// negative when more is placed than wanted.
CString Warehouse_list::RemainingText(int row, int column, const BlockReferenceCounts& counts) const {
  const int quantity = Quantity(row, column);
  const auto placed = [&](int direction) { return counts.Of(BlockName(row, column, direction)); };
  switch (Mode(row)) {
    case Kroja_Part::kSingle:
      return Difference(quantity, placed(Kroja_Form_To_Plot::kSingle));
    case Kroja_Part::kLeftRightPair:
      return Difference(quantity, placed(Kroja_Form_To_Plot::kRight)) + L":" +
             Difference(quantity, placed(Kroja_Form_To_Plot::kLeft));
    default:
      return Difference(quantity, placed(Kroja_Form_To_Plot::kTop)) + L":" +
             Difference(quantity, placed(Kroja_Form_To_Plot::kBottom));
  }
}

void Warehouse_list::RefreshCell(int row, int column, const BlockReferenceCounts& counts) {
  if (!HasEntry(row, column)) return;
  SetItemText(row, column, RemainingText(row, column, counts));
}

void Warehouse_list::RefreshCounts() {
  // One set of counts serves all cells of the pass.
  const BlockReferenceCounts counts;
  const int end = SizeColumnEnd();
  for (int row = 0; row < GetItemCount(); ++row)
    for (int c = kFirstSizeColumn; c < end; ++c) RefreshCell(row, c, counts);
}

void Warehouse_list::SetLinesCode(int lines) {
  if (lines == lines_) return;
  // Set before the refresh, because BlockName builds the counted names with it.
  lines_ = lines;
  RefreshCounts();
}

int Warehouse_list::NextDirection(int row, int column) const {
  const int mode = Mode(row);
  if (mode == Kroja_Part::kSingle) return Kroja_Form_To_Plot::kSingle;
  const CString shown = GetItemText(row, column);
  const int colon = shown.Find(L':');
  const CString first = colon < 0 ? shown : shown.Left(colon);
  const CString second = colon < 0 ? CString() : shown.Mid(colon + 1);
  const bool topBottom = mode == Kroja_Part::kTopBottomPair;
  // Equal sides start with top or right, the side shown first.
  if (first == second) return topBottom ? Kroja_Form_To_Plot::kTop : Kroja_Form_To_Plot::kRight;
  const int a = LeadingInt(first), b = LeadingInt(second);
  // "3:2" gives top and "2:3" bottom.
  if (topBottom) return b < a ? Kroja_Form_To_Plot::kTop : Kroja_Form_To_Plot::kBottom;
  return b >= a ? Kroja_Form_To_Plot::kLeft : Kroja_Form_To_Plot::kRight;
}

void Warehouse_list::OnLButtonDblClk(UINT flags, CPoint point) {
  UI_DataGrid_2::OnLButtonDblClk(flags, point);
  LVHITTESTINFO hit;
  hit.pt = point;
  SubItemHitTest(&hit);
  if (hit.iItem < 0 || hit.iItem >= GetItemCount()) return;
  // Only size columns in use react, not the model and piece columns or the free ones.
  if (hit.iSubItem < kFirstSizeColumn || hit.iSubItem >= SizeColumnEnd()) return;
  if (onPlace) onPlace(hit.iItem, hit.iSubItem);
}
