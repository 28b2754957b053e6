// Dart_Cmd.cpp: "Kroja:Dart".
#include "construction/Dart_Cmd.h"

#include "construction/Dart_lines.h"
#include "construction/Kroja_Clip.h"
#include "construction/Kroja_Observer_Symbol.h"
#include "construction/Kroja_Settings.h"
#include "construction/Marker_Settings.h"
#include "toolkit/ErrorHandler.h"

namespace {

// The dart's symbol stays at the apex as placed: the apex grade point already carries the dart into
// every size, and the clip measures no curve to place copies along.
class Dart_Symbol : public Kroja_Observer_Symbol {
 public:
  using Kroja_Observer_Symbol::Kroja_Observer_Symbol;
  void Finished() override {
    if (!symbol.reference.isNull()) KeepPreview();
  }
};

}  // namespace

void Dart_Cmd::Execute() {
  Kroja_Settings settings;
  Dart_Symbol symbol(Kroja_SpecialPoint(settings.GetValue(L"Dart"), settings.GetReal(L"DartSize")));
  if (!symbol.IsValid()) {
    Kroja_ErrorHandler(-1, L"Dart").showMessage();
    return;
  }
  if ((status = EnsureSymbolBlock(symbol.symbol)) != 0) return;
  Dart_lines lines;
  Kroja_Clip clip;
  clip.Attach(&symbol);
  clip.Attach(&lines);
  status = clip.Track();
  if (status == 0) status = clip.picked ? clip.MakeDart() : TrackingStatus::kCancelled;
  if (status == 0) clip.NotifyFinish();
  else clip.NotifyCancel();
}
