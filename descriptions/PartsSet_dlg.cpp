// PartsSet_dlg.cpp: the pieces list, drawing the sheet, and writing the edits back on closing.
#include "descriptions/PartsSet_dlg.h"

#include "construction/Kroja_Forms.h"
#include "construction/Kroja_Part.h"
#include "construction/Kroja_Parts.h"
#include "construction/PieceName.h"
#include "descriptions/PartSetDescription.h"
#include "descriptions/PartSetTable_Settings.h"
#include "descriptions/PartsSetTable.h"
#include "host/gui/CComboBox.h"
#include "host/gui/CDataExchange.h"
#include "module/LoadText.h"
#include "module/Product.h"
#include "toolkit/ModuleFolders.h"
#include "toolkit/NumberText.h"
#include "toolkit/ZWUserInput.h"

namespace {

// Opening lists the drawing's pieces in editable cells and sets up the header grid; drawing builds
// a sheet at a picked point while the dialog stays open. Closing, by OK or Cancel, writes the rows
// back to the pieces and keeps the free text and scale for the next opening. The names as loaded
// tie each row to its piece, even after its name cell has been edited.
struct Remembered {
  bool read = false;
  CString freeText;
  double scale = 1.0;
};

// The setting supplies the first scale, with 1 in place of 0 or less. Later calls return what the
// last closing stored.
Remembered& Memory() {
  static Remembered memory;
  if (!memory.read) {
    const double scale = PartSetTable_Settings().GetReal(L"DecriptiorSize");
    memory.scale = scale > 0 ? scale : 1.0;
    memory.read = true;
  }
  return memory;
}

// The texts stand in mode order, so an index in the drop-down is the mode number itself. Fill
// selects by it and WriteBack reads it back.
CStringArray ModeTexts() {
  CStringArray modes;
  for (int mode = 0; mode < 3; ++mode) modes.Add(PartsSetTable::ModeText(mode));
  return modes;
}

}  // namespace

void PartsSet_PartsList::Fill() {
  // The order differs from the drawn table: heading 40236 comes before 40237 here.
  const struct {
    unsigned text;
    int width;
  } columns[] = {{40233, 20}, {40235, 100}, {40234, 70}, {40236, 50}, {40237, 100}};
  for (int c = 0; c < 5; ++c) InsertColumn(c, LoadText(columns[c].text), LVCFMT_LEFT, columns[c].width);
  Kroja_Parts parts;
  parts.Load();
  for (const Kroja_Part& part : parts.parts) {
    // The count is taken before the row is added, so row 0 gets ordinal 1.
    const int row = InsertRow(GetItemCount(), IntToString(GetItemCount() + 1));
    SetItemText(row, kName, part.name);
    SetItemText(row, kMaterial, Kroja_Part_Drawer(part.name).GetMaterial());
    SetItemText(row, kCount, IntToString(part.count));
    SetItemText(row, kMode, PartsSetTable::ModeText(part.mode));
    CreateTextCell(row, kName);
    CreateTextCell(row, kMaterial);
    CreateNumericCell(row, kCount);
    CreateDropDownCell(row, kMode, ModeTexts());
    SelectItem(row, kMode, part.mode);
    // Rows are appended at the end, so this index matches the row number.
    loadedNames_.push_back(part.name);
  }
}

void PartsSet_PartsList::WriteBack() {
  for (int row = 0; row < GetItemCount() && row < static_cast<int>(loadedNames_.size()); ++row) {
    // The piece is found by its loaded name, because the cell may already hold a new one.
    Kroja_Part_Drawer piece(loadedNames_[row]);
    const CString name = EditorText(row, kName);
    // An unchanged name skips the acceptance check. A refused one leaves the old name in place,
    // and the row's other edits are still saved.
    if (name != piece.name && AcceptPieceName(name, piece.name)) piece.Rename(name);
    // Follows the rename and takes the name from the piece, not from the loaded list.
    Kroja_Forms(piece.name).SetMaterial(EditorText(row, kMaterial));
    piece.SetCount(ReadInt(row, kCount));
    auto* mode = dynamic_cast<CComboBox*>(CellEditor(kMode, row));
    // A selection of -1 means nothing is chosen, and the piece keeps its mode.
    if (mode && mode->GetCurSel() >= 0) piece.SetMode(mode->GetCurSel());
    piece.Save();
  }
}

CString& PartsSet_dlg::LastFreeText() { return Memory().freeText; }
double& PartsSet_dlg::LastScale() { return Memory().scale; }

PartsSet_dlg::PartsSet_dlg(CWnd* parent) : CZdUiDialog(IDD, parent) {}

BOOL PartsSet_dlg::OnInitDialog() {
  CZdUiDialog::OnInitDialog();
  SetWindowText(kProductWord);
  SetDlgItemText(kDraw, LoadText(40402));
  SetDlgItemText(IDCANCEL, LoadText(40306));
  SetCommandHandler(kDraw, [this] { Draw(); });
  pieces_.SubclassDlgItem(kPieces, this);
  pieces_.Fill();
  header_.SubclassDlgItem(kHeader, this);
  header_.NameRows(40301, 40404, 40303, CString());
  // The template comes from the settings at each opening; unlike the scale, it is not remembered.
  header_.SelectTemplate(InstallFilePath(PartSetTable_Settings().GetValue(L"DecriptiorName")));
  header_.SetScale(LastScale());
  CRect area;
  header_.GetClientRect(&area);
  header_.SetLeftColumnWidth(area.Width() / 2);
  freeText_ = LastFreeText();
  // Moves the text into its control, so freeText_ has to be set first.
  UpdateData(FALSE);
  return TRUE;
}

void PartsSet_dlg::DoDataExchange(CDataExchange* dx) {
  CZdUiDialog::DoDataExchange(dx);
  DDX_Text(dx, kFreeText, freeText_);
}

void PartsSet_dlg::Draw() {
  // Fetches the free text as typed so far, since the dialog has not been closed yet.
  UpdateData(TRUE);
  ZcGePoint3d point;
  BeginEditorCommand();
  const int result = GetPoint(nullptr, LoadText(40403), /*toWorld=*/true, point);
  if (result == RTNORM) {
    PartSetDescriptionDefault sheet;
    sheet.headerTemplate = header_.TemplatePath();
    sheet.headerPairs = header_.AttributePairs();
    sheet.freeText = freeText_;
    sheet.scale = header_.Scale();
    sheet.Draw(point);
  }
  // The sheet is drawn inside the editor command, which ends here with or without a point.
  CompleteEditorCommand();
}

void PartsSet_dlg::Remember() {
  UpdateData(TRUE);
  pieces_.WriteBack();
  LastFreeText() = freeText_;
  LastScale() = header_.Scale();
}

void PartsSet_dlg::OnOK() {
  // Must come before the dialog ends, because it reads the text, the cells and the grid from their
  // controls.
  Remember();
  EndDialog(IDOK);
}

void PartsSet_dlg::OnCancel() {
  Remember();  // the list is written back on Cancel too
  CZdUiDialog::OnCancel();
}
