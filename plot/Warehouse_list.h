// Warehouse_list.h: the repository list — one row per piece of a model, one column per size — whose
// cells keep the rotation and quantity wanted and show how many pieces of their kind remain to be laid
// out, counted from the layout piece blocks placed in the drawing; a double-click asks for one more.
#pragma once

#include <functional>
#include <vector>

#include "plot/Layout.h"
#include "ui/UI_DataGrid_2.h"

class BlockReferenceCounts;

class Warehouse_list : public UI_DataGrid_2 {
 public:
  enum Column { kModelColumn = 0, kPieceColumn = 1, kFirstSizeColumn = 2 };
  static constexpr int kColumns = 32;
  // Values of a size cell.
  enum CellValue { kRotationValue = 0, kQuantityValue = 1 };

  ~Warehouse_list() override {
    if (GetSafeHwnd()) DestroyWindow();
  }

  // Called with the row and column of a double-clicked size cell (the dialog places the piece).
  std::function<void(int row, int column)> onPlace;

  // The 32 columns: model, piece and 30 without a size yet.
  void CreateColumns();
  // Every row and column deleted and the empty columns made again.
  void Clear();
  // The entry's row (made when missing) and size column (taken when missing) get its rotation and
  // quantity behind any the cell has; false when the row cannot be made or no column is free.
  bool AddEntry(const Layout_entry& entry, const BlockReferenceCounts& counts);
  // One entry per size cell that was given one, row by row; the first rotation and quantity count.
  std::vector<Layout_entry> Entries() const;

  // The lines code the counts look at (0 cut lines, 1 sewing lines, 2 both); the shown counts follow.
  void SetLinesCode(int lines);
  int LinesCode() const { return lines_; }
  // Every size cell's shown count recomputed from the drawing.
  void RefreshCounts();
  void RefreshCell(int row, int column, const BlockReferenceCounts& counts);
  // What remains of the cell: q minus the placed count, or the two sides of a pair as "a:b".
  CString RemainingText(int row, int column, const BlockReferenceCounts& counts) const;
  // The side the next piece of the cell is laid out on: the side with more left goes first.
  int NextDirection(int row, int column) const;

  // The first column whose header is empty (the end of the size columns).
  int SizeColumnEnd() const;
  CString ModelPath(int row) const { return Value(row, kModelColumn, 0); }
  CString PieceName(int row) const { return GetItemText(row, kPieceColumn); }
  int Mode(int row) const;
  int Quantity(int row, int column) const;
  double Rotation(int row, int column) const;
  bool HasEntry(int row, int column) const;
  // The layout piece block of the cell for a side, with the lines code in force.
  CString BlockName(int row, int column, int direction) const;

  void ResizeColumns();

 protected:
  void PreSubclassWindow() override;
  void OnLButtonDblClk(UINT flags, CPoint point) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  int FindRow(const CString& modelName, const CString& pieceName) const;
  int SizeColumn(const CString& sizeName);

  int lines_ = 0;
  double share0_ = 0.2;  // of the width, column 0
  double share1_ = 0.3;  // column 1
};
