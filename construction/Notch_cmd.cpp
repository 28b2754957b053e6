// Notch_cmd.cpp: "Kroja:Notch".
#include "construction/Notch_cmd.h"

#include "construction/Kroja_Form.h"
#include "construction/Kroja_Miarka.h"
#include "construction/Kroja_Observer_Symbol.h"
#include "construction/Kroja_Observer_dlg.h"
#include "construction/Kroja_Part.h"
#include "construction/Marker_Settings.h"
#include "grading/Kroja_Sizes_ZW.h"
#include "module/LoadText.h"
#include "toolkit/ErrorHandler.h"
#include "toolkit/NumberText.h"
#include "toolkit/Printer.h"
#include "toolkit/UI_Curve.h"
#include "toolkit/UI_Entity.h"
#include "ui/Drawing_Selector.h"

namespace {

constexpr unsigned kCaption = 40217;
constexpr unsigned kAwayFromCurves = 44400;
constexpr int kSizeDecimals = 4;

// The notch symbol, located on the base size's outline when the tape measured the piece's base group:
// that group keeps the outline as first drawn, without the grade points added later in the sizes, so its
// curve would match no curve of the graded sizes.
class Notch_Symbol : public Kroja_Observer_Symbol {
 public:
  using Kroja_Observer_Symbol::Kroja_Observer_Symbol;
  void Locate() override {
    if (auto* tape = dynamic_cast<Kroja_Miarka*>(subject)) {
      const ZcDbObjectId onBaseSize = BaseSizeCurveFor(tape->BaseCurve());
      if (!onBaseSize.isNull()) tape->SetBaseCurve(onBaseSize);
    }
    Kroja_Observer_Symbol::Locate();
  }

 private:
  ZcDbObjectId BaseSizeCurveFor(const ZcDbObjectId& measured) const {
    Kroja_Form group;
    if (measured.isNull() || group.FromEntity(measured) != 0 || group.sizeName != Kroja_Form::kBaseSizeName)
      return ZcDbObjectId::kNull;
    Kroja_Sizes_ZW sizes;
    sizes.Load();
    Kroja_Size base;
    if (!sizes.GetBase(base)) return ZcDbObjectId::kNull;
    ZcDbObjectIdArray members;
    if (Kroja_Form(group.pieceName, base.name).Members(members) != 0) return ZcDbObjectId::kNull;
    const ZcGePoint3d at = subject->CurrentPoint();
    ZcDbObjectId nearest;
    double best = Kroja_Form::kMergeDistance;
    for (const ZcDbObjectId& id : members) {
      if (UI_Entity(id).getLayer().CompareNoCase(base.LayerName()) != 0) continue;
      UI_Curve curve(id);
      ZcGePoint3d closest;
      if (curve.ClosestPoint(at, closest) != 0 || closest.distanceTo(at) > best) continue;
      best = closest.distanceTo(at);
      nearest = id;
    }
    return nearest;
  }
};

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
  Notch_Symbol symbol(Kroja_SpecialPoint(SymbolDrawingOf(marker.source), marker.size));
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
