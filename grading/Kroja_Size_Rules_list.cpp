// Kroja_Size_Rules_list.cpp: the rows of the size table and reading them back.
#include "grading/Kroja_Size_Rules_list.h"

#include "module/LoadText.h"
#include "toolkit/NumberText.h"
#include "ui/UI_ColSel_btn.h"

namespace {

constexpr int kName = 0;
constexpr int kColour = 1;

// The name without the base mark at either end.
CString Unmarked(CString name, bool& marked) {
  // Marks are removed from both ends, however many there are, and any one of them sets `marked`. A
  // name made of marks alone comes out empty.
  marked = false;
  while (name.GetLength() > 0 && name.Left(1) == Kroja_Size_Rules_list::kBaseMark) name = name.Mid(1), marked = true;
  while (name.GetLength() > 0 && name.Right(1) == Kroja_Size_Rules_list::kBaseMark)
    name = name.Left(name.GetLength() - 1), marked = true;
  return name;
}

}  // namespace

void Kroja_Size_Rules_list::CreateColumns() {
  SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  CRect client;
  GetClientRect(&client);
  // The two columns share the width less 5 pixels: a client width of 205 gives 160 and 40.
  const int width = client.Width() - 5;
  InsertColumn(kName, LoadText(40103), LVCFMT_LEFT, static_cast<int>(0.8 * width));
  InsertColumn(kColour, LoadText(40104), LVCFMT_LEFT, static_cast<int>(0.2 * width));
}

int Kroja_Size_Rules_list::InsertSize(int index, const Kroja_Size& size) {
  const int row = InsertRow(index, size.base ? CString(kBaseMark) + size.name : size.name);
  // A failed insertion is returned as it is, before any cell is created for a row that does not
  // exist.
  if (row < 0) return row;
  SetItemText(row, kColour, IntToString(size.colour));
  CreateTextCell(row, kName);
  CreateLayerColourCell(row, kColour, size.LayerName());
  if (auto* colour = dynamic_cast<Zc_Layer_ColSel_btn*>(CellEditor(kColour, row))) {
    colour->AddLayer(size.CutLayerName());
    // ReadSizes prefers the button's index to the cell text, so the button must be given the
    // size's colour here as well.
    colour->SetColorIndex(size.colour);
  }
  return row;
}

int Kroja_Size_Rules_list::AddSize(const Kroja_Size& size) { return InsertSize(GetItemCount(), size); }

void Kroja_Size_Rules_list::InsertAtTop(const std::vector<Kroja_Size>& sizes) {
  // Using the position in the vector as the row keeps the given order; three sizes take rows 0 to
  // 2 and push the existing rows down.
  for (size_t i = 0; i < sizes.size(); ++i) InsertSize(static_cast<int>(i), sizes[i]);
}

CString Kroja_Size_Rules_list::RowName(int row) const {
  CWnd* editor = CellEditor(kName, row);
  // The editor's text comes first, so a name still being typed is read as it stands on the screen.
  return editor ? editor->GetWindowTextString() : GetItemText(row, kName);
}

std::vector<Kroja_Size> Kroja_Size_Rules_list::ReadSizes() const {
  std::vector<Kroja_Size> sizes;
  for (int row = 0; row < GetItemCount(); ++row) {
    bool base = false;
    const CString name = Unmarked(RowName(row), base);
    const CString colourText = GetItemText(row, kColour);
    // This is the fallback for a row without a colour button, with 0 for a text that is not a
    // number; where there is a button, its index replaces it below.
    int colour = IsNumericText(colourText) ? LeadingInt(colourText) : 0;
    if (auto* button = dynamic_cast<Zc_ColSel_btn*>(CellEditor(kColour, row))) colour = button->ColorIndex();
    if (colour == Kroja_Size::kDefaultColour) colour = Kroja_Size::DefaultColour();
    sizes.emplace_back(colour, name, base);
  }
  return sizes;
}

void Kroja_Size_Rules_list::SetBaseToSelected() {
  const int selected = GetSelectionMark();
  if (selected < 0 || selected >= GetItemCount()) return;
  for (int row = 0; row < GetItemCount(); ++row) {
    bool marked = false;
    const CString name = Unmarked(RowName(row), marked);
    // Rows that are neither marked nor selected are left alone. Choosing 40 while 38 is marked
    // rewrites both: 38 loses its mark and 40 gets one, so a single base remains even if several
    // rows were marked. Choosing the base again leaves it with one mark.
    if (!marked && row != selected) continue;
    const CString text = row == selected ? CString(kBaseMark) + name : name;
    SetItemText(row, kName, text);
    // RowName reads the editor before the cell, so without this line the old mark would be read
    // back.
    if (CWnd* editor = CellEditor(kName, row)) editor->SetWindowText(text);
  }
}
