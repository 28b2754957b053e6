// SizeTableInstall.cpp: installing a size table into a drawing — the layers of each size and each piece's
// group for it.
#include "construction/Kroja_Form.h"
#include "construction/Kroja_Parts.h"
#include "grading/GradePointBlock.h"
#include "grading/Kroja_Size_ZW.h"
#include "grading/Kroja_Sizes_ZW.h"
#include "toolkit/Layers.h"

namespace {

// Installs a size table into a drawing that holds no sizes yet. Each size gets two layers in its
// colour, and each piece's base-size form is cloned under the size's name. The result is a
// negative code when the table is refused, else the number of sizes added.
constexpr int kNoBaseSize = -2;
constexpr int kDrawingHasSizes = -1;

void MakeLayer(const CString& name, short colour, bool on) {
  ZcDbLayerTableRecord* layer = nullptr;
  if (GetOrCreateLayer(name, layer) != 0 || !layer) return;
  SetLayerColor(layer, colour);
  RestoreLayerVisibility({{name.str(), on}});
}

}  // namespace

int Kroja_Size_ZW::AddToDrawing() const {
  const short index = static_cast<short>(colour == kDefaultColour ? DefaultColour() : colour);
  MakeLayer(LayerName(), index, /*on=*/true);
  // The cut layer starts switched off, unlike the size's own layer.
  MakeLayer(CutLayerName(), index, /*on=*/false);
  Kroja_Parts parts;
  parts.Load();
  for (const Kroja_Part& piece : parts.parts) {
    EnsureBlock();
    Kroja_Form(piece.name, Kroja_Form::kBaseSizeName).MakeClone(name);
  }
  return 0;
}

int Kroja_Sizes_ZW::ApplyToDrawing() const {
  Kroja_Size base;
  if (!GetBase(base)) return kNoBaseSize;
  Kroja_Sizes_ZW current;
  current.Load();
  // Must be tested before the loop below, because Load builds its sizes from layer names and could
  // count the layers made there.
  if (current.GetCount() > 0) return kDrawingHasSizes;
  int installed = 0;
  for (const Kroja_Size& size : sizes) installed += Kroja_Size_ZW(size).AddToDrawing() == 0;
  return installed;
}
