// Kroja_Observer_dlg.cpp: the length dialog opened, refreshed from the subject and closed at the finish.
#include "construction/Kroja_Observer_dlg.h"

#include "construction/Kroja_Miarka_Subject.h"
#include "module/LoadText.h"
#include "toolkit/NumberText.h"

bool Kroja_Observer_dlg::Open(unsigned captionText) {
  if (!Create(kTemplate)) return false;
  SetWindowText(LoadText(captionText));
  return true;
}

void Kroja_Observer_dlg::Update() {
  if (!subject) return;
  lengthText = FormatReal(kDigits, subject->MeasuredLength());
  if (GetSafeHwnd()) SetDlgItemText(kLengthField, lengthText);
}

void Kroja_Observer_dlg::Finished() {
  if (GetSafeHwnd()) DestroyWindow();
}
