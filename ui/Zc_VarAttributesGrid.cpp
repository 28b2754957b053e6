// Zc_VarAttributesGrid.cpp: the fixed rows, loading a template's attributes, and reading the texts back.
#include "ui/Zc_VarAttributesGrid.h"

#include "toolkit/BlockHandle.h"
#include "toolkit/UI_AttDefList.h"
#include "toolkit/UI_Path.h"

// Shows a template's attributes as rows in a property grid and collects the edited texts.
// Subclassing the window creates the selector, the attribute group and the size property, and
// stores their indexes for the accessors. Choosing a file leads from the selector to
// SelectTemplate, which refills the group through AddAttributeRow; AttributePairs later reads it
// back.
Zc_AttributesTemplateSelector::Zc_AttributesTemplateSelector(Zc_VarAttributesGrid& grid)
    : UI_PropertiesFileProperty(L"", TRUE, L"", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, nullptr),
      grid_(grid) {}

void Zc_AttributesTemplateSelector::OnClickButton(CPoint point) {
  if (ChooseFile(point)) grid_.SelectTemplate(Path());
}

Zc_VarAttributesGrid::Zc_VarAttributesGrid() = default;

Zc_VarAttributesGrid::~Zc_VarAttributesGrid() {
  // The inherited OnDestroy removes the properties while the grid, which the selector refers to,
  // still exists.
  if (GetSafeHwnd()) DestroyWindow();
}

void Zc_VarAttributesGrid::PreSubclassWindow() {
  Zc_AttributesGrid::PreSubclassWindow();
  EnableHeaderCtrl(TRUE, L"Property", L"Value");
  // The properties are handed over as raw pointers, and the grid deletes them when it is cleared.
  selectorIndex_ = AddProperty(new Zc_AttributesTemplateSelector(*this));
  groupIndex_ = AddProperty(new CMFCPropertyGridProperty(CString()));
  auto* size = new UI_PropertiesProperty(CString(), COleVariant(10.0));
  size->AllowEdit(TRUE);
  sizeIndex_ = AddProperty(size);
}

UI_PropertiesFileProperty* Zc_VarAttributesGrid::TemplateProperty() const {
  return dynamic_cast<UI_PropertiesFileProperty*>(GetProperty(selectorIndex_));
}

void Zc_VarAttributesGrid::SelectTemplate(const CString& path) {
  if (UI_PropertiesFileProperty* selector = TemplateProperty()) selector->SetPath(path);
  CMFCPropertyGridProperty* group = AttributeGroup();
  if (!group) return;
  // Later rows move down after a removal, so index 0 is taken until none remain; TRUE also deletes
  // the row.
  while (group->GetSubItemsCount() > 0) {
    CMFCPropertyGridProperty* row = group->GetSubItem(0);
    group->RemoveSubItem(row, TRUE);
  }
  UI_Path file(path);
  file.Normalize();
  ZcDbObjectId block;
  UI_AttDefList definitions;
  // When the block cannot be found or loaded, the definitions stay empty and so does the group.
  if (FindBlock(file.GetFileTitle(), path, /*allowLoading=*/true, block) == 0) definitions.Read(block);
  for (const UI_AttDef& def : definitions.details) AddAttributeRow(def.tag, def.text, def.prompt, def.constant);
  group->Redraw();
  group->Expand(FALSE);
  group->Expand(TRUE);
  EnsureVisible(group);
}

void Zc_VarAttributesGrid::AddAttributeRow(const CString& tag, const CString& text, const CString& prompt,
                                           bool constant) {
  CMFCPropertyGridProperty* group = AttributeGroup();
  if (!group) return;
  // Substitution happens once, here, so AttributePairs returns the resulting text with the user's
  // edits, not the variables.
  auto* row = new CMFCPropertyGridProperty(tag, COleVariant(variables_.Substitute(text)), prompt);
  row->AllowEdit(constant ? FALSE : TRUE);
  group->AddSubItem(row);
}

UI_TagValues Zc_VarAttributesGrid::AttributePairs() const {
  UI_TagValues pairs;
  if (CMFCPropertyGridProperty* group = AttributeGroup()) {
    for (int i = 0; i < group->GetSubItemsCount(); ++i) {
      const CMFCPropertyGridProperty* row = group->GetSubItem(i);
      pairs.push_back({row->GetName(), row->GetValue().ToText()});
    }
  }
  return pairs;
}
