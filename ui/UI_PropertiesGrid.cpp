// UI_PropertiesGrid.cpp: the grid's clean-up and the properties' display texts.
#include "ui/UI_PropertiesGrid.h"

#include <cwchar>

#include "toolkit/UI_Path.h"

// Decides how property values appear as text and keeps a file property's short name apart from its
// full path. Formatting reads the stored value without changing it. For files, ChooseFile runs the
// dialog and SetPath splits the result into value and description.
void UI_PropertiesGrid::OnDestroy() {
  RemoveAll();
  CMFCPropertyGridCtrl::OnDestroy();
}

namespace {

CString Formatted(const wchar_t* format, double value) {
  wchar_t text[128] = {};
  std::swprintf(text, 128, format, value);
  return CString(text);
}

}  // namespace

CString UI_PropertiesProperty::FormatProperty() {
  if (GetValue().vt == VT_R8) return Formatted(L"%0.2f", GetValue().dblVal);
  return CMFCPropertyGridProperty::FormatProperty();
}

UI_PropertyNumeric::UI_PropertyNumeric(const CString& name, double value)
    : UI_PropertiesProperty(name, COleVariant(value), L"") {
  SetDecimals(0);
}

// Builds the printf format once for later calls: 2 gives %.2f, so 3.14159 shows as 3.14; negative
// counts become 0.
void UI_PropertyNumeric::SetDecimals(int decimals) {
  format_ = CString((L"%." + std::to_wstring(decimals < 0 ? 0 : decimals) + L"f").c_str());
}

CString UI_PropertyNumeric::FormatProperty() { return Formatted(format_, GetValue().AsDouble()); }

void UI_PropertiesFileProperty::SetPath(const CString& path) {
  SetDescription(CString());
  if (path.IsEmpty()) return;
  SetDescription(path);
  UI_Path file(path);
  file.Normalize();
  SetValue(COleVariant(file.GetFileTitle()));
}

bool UI_PropertiesFileProperty::ChooseFile(CPoint point) {
  // The value is normally a base name, so choosing the same file again still differs, as a full
  // path, and counts as a choice.
  const COleVariant before = GetValue();
  CMFCPropertyGridFileProperty::OnClickButton(point);
  // The dialog leaves the chosen full path as the value; a cancelled one leaves the value as it was.
  if (GetValue() == before) return false;
  SetPath(GetValue().ToText());
  return true;
}

void UI_PropertiesFileProperty::OnClickButton(CPoint point) { ChooseFile(point); }
