// SizesList.h: the sizes of the chosen model laid out crosswise — one column per size with its quantity
// (row 0) and rotation (row 1) edited in place; a typed text that is no quantity or no rotation is refused
// and the cell keeps what it held.
#pragma once

#include <vector>

#include "plot/Warehouse_memory.h"
#include "ui/UI_DataGrid_2.h"

class SizesList : public UI_DataGrid_2 {
 public:
  enum Row { kQuantityRow = 0, kRotationRow = 1 };
  static constexpr int kColumns = 20;
  static constexpr int kLabelWidth = 70;
  // No garment needs more pieces of one size than this, and a turn beyond this many degrees is a slip.
  static constexpr int kMaxQuantity = 100000;
  static constexpr double kMaxRotation = 36000;

  ~SizesList() override {
    if (GetSafeHwnd()) DestroyWindow();
  }

  // Deletes every column and row and builds the empty grid again: the label column and 19 free ones.
  void Reset();
  // The size's column (its header the name; a size already shown keeps its column) with the quantity and
  // the rotation; false when every column is taken.
  bool AddSize(const Warehouse_size& size);
  // Every column with a size, in column order, as the cells read now.
  std::vector<Warehouse_size> Sizes() const;
  // Columns 1 to the first free one share the width beside the label column.
  void ResizeColumns();

  // Whether the text is a quantity (a whole number from 0) or a rotation (a number of degrees).
  static bool IsQuantityText(const CString& text, int& quantity);
  static bool IsRotationText(const CString& text, double& rotation);

 protected:
  void PreSubclassWindow() override;

 private:
  int FirstFreeColumn() const;
  void WriteCell(int row, int column, const CString& text);
  // The typed text of the cell is taken when it reads as its row's number; otherwise it goes back to
  // the text the cell held and the user is told.
  void AcceptEdit(int editorId);
};
