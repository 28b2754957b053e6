// Kroja_Size_Rules_list.h: the size table being composed — one row per size: its name (the base size's
// with "*" in front) and its colour, chosen in the cell's colour button.
#pragma once

#include <vector>

#include "grading/Kroja_Size.h"
#include "ui/Zc_DataGrid.h"

class Kroja_Size_Rules_list : public Zc_DataGrid {
 public:
  static constexpr const wchar_t* kBaseMark = L"*";

  void CreateColumns();
  // Appends a row for the size (its name editable, its colour tied to the size's two layers).
  int AddSize(const Kroja_Size& size);
  // Inserts the sizes at the top, in order, before the rows already there.
  void InsertAtTop(const std::vector<Kroja_Size>& sizes);
  // The rows as sizes: "*" at either end of a name marks the base size; a colour that is no number reads
  // as 0, the colour button's index wins, -1 stands for the default colour.
  std::vector<Kroja_Size> ReadSizes() const;
  // The base mark moves to the selected row.
  void SetBaseToSelected();

 private:
  int InsertSize(int index, const Kroja_Size& size);
  CString RowName(int row) const;
};
