// Kroja_SizePoints_list.cpp: filling the size rows, showing a grade point's numbers and applying edits.
#include "grading/Kroja_SizePoints_list.h"

#include <cmath>

#include "grading/Kroja_SizePoints_BaseSize_edit.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbDatabase.h"
#include "module/LoadText.h"
#include "toolkit/NumberText.h"
#include "toolkit/Printer.h"
#include "toolkit/ResBuf.h"
#include "ui/DataGridMessages.h"
#include "ui/UI_ColSel_btn.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
// No size of a garment moves a point this far (drawing units): a larger number is a typing slip.
constexpr double kLargestMove = 10000.0;
constexpr unsigned kNotADisplacementText = 44500;
// The two length columns, kDisplacement and kStep, are absent because they are computed from x and
// y and cannot be typed.
constexpr int kEditableColumns[] = {Kroja_SizePoints_list::kDx, Kroja_SizePoints_list::kDy,
                                    Kroja_SizePoints_list::kStepX, Kroja_SizePoints_list::kStepY};

// Where the size's copy lies; false when the size has none.
bool Position(const Kroja_Points_Gradable& copies, const CString& size, ZcGePoint3d& at) {
  ZcDbObjectId id;
  if (!copies.FindOnSize(size, id)) return false;
  ZcDbObjectPointer<ZcDbBlockReference> copy(id, ZcDb::kForRead);
  if (copy.openStatus() != Zcad::eOk) return false;
  at = copy->position();
  return true;
}

}  // namespace

// Every size's copy position, each copy read once (the first copy of a size counts, as FindOnSize finds it).
Kroja_SizePoints_list::Positions Kroja_SizePoints_list::PositionsOf(const Kroja_Points_Gradable& copies) const {
  Positions positions;
  for (const Kroja_Size& size : sizes_.sizes) {
    ZcGePoint3d at;
    // A size without a copy gets no entry, and WriteRow takes a missing entry as a missing copy.
    if (Position(copies, size.name, at)) positions[size.name.str()] = at;
  }
  return positions;
}

namespace {

}  // namespace

void Kroja_SizePoints_list::PreSubclassWindow() {
  Zc_DataGrid::PreSubclassWindow();
  SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  // An editor reports the end of an edit with its own id as the first parameter; ApplyEdit works
  // out the row and column from that id.
  SetMessageHandler(DataGridMsg().editKillFocus, [this](WPARAM id, LPARAM) {
    ApplyEdit(static_cast<int>(id));
    return 0;
  });
  FocusEditorsOnMove();
}

void Kroja_SizePoints_list::CreateColumns() {
  CRect client;
  GetClientRect(&client);
  // The shares apply to what is left after the marker column and 5 pixels. A client width of 1025
  // leaves 1000: 100 for the size name and 120 for each number column.
  const double w = client.Width() - 5 - kMarkerWidth;
  const struct {
    unsigned text;
    double share;
  } columns[] = {{0, 0}, {40103, 0.1}, {40104, 0.05}, {40110, 0.05}, {40111, 0.05}, {40112, 0.12},
                 {40113, 0.12}, {40114, 0.12}, {40115, 0.12}, {40116, 0.12}, {40117, 0.12}};
  InsertColumn(kMarker, L"*", LVCFMT_LEFT, kMarkerWidth);
  // `columns` is indexed by the Column values, so its order must follow the enum; the empty first
  // entry only holds the place of kMarker, which is inserted above with a fixed width.
  for (int c = kSize; c < kColumns; ++c)
    InsertColumn(c, LoadText(columns[c].text), LVCFMT_LEFT, static_cast<int>(columns[c].share * w));
}

void Kroja_SizePoints_list::Fill() {
  CreateColumns();
  sizes_.Load();
  // The row order is the sorted order, and NeighbourRow relies on it: the step of a size is
  // measured against the adjacent row.
  sizes_.Sort();
  for (const Kroja_Size& size : sizes_.sizes) AddSizeRow(size);
}

