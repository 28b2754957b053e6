// Warehouse_dlg.cpp: opening and closing with the remembered state, the model's sizes and materials,
// adding, removing and clearing pieces, the two files, and laying one piece out.
#include "plot/Warehouse_dlg.h"

#include <cstdio>
#include <set>

#include "construction/Kroja_Parts.h"
#include "grading/Kroja_Sizes_ZW.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"
#include "host/gui/ZcGuiMessageBox.h"
#include "host/win/WinFiles.h"
#include "module/LoadText.h"
#include "module/Product.h"
#include "plot/BlockReferenceCounts.h"
#include "plot/Kroja_Form_To_Plot.h"
#include "plot/Kroja_Plot_ErrorHandler.h"
#include "plot/Layout_draw_form.h"
#include "plot/Layout_nest_remaining.h"
#include "plot/Layout_saver.h"
#include "plot/PlotTexts.h"
#include "plot/Plot_Settings.h"
#include "plot/RepositoryFileKind.h"
#include "toolkit/AttributeValues.h"
#include "toolkit/NumberText.h"
#include "toolkit/OpenedObject.h"
#include "toolkit/Printer.h"
#include "toolkit/UI_Entity.h"
#include "toolkit/UI_Path.h"
#include "toolkit/ZWSideDatabase.h"

