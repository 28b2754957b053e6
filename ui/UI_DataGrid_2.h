// UI_DataGrid_2.h: the data grid — rows that own their cell records, and editors (text, number, check box,
// drop-down) placed exactly over their cells and kept there as rows come and go.
#pragma once

#include <map>
#include <memory>

#include "ui/DataGridCell.h"
#include "ui/UI_DataGrid.h"

class UI_DataGrid_2 : public UI_DataGrid {
 public:
  UI_DataGrid_2();
  ~UI_DataGrid_2() override;

  // A new row labelled in column 0, with one cell record per header column; its index, or -1.
  int InsertRow(int index, const CString& label);
  // The row's cell record, or null for a row or column out of range (or a row made without InsertRow).
  DataGridCell* Cell(int row, int column) const;
  // Where the cell's editor goes, in client coordinates; scrolls the cell's left edge into view first.
  CRect CellRect(int row, int column);

  virtual CWnd* CreateCheckCell(int row, int column, bool checked);
  virtual void SetCheck(int row, int column, bool checked);
  virtual CWnd* CreateTextCell(int row, int column);
  virtual CWnd* CreateNumericCell(int row, int column);
  CWnd* CreateDropDownCell(int row, int column, const CStringArray& items);
  virtual void DeleteRow(int row);
  virtual void DeleteSelectedRows();
  virtual void DeleteAllRows();
  // Removes the selected items only, for grids without editors.
  void DeleteSelectedItems();

  CWnd* CellEditor(int column, int row) const;
  // An editor's move to another cell (the arrow keys) gives that cell's editor the focus.
  void FocusEditorsOnMove();
  // Puts every editor back over its cell (and renumbers it for the row it is on now).
  void RepositionEditors();

  CString HeaderText(int column) const;
  void SetHeaderText(int column, const CString& text);
  int FindColumn(const CString& text) const;

  void AppendValue(int row, int column, const CString& text);
  CString Value(int row, int column, int index) const;
  void SelectItem(int row, int column, int index);
  int ReadInt(int row, int column) const;
  double ReadReal(int row, int column) const;
  // The cell editor's value text (a check box's "+"/"-", a number editor's value); empty without editor.
  CString EditorText(int row, int column) const;

  int EditorCount() const { return static_cast<int>(editors_.size()); }

 protected:
  void OnDestroy() override;
  // Makes the editor the cell's own: created over the rectangle, remembered in the record and owned here.
  CWnd* AdoptEditor(int row, int column, int kind, std::unique_ptr<CWnd> editor);
  void DestroyEditor(HWND editor);

 private:
  DataGridRow* Row(int row) const;
  std::map<HWND, std::unique_ptr<CWnd>> editors_;
};
