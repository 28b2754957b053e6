// Kroja_Description_Grid.cpp: naming the fixed rows and reading the template and scale.
#include "descriptions/Kroja_Description_Grid.h"

#include "module/LoadText.h"

// The fixed rows are looked up on each call and may be absent. Naming or setting an absent row
// does nothing, while reading one falls back to an empty path or a scale of 1, so callers need no
// check of their own.
void Kroja_Description_Grid::NameRows(unsigned templateText, unsigned scaleText, unsigned groupText,
                                      const CString& filter) {
  if (UI_PropertiesFileProperty* selector = TemplateProperty()) {
    selector->SetName(LoadText(templateText));
    selector->SetFilter(filter);
  }
  if (CMFCPropertyGridProperty* size = SizeProperty()) size->SetName(LoadText(scaleText));
  if (CMFCPropertyGridProperty* group = AttributeGroup()) group->SetName(LoadText(groupText));
}

CString Kroja_Description_Grid::TemplatePath() const {
  const UI_PropertiesFileProperty* selector = TemplateProperty();
  if (!selector) return CString();
  return selector->Path().IsEmpty() ? selector->GetValue().ToText() : selector->Path();
}

double Kroja_Description_Grid::Scale() const {
  const CMFCPropertyGridProperty* size = SizeProperty();
  const double value = size ? size->GetValue().AsDouble() : 1.0;
  // 2.5 is returned as it is, 0 and -3 become 1. SetScale does not filter, so the row can show a
  // number that Scale does not return.
  return value > 0 ? value : 1.0;
}

void Kroja_Description_Grid::SetScale(double scale) {
  if (CMFCPropertyGridProperty* size = SizeProperty()) size->SetValue(COleVariant(scale));
}
