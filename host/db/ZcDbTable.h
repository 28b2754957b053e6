// ZcDbTable.h: table entities — rows and columns with heights and widths, cell texts and text heights,
// merged cell ranges; the table is drawn by an anonymous block of lines and texts that other readers show.
#pragma once

#include <string>
#include <vector>

#include "host/db/ZcDbBlockReference.h"

class ZcDbTable : public ZcDbBlockReference {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbTable)
  ZcDbTable() = default;

  int numRows() const { return m_rows; }
  int numColumns() const { return m_cols; }
  // Resizing keeps the cells that stay; new rows and columns take the last height and width.
  Zcad::ErrorStatus setNumRows(int rows);
  Zcad::ErrorStatus setNumColumns(int cols);
  double rowHeight(int row) const;
  double columnWidth(int col) const;
  Zcad::ErrorStatus setRowHeight(int row, double height);
  Zcad::ErrorStatus setColumnWidth(int col, double width);
  Zcad::ErrorStatus setRowHeight(double height);    // every row
  Zcad::ErrorStatus setColumnWidth(double width);   // every column
  double width() const;
  double height() const;

  std::wstring textString(int row, int col) const;
  Zcad::ErrorStatus setTextString(int row, int col, const wchar_t* text);
  double textHeight(int row, int col) const;
  Zcad::ErrorStatus setTextHeight(int row, int col, double height);
  Zcad::ErrorStatus setTextHeight(double height);  // every cell

  // Merges the range into one cell (its text is the top-left cell's); eInvalidInput for an empty range or
  // one that overlaps a merged range.
  Zcad::ErrorStatus mergeCells(int minRow, int maxRow, int minCol, int maxCol);
  Zcad::ErrorStatus unmergeCells(int minRow, int maxRow, int minCol, int maxCol);
  // Whether the cell lies in a merged range, and the range.
  bool isMergedCell(int row, int col, int* minRow = nullptr, int* maxRow = nullptr, int* minCol = nullptr,
                    int* maxCol = nullptr) const;

  // Rebuilds the anonymous block that draws the table (the table must be resident and open for write).
  Zcad::ErrorStatus recomputeTableBlock();

  Zcad::ErrorStatus getGeomExtents(ZcDbExtents& extents) const override;
  Zcad::ErrorStatus explode(ZcDbVoidPtrArray& entities) const override;
  void subAddedToDatabase() override;
  // Block reference fields (2 the anonymous block, 10 position), then 100 AcDbTable, 280 0, 343 block,
  // 11 direction, 90 flags, 91 rows, 92 columns, 141 per row, 142 per column, and per cell (row by row)
  // 171 type, 173 merged, 175 span columns, 176 span rows, 1 text, 140 text height.
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 private:
  struct Cell {
    std::wstring text;
    double textHeight = 2.5;
  };
  struct Range {
    int minRow, maxRow, minCol, maxCol;
  };
  bool inside(int row, int col) const { return row >= 0 && row < m_rows && col >= 0 && col < m_cols; }
  Cell& cell(int row, int col) { return m_cells[size_t(row * m_cols + col)]; }
  const Cell& cell(int row, int col) const { return m_cells[size_t(row * m_cols + col)]; }
  void resize(int rows, int cols);
  // The lines and texts that draw the table, in block coordinates (top left at the origin).
  void drawing(ZcDbVoidPtrArray& entities) const;

  int m_rows = 0;
  int m_cols = 0;
  std::vector<double> m_rowHeights;
  std::vector<double> m_colWidths;
  std::vector<Cell> m_cells;
  std::vector<Range> m_merged;
};
