// AddGradePoint_cmd.cpp: "Kroja:AddPoint".
#include "grading/AddGradePoint_cmd.h"

#include "construction/Kroja_Miarka.h"
#include "construction/Kroja_Observer_dlg.h"
#include "construction/Kroja_Settings.h"
#include "grading/Kroja_Observer_AddPoint.h"
#include "module/LoadText.h"
#include "toolkit/ErrorHandler.h"
#include "toolkit/Printer.h"

namespace {
// Runs one tape measurement with two observers attached, the dialog and a preview of the new grade
// point. Execute prepares both and stops early when either the symbol or the inserted preview
// cannot be used; the copies are made by the preview's own finish, not here.
constexpr unsigned kCaption = 41218;
constexpr unsigned kCancelled = 44205;
}  // namespace

void AddGradePoint_cmd::Execute() {
  Kroja_Observer_dlg dialog;
  dialog.Open(kCaption);
  Kroja_Settings settings;
  const double scale = settings.GetReal(L"GradePointSize");
  const CString source = settings.GetValue(L"GradePoint");
  // A temporary symbol tests the block source first, because the preview's status stays 0 for a
  // source that is not valid.
  if (!Kroja_Observer_Symbol(Kroja_SpecialPoint(source, scale)).IsValid()) {
    Kroja_ErrorHandler(-1, L"GradePoint").showMessage();
    dialog.DestroyWindow();
    return;
  }
  Kroja_Observer_AddPoint preview(source, scale);
  if (preview.status != 0) {
    PrintStatus(preview.status);
    dialog.DestroyWindow();
    return;
  }
  Kroja_Picket tape;
  tape.Attach(&dialog);
  tape.Attach(&preview);
  if (tape.Run() == TrackingStatus::kCancelled) PrintText(LoadText(kCancelled), /*newLineFirst=*/true);
  // The window may already be gone once the tape has run, so its handle is tested first.
  if (dialog.GetSafeHwnd()) dialog.DestroyWindow();
}