namespace {

constexpr unsigned kLinesFirstText = 43145;

// A repository file chosen in the open-file dialog of its kind, before it is read.
class RepositoryFile : public Layout_KRM {
 public:
  bool Choose() { return AskForFile(/*open=*/true); }
};

// A layout size file named in the save dialog of its kind, before it is written.
class LayoutSizeFile : public Layout_KRL {
 public:
  bool Choose() { return AskForFile(/*open=*/false); }
};

CString FileTitle(const CString& path) {
  UI_Path file(path);
  file.Normalize();
  return file.GetFileTitle();
}

// Whether the file opens for reading (it does not while another program holds it).
bool CanReadDenyingWrite(const CString& path) {
  std::FILE* file = zcwinOpenFile(path, L"rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

// The material texts of every piece label of a model, in order of first appearance.
CStringArray ModelMaterials(ZcDbDatabase* model) {
  CStringArray materials;
  if (!model) return materials;
  const CString label = FileTitle(GetPlotSetting(L"PartDescriptionDefaultName"));
  const CString tag = GetPlotSetting(L"MaterialAttribute");
  OpenedObject<ZcDbBlockTableRecord> space(model->modelSpaceId(), ZcDb::kForRead);
  if (!space) return materials;
  // The ids are copied out so that the model space can be closed before its entities are opened
  // one by one.
  const ZcDbObjectIdArray entities = space->entityIds();
  space.close();
  std::set<CString> seen;
  for (const ZcDbObjectId& id : entities) {
    if (id.isErased()) continue;
    CString blockName;
    {
      // The inner scope closes the reference and its block record before GetAttributeValue goes to
      // the same entity by its id.
      OpenedObject<ZcDbBlockReference> reference(id, ZcDb::kForRead);
      if (!reference) continue;
      OpenedObject<ZcDbBlockTableRecord> block(reference->blockTableRecord(), ZcDb::kForRead);
      if (block) blockName = block->getName();
    }
    if (blockName.CompareNoCase(label) != 0) continue;
    CString material;
    if (GetAttributeValue(id, tag, material) != 0) continue;
    // The set only answers whether a material was met before; the array keeps the order of first
    // appearance.
    if (seen.insert(material).second) materials.Add(material);
  }
  return materials;
}

}  // namespace

Warehouse_dlg::Warehouse_dlg(CWnd* parent) : CZdUiDialog(IDD, parent) {}

// The controls must be attached and their columns and rows built before Restore writes the
// remembered state into them. The figures are refreshed last, when width, length and file path are
// in place.
BOOL Warehouse_dlg::OnInitDialog() {
  CZdUiDialog::OnInitDialog();
  SetTexts();
  SetUpControls();
  AnchorControls();
  Restore();
  properties_.RefreshFigures();
  return TRUE;
}

void Warehouse_dlg::SetTexts() {
  SetWindowText(kProductWord);
  const struct {
    UINT id;
    unsigned text;
  } labels[] = {{kClose, 43120},   {IDCANCEL, 43120}, {kLoadRepository, 43159}, {kSaveLayoutSize, 43158},
                {12006, 43131},    {12007, 43121},    {12008, 43133},          {12009, 43132},
                {kAdd, 43129},     {kRemove, 43130},  {kClear, 43154},         {12010, 43155},
                {kNestRemaining, kTextNestRemaining}};
  for (const auto& label : labels) SetDlgItemText(label.id, LoadText(label.text));
}

void Warehouse_dlg::SetUpControls() {
  list_.SubclassDlgItem(kList, this);
  list_.CreateColumns();
  // The callbacks capture this. The list and the model selector that hold them are members of the
  // dialog, so they do not outlive it.
  list_.onPlace = [this](int row, int column) { PlaceCell(row, column); };
  sizes_.SubclassDlgItem(kSizes, this);
  sizes_.Reset();
  properties_.SubclassDlgItem(kProperties, this);
  properties_.Build();
  model_.SubclassDlgItem(kModel, this);
  model_.EnableModelBrowse();
  model_.onChosen = [this](const CString& path) { ChooseModel(path); };
  material_.SubclassDlgItem(kMaterial, this);
  lines_.SubclassDlgItem(kLines, this);
  // The three items take the texts 43145 to 43147 in order, and an item's index serves directly as
  // its lines code.
  for (int i = 0; i < kLineChoices; ++i) lines_.AddString(LoadText(kLinesFirstText + i));
  SetCommandHandler(kAdd, [this] { AddPieces(); });
  SetCommandHandler(kRemove, [this] { RemoveSelected(); });
  SetCommandHandler(kClear, [this] { ClearList(); });
  SetCommandHandler(kLoadRepository, [this] { LoadRepository(); });
  SetCommandHandler(kSaveLayoutSize, [this] { SaveLayoutSize(); });
  SetCommandHandler(kNestRemaining, [this] { NestRemaining(); });
  SetCommandHandler(kClose, [this] { OnOK(); });
  SetCommandHandler(kLines, [this] { list_.SetLinesCode(LinesCode()); }, CBN_SELCHANGE);
}

void Warehouse_dlg::AnchorControls() {
  StretchControlXY(kList, 100, 100);
  MoveControlX(kProperties, 100);
  StretchControlY(kProperties, 100);
  for (UINT id : {UINT(kModel), UINT(kMaterial), UINT(kLines), 12007u, 12008u, 12009u, 12010u}) MoveControlX(id, 100);
  MoveControlY(kSizes, 100);
  StretchControlX(kSizes, 100);
  MoveControlY(12006, 100);
  for (UINT id : {UINT(kAdd), UINT(kRemove), UINT(kClear), UINT(kNestRemaining), UINT(kLoadRepository),
                  UINT(kSaveLayoutSize)})
    MoveControlY(id, 100);
  MoveControlXY(kClose, 100, 100);
}

// A combo without a selection reports a negative index; it reads as code 0, so neither the list
// nor the memory receives a negative code.
int Warehouse_dlg::LinesCode() const { return lines_.GetCurSel() < 0 ? 0 : lines_.GetCurSel(); }

void Warehouse_dlg::Restore() {
  const Warehouse_memory& memory = Warehouse_memory::Get();
  // A remembered index outside 0 to 2 falls back to the first item.
  lines_.SetCurSel(memory.linesIndex >= 0 && memory.linesIndex < kLineChoices ? memory.linesIndex : 0);
  // Selecting an item from code sends no CBN_SELCHANGE, so the handler set for the combo does not
  // run and the list has to be told here.
  list_.SetLinesCode(LinesCode());
  properties_.SetLayoutFilePath(memory.layoutFilePath);
  properties_.SetWidth(memory.width);
  properties_.SetLength(memory.length);
  const BlockReferenceCounts counts;
  for (const Layout_entry& entry : memory.entries) list_.AddEntry(entry, counts);
  sizes_.Reset();
  // The sizes come back from memory with the quantities and rotations the user had typed; the
  // model drawing is not read again.
  for (const Warehouse_size& size : memory.sizes) sizes_.AddSize(size);
  model_.SetWindowText(memory.modelText);
  ComboFill(material_, memory.materialItems);
  material_.SetWindowText(memory.materialText);
}

// Warehouse_Cmd builds a new dialog for each run, so whatever the next one should show has to be
// copied out of the controls while their windows still exist. Restore is the counterpart: a field
// added to one belongs in the other as well.
void Warehouse_dlg::Remember() {
  Warehouse_memory& memory = Warehouse_memory::Get();
  memory.width = properties_.Width();
  memory.length = properties_.Length();
  memory.layoutFilePath = properties_.LayoutFilePath();
  memory.modelText = model_.GetWindowTextString();
  memory.materialText = material_.GetWindowTextString();
  memory.materialItems.Copy(ComboItems(material_));
  memory.linesIndex = LinesCode();
  memory.entries = list_.Entries();
  memory.sizes = sizes_.Sizes();
}

void Warehouse_dlg::OnOK() {
  Remember();
  EndDialog(IDOK);
}

// Cancelling discards nothing: the state is remembered just as on OK, and only the dialog's result
// differs. Neither way out writes the repository file, which is saved when the list changes.
void Warehouse_dlg::OnCancel() {
  Remember();
  EndDialog(IDCANCEL);
}

// The checks run from cheap to costly: the file exists, it can be opened for reading, it loads as
// a drawing. A failure at any of them returns before the sizes and materials are touched, so the
// grid and the combo keep what they showed.
void Warehouse_dlg::ChooseModel(const CString& path) {
  if (path.IsEmpty()) return;
  if (!zcwinFileExists(path)) {
    Kroja_Plot_ErrorHandler(Kroja_Plot_ErrorHandler::kFileNotFound, path).showMessage();
    return;
  }
  if (!CanReadDenyingWrite(path)) {
    Kroja_Plot_ErrorHandler(Kroja_Plot_ErrorHandler::kFileLocked, path).showMessage();
    return;
  }
  ZWSideDatabase model(path);
  if (model.Open() != 0 || !model.database()) {
    PlotMessage(kTextModelUnreadable, path.GetString());
    return;
  }
  Kroja_Sizes_ZW table;
  table.Load(model.database());
  sizes_.Reset();
  for (const Kroja_Size& size : table.sizes) {
    double rotation = 0;
    // A rotation setting that does not parse counts as 0 degrees, like the fallback of 0 for the
    // quantity.
    if (!ParseReal(GetPlotSetting(L"DefaultPartRotation"), rotation)) rotation = 0;
    const Warehouse_size wanted{size.name, GetPlotSettingInt(L"DefaultPartQuantity", 0), rotation};
    // The grid has 19 size columns, so a model with 21 new sizes shows the first 19 and reports
    // the other two by name.
    if (!sizes_.AddSize(wanted)) PlotMessage(kTextNoFreeColumn, size.name.GetString());
  }
  // The materials are read while the local side database is still in scope; its database pointer
  // must not be kept beyond this method.
  FillMaterials(model.database());
}

void Warehouse_dlg::FillMaterials(ZcDbDatabase* model) {
  const CStringArray materials = ModelMaterials(model);
  ComboClear(material_);
  ComboFill(material_, materials);
  // The first material is the one the next pieces are taken of, until the user picks another.
  if (materials.GetSize() > 0) material_.SetCurSel(0);
  else material_.SetWindowText(L"");
}

// The model is opened again because the side database of ChooseModel ended with that call. The
// pieces of the chosen material are then combined with the sizes: 5 pieces and 4 sizes make 20
// calls of AddEntry. The list is saved once, after all of them.
void Warehouse_dlg::AddPieces() {
  const CString modelPath = model_.GetWindowTextString();
  if (modelPath.IsEmpty()) return;
  ZWSideDatabase model(modelPath);
  if (model.Open() != 0 || !model.database()) return;
  Kroja_Parts parts(model.database());
  parts.Load();
  std::vector<Kroja_Part> kept;
  parts.PiecesOfMaterial(material_.GetWindowTextString(), kept);
  if (kept.empty()) {
    MessageBox(LoadText(43157), kProductWord, MB_OK);
    return;
  }
  // The border waits until a piece has been found, so a material without pieces leaves the drawing
  // unchanged.
  EnsureBorder();
  const BlockReferenceCounts counts;
  // A size the list has no column for is refused again for each piece. The set remembers its name,
  // so the user gets one message per size: with 12 pieces, one instead of 12.
  std::set<CString> refused;
  for (const Kroja_Part& piece : kept) {
    for (const Warehouse_size& size : sizes_.Sizes()) {
      Layout_entry entry;
      entry.modelPath = modelPath;
      entry.piece = piece;
      entry.sizeName = size.name;
      entry.quantity = size.quantity;
      entry.rotation = size.rotation;
      if (!list_.AddEntry(entry, counts) && refused.insert(size.name).second)
        PlotMessage(kTextNoFreeColumn, size.name.GetString());
    }
  }
  SaveRepository();
  properties_.RefreshFigures();
}

void Warehouse_dlg::EnsureBorder() {
  // A border already in the drawing stays as it is, even when the properties now hold another
  // width or length.
  if (!Layout_drawer::FindTagged(LayoutTag::kBorder).isNull()) return;
  Layout_drawer border;
  border.width = properties_.Width();
  border.length = properties_.Length();
  border.Draw();
}

void Warehouse_dlg::RemoveSelected() {
  list_.DeleteSelectedRows();
  SaveRepository();
}

void Warehouse_dlg::ClearList() {
  // The save that follows writes the emptied list, so clearing reaches the repository file as well
  // as the grid.
  list_.Clear();
  SaveRepository();
}

void Warehouse_dlg::SaveRepository() {
  Layout_KRM file;
  file.path = properties_.LayoutFilePath();
  file.width = properties_.Width();
  file.length = properties_.Length();
  file.entries = list_.Entries();
  // The file asked for the first time is the one the list is kept in from now on.
  if (file.Save() && file.path != properties_.LayoutFilePath()) properties_.SetLayoutFilePath(file.path);
  // The memory is updated whether or not the file was written, so a cancelled or failed save does
  // not lose the list for the next opening. The model, material and sizes are left to Remember.
  Warehouse_memory& memory = Warehouse_memory::Get();
  memory.width = file.width;
  memory.length = file.length;
  memory.entries = file.entries;
  memory.layoutFilePath = properties_.LayoutFilePath();
}

void Warehouse_dlg::LoadRepository() {
  RepositoryFile file;
  if (!file.Choose()) return;
  // The kind is judged by the extension before loading, so a layout size file is turned away
  // without being read and the dialog keeps its values.
  if (IsLayoutSizeFile(file.Path())) {
    PlotMessage(kTextNotARepositoryFile, file.Path().GetString());
    return;
  }
  if (file.Load(file.Path()) != 0) {
    PlotMessage(kTextRepositoryRefused, file.Path().GetString());
    return;
  }
  // Width, length and path are replaced by those of the file, but the list is not cleared: the
  // loaded entries are passed to AddEntry on top of what it holds.
  properties_.SetWidth(file.width);
  properties_.SetLength(file.length);
  properties_.SetLayoutFilePath(file.Path());
  const BlockReferenceCounts counts;
  for (const Layout_entry& entry : file.entries) list_.AddEntry(entry, counts);
  // A missing border is drawn from the measures of the loaded file; an existing one is kept, as in
  // EnsureBorder.
  if (Layout_drawer::FindTagged(LayoutTag::kBorder).isNull()) {
    Layout_drawer border;
    border.Assign(file);
    border.Draw();
  }
  properties_.RefreshFigures();
}

void Warehouse_dlg::SaveLayoutSize() {
  LayoutSizeFile file;
  if (!file.Choose()) return;
  // Two lines written over a repository file would lose its list.
  if (IsRepositoryFile(file.Path())) {
    PlotMessage(kTextNotALayoutSizeFile, file.Path().GetString());
    return;
  }
  file.width = properties_.Width();
  file.length = properties_.Length();
  file.Save();
}

// The cell is turned into one piece for the side due next, checked against the count in the
// drawing and loaded from its model. It is then placed automatically or, failing that, dragged by
// the user. At last it is tagged and the cell is counted anew.
void Warehouse_dlg::PlaceCell(int row, int column) {
  if (!list_.HasEntry(row, column)) return;
  Kroja_Form_To_Plot piece(list_.ModelPath(row), list_.PieceName(row), list_.HeaderText(column),
                           list_.NextDirection(row, column), list_.LinesCode(), list_.Rotation(row, column));
  if (piece.modelPath.IsEmpty() || piece.pieceName.IsEmpty() || piece.sizeName.IsEmpty()) return;
  // The side chosen is the one with the most left to place: none left there, none left at all.
  if (list_.Quantity(row, column) <= BlockReferenceCounts().Of(piece.BlockName())) {
    PlotMessage(kTextNothingLeft, piece.pieceName.GetString(), piece.sizeName.GetString());
    return;
  }
  // A piece the model cannot give has been reported by the loader; nothing is laid out.
  if (piece.LoadPart(piece.pieceName) != 0) return;
  const CString blockName = piece.BlockName();
  ZcDbObjectId placed;
  Layout_draw_form_ByCalc automatic(blockName, piece.rotation);
  if (automatic.Draw() == 0) {
    placed = automatic.Id();
  } else {
    Layout_draw_form_ByUser dragged(blockName, piece.rotation);
    // The drag needs the drawing editor, which the modal dialog blocks; this call hands it over
    // and CompleteEditorCommand takes it back. The pair must stay balanced, so the status is kept
    // and judged only after both have run.
    BeginEditorCommand();
    const int status = dragged.Draw();
    CompleteEditorCommand();
    if (status == 0) {
      placed = dragged.Id();
    } else if (dragged.Id().isValid()) {
      // A drag that did not end leaves nothing behind: the reference waiting at the origin goes.
      UI_Entity(dragged.Id()).erase();
      PlotMessage(kTextDragCancelled, blockName.GetString());
    }
  }
  if (const int status = Layout_drawer::MarkForm(placed); status != 0) {
    PrintText(L"Warehouse_list::OnLButtonDblClk");
    PrintText(L" MARK ");
    PrintStatus(status);
  }
  // The references are counted afresh because the count used for the check above was taken before
  // this piece was placed.
  list_.RefreshCell(row, column, BlockReferenceCounts());
  properties_.RefreshFigures();
  UpdateData(TRUE);
}

// Each filled cell gives one entry per side that still lacks pieces. The quantity applies to each
// side separately: a left-right pair with quantity 4, of which 3 right and 1 left are placed,
// yields 1 right and 3 left.
std::vector<Layout_wanted> Warehouse_dlg::RemainingPieces() {
  // Nothing is placed inside the loops, so a single count serves all cells.
  const BlockReferenceCounts counts;
  std::vector<Layout_wanted> wanted;
  const int end = list_.SizeColumnEnd();
  for (int row = 0; row < list_.GetItemCount(); ++row) {
    const int mode = list_.Mode(row);
    // A piece is taken as single unless its mode names one of the two pairs, which replace this
    // one side by two.
    std::vector<int> sides{Kroja_Form_To_Plot::kSingle};
    if (mode == Kroja_Part::kLeftRightPair) sides = {Kroja_Form_To_Plot::kRight, Kroja_Form_To_Plot::kLeft};
    if (mode == Kroja_Part::kTopBottomPair) sides = {Kroja_Form_To_Plot::kTop, Kroja_Form_To_Plot::kBottom};
    for (int column = Warehouse_list::kFirstSizeColumn; column < end; ++column) {
      if (!list_.HasEntry(row, column)) continue;
      for (int side : sides) {
        Kroja_Form_To_Plot piece(list_.ModelPath(row), list_.PieceName(row), list_.HeaderText(column), side,
                                 list_.LinesCode(), list_.Rotation(row, column));
        if (piece.modelPath.IsEmpty() || piece.pieceName.IsEmpty() || piece.sizeName.IsEmpty()) continue;
        // The remainder is worked out first so that a side with nothing left is skipped without
        // loading its part.
        const int remaining = list_.Quantity(row, column) - counts.Of(piece.BlockName());
        // A piece the model cannot give has been reported by the loader; the others are still laid out.
        if (remaining <= 0 || piece.LoadPart(piece.pieceName) != 0) continue;
        wanted.push_back({piece.BlockName(), piece.rotation, remaining});
      }
    }
  }
  return wanted;
}

void Warehouse_dlg::NestRemaining() {
  // The border comes before the run because the nesting reports kNoBorder without one. Unlike in
  // AddPieces, it is drawn even if nothing turns out to be wanted.
  EnsureBorder();
  const std::vector<Layout_wanted> wanted = RemainingPieces();
  if (wanted.empty()) {
    PlotMessage(kTextNothingToNest);
    return;
  }
  Layout_nest_remaining nesting;
  double seconds = 30, gap = 0;
  // A setting that does not parse leaves the limit the nesting object started with, not the local
  // 30; a negative one such as -5 becomes 0. The gap below follows the same rule.
  if (ParseReal(GetPlotSetting(L"NestTimeLimit"), seconds)) nesting.timeLimit = std::max(0.0, seconds);
  if (ParseReal(GetPlotSetting(L"NestGap"), gap)) nesting.gap = std::max(0.0, gap);
  // The efficiency arrives as a fraction and is shown as a percentage: 0.853 becomes 85.3.
  nesting.onProgress = [](double seconds, double length, double efficiency) {
    PlotMessage(kTextNestProgress, FormatReal(0, seconds).GetString(), FormatReal(2, length).GetString(),
                FormatReal(1, 100 * efficiency).GetString());
  };
  const int status = nesting.Run(wanted);
  // A missing border has its own message; the remaining failures share one that names what the run
  // refused.
  if (status == Layout_nest_remaining::kNoBorder) PlotMessage(kTextNestNoBorder);
  else if (status != 0) PlotMessage(kTextNestRefused, nesting.refused.GetString());
  // The counts and figures are refreshed whatever the status, so the dialog shows what the drawing
  // holds after a failed run too.
  list_.RefreshCounts();
  properties_.RefreshFigures();
  UpdateData(TRUE);
}
