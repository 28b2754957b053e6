// PartDescription_dlg.cpp: opening on the last template, placing labels, remembering the choice.
#include "descriptions/PartDescription_dlg.h"

#include "construction/Kroja_Settings.h"
#include "descriptions/Kroja_Description.h"
#include "module/LoadText.h"
#include "module/Product.h"
#include "toolkit/ModuleFolders.h"
#include "toolkit/NumberText.h"
#include "toolkit/Printer.h"
#include "toolkit/ZWUserInput.h"

namespace {

// The dialog stays open while labels are placed one by one at points asked for on the command
// line. Closing it stores the template and scale in a memory shared by later dialogs, and the next
// opening starts from there. That memory takes its first contents from the construction settings.
constexpr unsigned kNoAttributesText = 44503;

struct Remembered {
  bool read = false;
  CString templatePath;
  double scale = 1.0;
};

// The settings are read on the first call; after that the stored choice wins over a changed
// setting. The result is a reference, so LastTemplate and LastScale can be assigned to.
Remembered& Memory() {
  static Remembered memory;
  if (!memory.read) {
    Kroja_Settings settings;
    memory.templatePath = InstallFilePath(settings.GetValue(L"PartDescriptionDefaultName"));
    double scale = 1.0;
    // Both "abc" and "0" give 1, since the text must parse and be above 0.
    memory.scale = ParseReal(settings.GetValue(L"PartDescriptionDefaultSize"), scale) && scale > 0 ? scale : 1.0;
    memory.read = true;
  }
  return memory;
}

}  // namespace

CString& PartDescription_dlg::LastTemplate() { return Memory().templatePath; }
double& PartDescription_dlg::LastScale() { return Memory().scale; }

PartDescription_dlg::PartDescription_dlg(CWnd* parent) : CZdUiDialog(IDD, parent) {}

BOOL PartDescription_dlg::OnInitDialog() {
  CZdUiDialog::OnInitDialog();
  SetWindowText(kProductWord);
  SetDlgItemText(IDOK, LoadText(40307));
  SetDlgItemText(IDCANCEL, LoadText(40306));
  // OK runs Place, which does not end the dialog.
  SetCommandHandler(IDOK, [this] { Place(); });
  SetCommandHandler(kHelp, [this] { Kroja_Description_Help_Dialog(this).DoModal(); });
  grid_.SubclassDlgItem(kGrid, this);
  Kroja_Settings settings;
  grid_.NameRows(40301, 40302, 40303, settings.GetValue(L"PartDescriptionExtensionFilter"));
  const CString shipped = InstallFilePath(settings.GetValue(L"PartDescriptionDefaultName"));
  grid_.SelectTemplate(shipped);
  // Selected second, so that the last used template ends up as the current one.
  if (LastTemplate() != shipped) grid_.SelectTemplate(LastTemplate());
  grid_.SetScale(LastScale());
  CRect area;
  grid_.GetClientRect(&area);
  // Multiplying first matters in whole numbers: 400 * 30 / 100 is 120, while 30 / 100 alone would
  // be 0.
  grid_.SetLeftColumnWidth(area.Width() * 30 / 100);
  return TRUE;
}

void PartDescription_dlg::Place() {
  ZcGePoint3d point;
  BeginEditorCommand();
  const int result = GetPoint(nullptr, LoadText(40008), /*toWorld=*/true, point);
  // Called before the result is tested, so a cancelled pick also ends the editor command begun
  // above.
  CompleteEditorCommand();
  if (result != RTNORM) return;
  if (grid_.AttributePairs().empty()) {
    // A block without attributes is no label; a template that could not be read was named when chosen.
    CString message;
    message.Format(LoadText(kNoAttributesText), grid_.TemplatePath().GetString());
    PrintText(message, /*newLineFirst=*/true);
    return;
  }
  // A new description for each point copies the pairs. Substitution changes that copy, and the
  // grid keeps its variable names for the next label.
  Kroja_Part_Description label(grid_.TemplatePath(), grid_.AttributePairs(), grid_.Scale());
  label.InsertOnPiece(point);
}

void PartDescription_dlg::Remember() {
  LastTemplate() = grid_.TemplatePath();
  LastScale() = grid_.Scale();
}

void PartDescription_dlg::OnCancel() {
  Remember();
  CZdUiDialog::OnCancel();
}

BOOL Kroja_Description_Help_Dialog::OnInitDialog() {
  CZdUiDialog::OnInitDialog();
  SetWindowText(kProductWord);
  SetDlgItemText(IDCANCEL, LoadText(40306));
  list_.SubclassDlgItem(kList, this);
  list_.InsertColumn(0, L"", LVCFMT_LEFT, 100);
  const Kroja_Desc_Vars variables;
  // The names come from the list that does the substituting, so a variable appended in its
  // constructor shows up here as well.
  for (const auto& variable : variables.Variables()) list_.InsertItem(list_.GetItemCount(), variable->GetVarName());
  return TRUE;
}
