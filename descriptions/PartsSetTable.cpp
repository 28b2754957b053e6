// PartsSetTable.cpp: filling the part-set table and counting its pieces.
#include "descriptions/PartsSetTable.h"

#include "module/LoadText.h"
#include "toolkit/NumberText.h"

// The table has the title in row 0, the headings in row 1, the pieces from row 2 on and the total
// in the last row. The total is computed from the cell texts, so the piece rows must be filled
// first, and the mode words written here are also what marks a pair when counting.
CString PartsSetTable::ModeText(int mode) {
  switch (mode) {
    case 0: return LoadText(40226);
    case 1: return LoadText(40232);
    case 2: return LoadText(40231);
    default: return CString();
  }
}

int PartsSetTable::Fill(const std::vector<Row>& pieces, const ZcDbObjectId& record) {
  // Title, headings and total add 3: four pieces give 7 rows, with the pieces in rows 2 to 5.
  const int rows = static_cast<int>(pieces.size()) + 3;
  if (const int es = Create(rows, kColumns, record); es != 0) return es;
  if (const int es = Open(ZcDb::kForWrite); es != 0) return es;
  table->setTextHeight(scale);
  table->setRowHeight(static_cast<int>(1.4 * scale));
  int es = table->mergeCells(0, 0, kOrdinal, kMode);
  if (es == 0) es = table->setTextString(0, kOrdinal, LoadText(40240));
  // The entries follow the Column enum, not the order of the text numbers.
  const unsigned headings[kColumns] = {40233, 40235, 40234, 40237, 40236};
  for (int column = 0; es == 0 && column < kColumns; ++column)
    es = table->setTextString(1, column, LoadText(headings[column]));
  if (es == 0) es = FillPieceRows(pieces);
  if (es == 0) es = FillTotal(rows - 1);
  // Reached after a failed step as well, so the table is not left open.
  Close();
  return es;
}

int PartsSetTable::FillPieceRows(const std::vector<Row>& pieces) {
  for (size_t i = 0; i < pieces.size(); ++i) {
    const int row = static_cast<int>(i) + 2;
    const CString cells[kColumns] = {IntToString(static_cast<int>(i) + 1), pieces[i].name, pieces[i].material,
                                     ModeText(pieces[i].mode), IntToString(pieces[i].count)};
    for (int column = 0; column < kColumns; ++column) {
      if (const int es = table->setTextString(row, column, cells[column]); es != 0) return es;
    }
  }
  return 0;
}

int PartsSetTable::FillTotal(int lastRow) {
  // The label spans the columns up to the mode, leaving the count column free for the sum.
  if (const int es = table->mergeCells(lastRow, lastRow, kOrdinal, kMode); es != 0) return es;
  if (const int es = table->setTextString(lastRow, kOrdinal, LoadText(40239)); es != 0) return es;
  return table->setTextString(lastRow, kCount, IntToString(Total()));
}

// Works on the open table and gives 0 without one; FillTotal calls it while Fill still holds it
// open. A single piece with count 3 and a pair with count 2 give 3 + 2 * 2 = 7.
int PartsSetTable::Total() const {
  if (!table) return 0;
  // These must be the same texts ModeText gives for modes 1 and 2, or pairs would count once.
  const CString pairs[] = {LoadText(40232), LoadText(40231)};
  int total = 0;
  for (int row = 2; row < table->numRows() - 1; ++row) {
    const CString mode = table->textString(row, kMode).c_str();
    const bool pair = mode.CompareNoCase(pairs[0]) == 0 || mode.CompareNoCase(pairs[1]) == 0;
    total += LeadingInt(table->textString(row, kCount).c_str()) * (pair ? 2 : 1);
  }
  return total;
}

int PartsSetTable::SetColumnWidths(double tableWidth, const double ratios[4]) {
  if (const int es = Open(ZcDb::kForWrite); es != 0) return es;
  double rest = tableWidth;
  int es = 0;
  for (int column = 0; es == 0 && column < 4; ++column) {
    es = table->setColumnWidth(column, tableWidth * ratios[column]);
    rest -= tableWidth * ratios[column];
  }
  // A width of 200 with ratios 0.1, 0.3, 0.2 and 0.2 leaves 40 here. The ratios must add up to
  // less than 1 for a positive rest.
  if (es == 0) es = table->setColumnWidth(kCount, rest);
  Close();
  return es;
}