void Kroja_SizePoints_list::AddSizeRow(const Kroja_Size& size) {
  const int row = InsertRow(GetItemCount(), L"");
  SetItemText(row, kSize, size.GetName());
  CreateLayerColourCell(row, kColour, size.LayerName());
  // The colour button is tied to the cut layer too, so that one cell serves both layers of the
  // size.
  if (auto* colour = dynamic_cast<Zc_Layer_ColSel_btn*>(CellEditor(kColour, row))) colour->AddLayer(size.CutLayerName());
  CreateLayerVisibilityCell(row, kCutVisible, size.CutLayerName());
  CreateLayerVisibilityCell(row, kSizeVisible, size.LayerName());
  if (!size.base) {
    for (int column : kEditableColumns) CreateTextCell(row, column);
    return;
  }
  baseRow_ = row;
  SetItemText(row, kMarker, L"*");
  for (int column : kEditableColumns) {
    // The base row gets its own editor class, which asks before the first change, so these cells
    // are built by hand instead of through CreateTextCell.
    auto edit = std::make_unique<Kroja_SizePoints_BaseSize_edit>(this, GetItemText(row, column));
    edit->SetBackgroundColour(kWhite);
    // The id combines the list's control id with row and column, and ApplyEdit decodes it the same
    // way. The editor is created before AdoptEditor, as the pointer is moved away there.
    edit->Create(WS_CHILD | WS_VISIBLE, CellRect(row, column), this, CellEditorId(GetDlgCtrlID(), row, column));
    AdoptEditor(row, column, kCellText, std::move(edit));
  }
}

// Both the cell text and the editor lying over it are written; AcceptTyped restores from the cell
// text, so the two must agree.
void Kroja_SizePoints_list::WriteNumber(int row, int column, double value) {
  const CString text = FormatReal(1, value);
  SetItemText(row, column, text);
  if (CWnd* editor = CellEditor(column, row)) editor->SetWindowText(text);
}

// With the base in row 2, row 0 is compared with row 1 and row 4 with row 3. The result is always
// a valid row, since it never passes the base row.
int Kroja_SizePoints_list::NeighbourRow(int row) const {
  if (row < baseRow_) return row + 1;
  if (row > baseRow_) return row - 1;
  return row;
}

bool Kroja_SizePoints_list::WriteRow(const Positions& positions, int row) {
  const auto copy = positions.find(RowSize(row).str()), base = positions.find(RowSize(baseRow_).str()),
             neighbour = positions.find(RowSize(NeighbourRow(row)).str());
  if (copy == positions.end() || base == positions.end() || neighbour == positions.end()) return false;
  // With the base at x 100, the neighbour at 110 and the copy at 125, the displacement in x is 25
  // and the step 15. In the base row both differences are zero.
  const ZcGeVector3d d = copy->second - base->second, s = copy->second - neighbour->second;
  const double values[] = {d.x, d.y, d.length(), s.x, s.y, s.length()};
  // The six values are in the order of the columns kDx to kStep, which must stay consecutive in
  // the enum.
  for (int i = 0; i < 6; ++i) WriteNumber(row, kDx + i, values[i]);
  return true;
}

void Kroja_SizePoints_list::Show(const Kroja_Points_Gradable& copies) {
  ZcDbObjectId base;
  if (!copies.FindBase(base)) return;
  // The handle is stored as text, not the object's id or the list itself, so ShownCopies looks the
  // copy up afresh for every edit and notices when it has been erased.
  shownPoint_ = base.handle().text().c_str();
  for (int column = kDx; column <= kStep; ++column) WriteNumber(baseRow_, column, 0.0);
  const Positions positions = PositionsOf(copies);
  for (int row = 0; row < GetItemCount(); ++row) WriteRow(positions, row);
}

std::unique_ptr<Kroja_Points_Gradable> Kroja_SizePoints_list::ShownCopies() const {
  ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
  if (shownPoint_.IsEmpty() || !db) return nullptr;
  ZcDbObjectId base;
  if (db->getObjectId(base, /*createIfNotFound=*/false, ZcDbHandle(shownPoint_.GetString())) != Zcad::eOk ||
      base.isNull() || base.isErased())
    return nullptr;
  // Rebuilding from the base copy picks the list type by block, so the same code edits grade
  // points and other marker blocks.
  return Kroja_Points_Gradable::PointsOfCopy(base);
}

