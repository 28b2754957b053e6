// Zc_DataGrid.cpp: the layer cells.
#include "ui/Zc_DataGrid.h"

#include <memory>

#include "toolkit/Layers.h"
#include "ui/UI_ColSel_btn.h"
#include "ui/Zc_Layer_Visibility_chck.h"

// Puts layer controls into grid cells. Both create methods return null for a cell that does not
// exist; otherwise they build the control at the cell's rectangle, with an id derived from grid,
// row and column, and hand it to AdoptEditor, which takes ownership. A layer that is not found
// gives an unchecked box.
CWnd* Zc_DataGrid::CreateLayerVisibilityCell(int row, int column, const CString& layerName) {
  if (!Cell(row, column)) return nullptr;
  ZcDbLayerTableRecord* layer = FindLayer(layerName);
  auto box = std::make_unique<Zc_Layer_Visibility_chck>(this, layerName);
  box->Create(L"", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CellRect(row, column), this,
              CellEditorId(GetDlgCtrlID(), row, column));
  box->SetCheck(layer && IsLayerVisible(layer) ? BST_CHECKED : BST_UNCHECKED);
  return AdoptEditor(row, column, kCellCheck, std::move(box));
}

CWnd* Zc_DataGrid::CreateLayerColourCell(int row, int column, const CString& layerName) {
  if (!Cell(row, column)) return nullptr;
  CStringArray layers;
  layers.Add(layerName);
  CRect rect = CellRect(row, column);
  // One pixel smaller on each side than the cell.
  rect.DeflateRect(1, 1);
  auto button = std::make_unique<Zc_Layer_ColSel_btn>(this, layers);
  button->Create(L"", WS_CHILD | WS_VISIBLE | WS_BORDER | BS_OWNERDRAW, rect, this,
                 CellEditorId(GetDlgCtrlID(), row, column));
  return AdoptEditor(row, column, kCellColour, std::move(button));
}

void Zc_DataGrid::SetRowColour(int row, int colorIndex) {
  if (ColumnCount() <= 1) return;
  // The cast makes this a no-op when the cell has no editor or one of another type.
  if (auto* button = dynamic_cast<Zc_ColSel_btn*>(CellEditor(1, row))) button->SetColorIndex(colorIndex);
}
