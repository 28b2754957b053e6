// Kroja_Observer_dlg.cpp: the length dialog opened, refreshed from the subject and closed at the finish.
#include "construction/Kroja_Observer_dlg.h"

#include "construction/Kroja_Miarka_Subject.h"
#include "host/gui/ZcGuiDialogTemplate.h"
#include "module/LoadText.h"
#include "toolkit/NumberText.h"

// The caption goes into the template, so the dialog shows (and the transcript prints) it from the start.
bool Kroja_Observer_dlg::Open(unsigned captionText) {
  std::wstring error;
  std::optional<ZcGuiDialogTemplate> dialogTemplate = ZcGuiLoadDialogTemplate(kTemplate, error);
  if (!dialogTemplate) return Create(kTemplate);  // the usual path reports the missing template
  dialogTemplate->caption = LoadText(captionText).str();
  return CreateIndirect(*dialogTemplate);
}

void Kroja_Observer_dlg::Update() {
  if (!subject) return;
  lengthText = FormatReal(kDigits, subject->MeasuredLength());
  if (GetSafeHwnd()) SetDlgItemText(kLengthField, lengthText);
}

void Kroja_Observer_dlg::Finished() {
  if (GetSafeHwnd()) DestroyWindow();
}
