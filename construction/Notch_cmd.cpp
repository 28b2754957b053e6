// Notch_cmd.cpp: "Kroja:Notch".
#include "construction/Notch_cmd.h"

#include "construction/Kroja_Miarka.h"
#include "construction/Kroja_Observer_Symbol.h"
#include "construction/Kroja_Observer_dlg.h"
#include "construction/Kroja_Part.h"
#include "construction/Marker_Settings.h"
#include "module/LoadText.h"
#include "toolkit/ErrorHandler.h"
#include "toolkit/NumberText.h"
#include "toolkit/Printer.h"
#include "ui/Drawing_Selector.h"

namespace {

constexpr unsigned kCaption = 40217;
constexpr unsigned kAwayFromCurves = 44400;
constexpr int kSizeDecimals = 4;

// The tape ended on a curve of a piece.
bool EndsOnPiece(const Kroja_Miarka& tape) {
  return !tape.BaseCurve().isNull() && !Kroja_Part_Drawer(tape.BaseCurve()).name.IsEmpty();
}

}  // namespace

void Notch_cmd::Execute() {
  Marker_Setting& marker = NotchMarker();
  marker.ReadIfNeeded();
  Drawing_Selector selector(marker.source, FormatReal(kSizeDecimals, marker.size));
  if (selector.DoModal() != IDOK) return;
  marker.Choose(selector.Value(), selector.SelectedPath());

  Kroja_Observer_dlg dialog;
  dialog.Open(kCaption);
  Kroja_Observer_Symbol symbol(Kroja_SpecialPoint(SymbolDrawingOf(marker.source), marker.size));
  if (!symbol.IsValid()) {
    Kroja_ErrorHandler(-1, L"Notch").showMessage();
  } else if (EnsureSymbolBlock(symbol.symbol) == 0) {
    Kroja_Picket tape;
    tape.Attach(&dialog);
    tape.Attach(&symbol);
    // A pick away from the pieces' curves places nothing: there is no curve to carry into the sizes.
    const int rc = tape.Track();
    if (rc == 0 && EndsOnPiece(tape)) {
      tape.NotifyFinish();
    } else {
      tape.NotifyCancel();
      if (rc == 0) PrintText(LoadText(kAwayFromCurves), /*newLineFirst=*/true);
    }
  }
  if (dialog.GetSafeHwnd()) dialog.DestroyWindow();
}
