// PartsSetTable.h: the part-set table — a title, the headings, one row per piece (ordinal, name, material,
// mode, count) and the total, where a pair counts twice.
#pragma once

#include <vector>

#include "construction/Kroja_Part.h"
#include "toolkit/ZW_Table.h"

class PartsSetTable : public ZW_Table {
 public:
  enum Column { kOrdinal = 0, kName = 1, kMaterial = 2, kMode = 3, kCount = 4, kColumns = 5 };
  struct Row {
    CString name, material;
    int mode = 0;
    int count = 1;  // how many the piece record asks for
  };

  explicit PartsSetTable(double scale) : scale(scale) {}
  // Creates the table in the record (null: model space) and fills it: 0 or the first failing status.
  int Fill(const std::vector<Row>& pieces, const ZcDbObjectId& record = ZcDbObjectId::kNull);
  // Widths from the settings: the count column takes what the four others leave of the table width.
  int SetColumnWidths(double tableWidth, const double ratios[4]);
  // The sum of the piece rows' counts, a pair's count twice.
  int Total() const;

  static CString ModeText(int mode);
  double scale;

 private:
  int FillPieceRows(const std::vector<Row>& pieces);
  int FillTotal(int lastRow);
};
