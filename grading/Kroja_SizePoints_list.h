// Kroja_SizePoints_list.h: the grades list — one row per size with its layers' colour and visibility, and
// the shown grade point's displacement from the base size and step from the neighbouring size, both
// editable: a typed value moves that size's copy (stretching the size) at once.
#pragma once

#include <map>
#include <string>

#include "grading/GradeMoves.h"
#include "grading/Kroja_Points_Gradable.h"
#include "grading/Kroja_Sizes_ZW.h"
#include "ui/Zc_DataGrid.h"

class Kroja_SizePoints_list : public Zc_DataGrid {
 public:
  enum Column {
    kMarker, kSize, kColour, kCutVisible, kSizeVisible, kDx, kDy, kDisplacement, kStepX, kStepY, kStep, kColumns
  };
  static constexpr int kMarkerWidth = 20;
  // The window goes while the list is whole: its editors' last messages come to this list's handlers.
  ~Kroja_SizePoints_list() override {
    if (GetSafeHwnd()) DestroyWindow();
  }

  // The columns and a row per size in display order, the base size's row marked.
  void Fill();
  // Shows the copies of one grade point: remembers its base copy and writes every size's numbers.
  void Show(const Kroja_Points_Gradable& copies);
  // Applies the edit of the cell whose editor has that id (from its kill-focus message).
  void ApplyEdit(int editorId);
  // Every row as a move: the size and the shown displacement.
  std::vector<GradeMoveRow> Moves() const;

  int BaseRow() const { return baseRow_; }
  const CString& ShownPoint() const { return shownPoint_; }
  const Kroja_Sizes_ZW& Sizes() const { return sizes_; }

 protected:
  void PreSubclassWindow() override;

 private:
  void CreateColumns();
  void AddSizeRow(const Kroja_Size& size);
  // The row next to `row` on the base row's side (the row itself for the base row).
  int NeighbourRow(int row) const;
  CString RowSize(int row) const { return GetItemText(row, kSize); }
  void WriteNumber(int row, int column, double value);
  using Positions = std::map<std::wstring, ZcGePoint3d>;
  Positions PositionsOf(const Kroja_Points_Gradable& copies) const;
  // Writes the displacement and step of the row's size; false when its copy is missing.
  bool WriteRow(const Positions& positions, int row);
  // The list of the shown point's copies, rebuilt from its handle; none when it is gone.
  std::unique_ptr<Kroja_Points_Gradable> ShownCopies() const;
  // The typed text of the cell as a displacement; a text that is none (or far out of range) is put back to
  // the value shown and the user told.
  bool AcceptTyped(int row, int column);
  bool MoveForEdit(const Kroja_Points_Gradable& copies, int row, int column, GradeMoveRow& move) const;

  Kroja_Sizes_ZW sizes_;
  int baseRow_ = 0;
  bool committing_ = false;
  CString shownPoint_;
};
