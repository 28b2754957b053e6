// Layout_property.cpp: the layout's property group, the repository file's choice and the figures.
#include "plot/Layout_property.h"

#include "module/LoadText.h"
#include "plot/Kroja_Desc_LayoutVars.h"
#include "plot/Layout_calc.h"
#include "plot/Layout_saver.h"
#include "plot/PlotTexts.h"
#include "plot/Plot_Settings.h"
#include "plot/RepositoryFileKind.h"

namespace {

// The header of a repository file, read as a layout size file is read, its messages naming the repository.
class RepositoryHeader : public Layout_KRL {
 public:
  const Messages& Texts() const override { return Layout_KRM::RepositoryTexts(); }
};

// One filter entry: "abc" and "*.abc" give "abc (*.abc)|*.abc||", where the double bar ends the
// list.
CString FilterText(const CString& extension, const CString& filter) {
  CString text;
  text.Format(L"%s (%s)|%s||", extension.GetString(), filter.GetString(), filter.GetString());
  return text;
}

}  // namespace

LayoutSaverSelector::LayoutSaverSelector(Layout_property& grid)
    : UI_PropertiesFileProperty(LoadText(43137), TRUE, L"", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST),
      grid_(grid) {
  const CString extension = GetPlotSetting(L"WarehouseFileExtension");
  m_strDefExt = extension;
  SetFilter(FilterText(extension, GetPlotSetting(L"WarehouseExtensionFilter")));
}

// The value and the path are read before the dialog opens, because afterwards the property holds
// the new choice. When TakeSizeFrom turns the file down, both are put back, so the grid does not
// show a file whose size was not taken.
void LayoutSaverSelector::OnClickButton(CPoint point) {
  const COleVariant shown = GetValue();
  const CString path = Path();
  if (!ChooseFile(point)) return;
  if (grid_.TakeSizeFrom(Path())) return;
  SetValue(shown);
  SetDescription(path);
}

// The items are found again by position, so the order of the AddSubItem calls must match the Item
// and Figure enums. A new item put before the length, for instance, would shift what kLength and
// kFigures reach.
void Layout_property::Build() {
  auto* group = new CMFCPropertyGridProperty(LoadText(43136));
  group->AddSubItem(new LayoutSaverSelector(*this));
  group->AddSubItem(new UI_PropertyNumeric(LoadText(43138), 0.0));
  group->AddSubItem(new UI_PropertyNumeric(LoadText(43139), 0.0));
  auto* figures = new CMFCPropertyGridProperty(LoadText(43140));
  auto* used = new UI_PropertyNumeric(LoadText(43141), 0.0);
  used->AllowEdit(FALSE);
  figures->AddSubItem(used);
  auto* efficiency = new UI_PropertiesProperty(LoadText(43142), COleVariant(CString()), L"");
  efficiency->AllowEdit(FALSE);
  figures->AddSubItem(efficiency);
  // Created as a short because RefreshFigures sets a short; the MFC grid expects a new value to
  // keep the variant type of the first.
  auto* pieces = new UI_PropertiesProperty(LoadText(43144), COleVariant(static_cast<short>(0)), L"");
  pieces->AllowEdit(FALSE);
  figures->AddSubItem(pieces);
  group->AddSubItem(figures);
  AddProperty(group);
  CRect client;
  GetClientRect(&client);
  SetLeftColumnWidth(client.Width() / 2);
}

// Null until Build has added the group, which is why the accessors below test the result before
// using it.
CMFCPropertyGridProperty* Layout_property::Sub(int item) const {
  CMFCPropertyGridProperty* group = GetPropertyCount() > 0 ? GetProperty(0) : nullptr;
  return group ? group->GetSubItem(item) : nullptr;
}

CMFCPropertyGridProperty* Layout_property::FigureItem(int figure) const {
  CMFCPropertyGridProperty* figures = Sub(kFigures);
  return figures ? figures->GetSubItem(figure) : nullptr;
}

// An empty path stands for a grid that is not built yet.
CString Layout_property::LayoutFilePath() const {
  auto* file = dynamic_cast<UI_PropertiesFileProperty*>(Sub(kFile));
  return file ? file->Path() : CString();
}

void Layout_property::SetLayoutFilePath(const CString& path) {
  if (auto* file = dynamic_cast<UI_PropertiesFileProperty*>(Sub(kFile))) file->SetPath(path);
}

// Width and length read as 0 before Build.
double Layout_property::Width() const { return Sub(kWidth) ? Sub(kWidth)->GetValue().AsDouble() : 0; }
double Layout_property::Length() const { return Sub(kLength) ? Sub(kLength)->GetValue().AsDouble() : 0; }

void Layout_property::SetWidth(double width) {
  if (Sub(kWidth)) Sub(kWidth)->SetValue(COleVariant(width));
}

void Layout_property::SetLength(double length) {
  if (Sub(kLength)) Sub(kLength)->SetValue(COleVariant(length));
}

// The pieces item is added last, so finding it shows that the other two figures exist as well.
// Each value is worked out anew by a temporary object, so call this after the layout has changed.
void Layout_property::RefreshFigures() {
  if (!FigureItem(kPieces)) return;
  FigureItem(kUsedLength)->SetValue(COleVariant(Layout_calc_Length().Value()));
  FigureItem(kEfficiency)->SetValue(COleVariant(Kroja_Desc_Var_Efficiency().GetValue()));
  FigureItem(kPieces)->SetValue(COleVariant(static_cast<short>(layout_calc_ItemsCounter().Value())));
  Invalidate();
}

CString Layout_property::FigureText(int figure) const {
  CMFCPropertyGridProperty* item = FigureItem(figure);
  return item ? item->FormatProperty() : CString();
}

// The kind is tested before loading because both kinds begin with the same two header lines: a
// layout size file would otherwise load without complaint.
bool Layout_property::TakeSizeFrom(const CString& path) {
  if (IsLayoutSizeFile(path)) {
    PlotMessage(kTextNotARepositoryFile, path.GetString());
    return false;
  }
  RepositoryHeader size;  // the header both kinds begin with
  // Load has already shown its own message, and the grid's width and length are not yet touched.
  if (size.Load(path) != 0) return false;
  SetWidth(size.width);
  SetLength(size.length);
  Invalidate();
  return true;
}