bool Kroja_SizePoints_list::MoveForEdit(const Kroja_Points_Gradable& copies, int row, int column,
                                        GradeMoveRow& move) const {
  // For an edited displacement the row's two numbers are already the move, measured from the base
  // copy.
  move = {RowSize(row), true, true, ReadReal(row, kDx), ReadReal(row, kDy)};
  if (column == kDx || column == kDy) return true;
  ZcGePoint3d neighbour, base;
  if (!Position(copies, RowSize(NeighbourRow(row)), neighbour) || !Position(copies, RowSize(baseRow_), base))
    return false;
  // A step counts from the neighbour, so the neighbour's own displacement is added: base at 100,
  // neighbour at 110 and a step of 15 give 25. Both axes are taken from the step columns,
  // whichever was edited.
  move.dx = neighbour.x - base.x + ReadReal(row, kStepX);
  move.dy = neighbour.y - base.y + ReadReal(row, kStepY);
  return true;
}

bool Kroja_SizePoints_list::AcceptTyped(int row, int column) {
  CWnd* editor = CellEditor(column, row);
  if (!editor) return false;
  const CString typed = editor->GetWindowTextString();
  double value = 0;
  // The limit itself is accepted, in both directions: 10000 and -10000 pass, 10000.5 does not.
  if (ParseReal(typed, value) && std::abs(value) <= kLargestMove) return true;
  const CString kept = GetItemText(row, column);
  editor->SetWindowText(kept);
  CString message;
  message.Format(LoadText(kNotADisplacementText), typed.GetString(), kept.GetString());
  PrintText(message, /*newLineFirst=*/true);
  return false;
}

void Kroja_SizePoints_list::ApplyEdit(int editorId) {
  if (committing_) return;  // the focus changes the edit itself causes
  // Raised before anything else, because restoring a text or regenerating can move the focus and
  // call this method again; every way out below must lower it, or later edits would be ignored.
  committing_ = true;
  const int row = CellEditorRow(GetDlgCtrlID(), editorId);
  const int column = CellEditorColumn(GetDlgCtrlID(), editorId);
  if (!AcceptTyped(row, column)) {
    committing_ = false;
    return;
  }
  std::unique_ptr<Kroja_Points_Gradable> copies = ShownCopies();
  GradeMoveRow move;
  ZcDbObjectId base, copy;
  // The tests run in this order because each needs the one before: the list must exist, the row be
  // valid and the base copy be found before a move is computed. If one fails, nothing is moved.
  if (copies && row >= 0 && row < GetItemCount() && copies->FindOnSize(RowSize(baseRow_), base) &&
      MoveForEdit(*copies, row, column, move) && copies->FindOnSize(RowSize(row), copy)) {
    // CreatePoint is virtual: a grade-point list returns a Kroja_SizePoint, whose MoveTo also
    // stretches the geometry of the size.
    if (std::unique_ptr<Kroja_Point_Gradable> point = copies->CreatePoint(copy))
      point->MoveRelative(move.applyX, move.applyY, move.dx, move.dy, base);
    RunSimpleCommand(L"_REGEN");
    // The copies are where they were but the one moved: the same list gives the row's new numbers.
    if (row != baseRow_) WriteRow(PositionsOf(*copies), row);
  }
  committing_ = false;
}

// Every row is included, the base row too, with both axes switched on;
// Kroja_SizePoints_dlg::CopyTo then adjusts the values and flags for the button pressed.
std::vector<GradeMoveRow> Kroja_SizePoints_list::Moves() const {
  std::vector<GradeMoveRow> rows;
  for (int row = 0; row < GetItemCount(); ++row)
    rows.push_back({RowSize(row), true, true, ReadReal(row, kDx), ReadReal(row, kDy)});
  return rows;
}
