// Kroja_Desc_LayoutVars.cpp: the layout figures as texts, and a placed piece's fields read from its block.
#include "plot/Kroja_Desc_LayoutVars.h"

#include "descriptions/VarFormats.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "plot/Kroja_Form_To_Plot.h"
#include "plot/Layout_calc.h"
#include "plot/Plot_Settings.h"
#include "toolkit/OpenedObject.h"

Kroja_Desc_LayoutVariable::Kroja_Desc_LayoutVariable(const wchar_t* key) : Kroja_Desc_Variable(GetPlotSetting(key)) {}

// The calculation object is made anew at each call, here and in the getters below, so this class
// stores no figure that could go stale.
CString Kroja_Desc_Var_PiecesCounter::GetValue() const {
  return FormatVarInteger(static_cast<int>(layout_calc_ItemsCounter().Value()));
}

CString Kroja_Desc_Var_Efficiency::GetValue() const { return FormatVarPercent(Layout_calc_Efficiency().Value()); }

CString Kroja_Desc_Var_LayoutWidth::GetValue() const { return FormatVarReal(Layout_calc_Width().Value()); }

CString Kroja_Desc_Var_UsedLength::GetValue() const { return FormatVarReal(Layout_calc_Length().Value()); }

CString Kroja_Desc_Var_UsedLengthPerPiece::GetValue() const {
  return FormatVarReal(Layout_calc_EfficiencyPerPiece().Value());
}

// The key selects the setting handed to the base, while the value is set once here and does not
// follow later changes to the block.
Kroja_Desc_FormVariable::Kroja_Desc_FormVariable(const wchar_t* key, const CString& value)
    : Kroja_Desc_VariableFixed(GetPlotSetting(key)) {
  SetValue(value);
}

Kroja_Desc_LayoutVars::Kroja_Desc_LayoutVars() {
  Append(std::make_unique<Kroja_Desc_Var_PiecesCounter>());
  Append(std::make_unique<Kroja_Desc_Var_Efficiency>());
  Append(std::make_unique<Kroja_Desc_Var_LayoutWidth>());
  Append(std::make_unique<Kroja_Desc_Var_UsedLength>());
  Append(std::make_unique<Kroja_Desc_Var_UsedLengthPerPiece>());
}

namespace {

struct PlacedBlock {
  ZcDbObjectId id;
  CString name;
};

// The block's id is copied out before the reference is closed. If either object does not open, the
// result has a null id and an empty name, which AppendPieceVariables relies on.
PlacedBlock BlockOf(const ZcDbObjectId& reference) {
  OpenedObject<ZcDbBlockReference> ref(reference, ZcDb::kForRead);
  if (!ref) return {};
  const ZcDbObjectId block = ref->blockTableRecord();
  ref.close();
  OpenedObject<ZcDbBlockTableRecord> record(block, ZcDb::kForRead);
  return record ? PlacedBlock{block, CString(record->getName())} : PlacedBlock{};
}

}  // namespace

// The material is part of the tag's own name: whatever follows the marker. With a marker of 4
// characters found at position 2, the text starts at position 6. Only the first matching tag is
// used, and a block without one gives an empty text.
CString Kroja_Desc_FormVars::MaterialOf(const ZcDbObjectId& block) {
  CStringArray tags;
  Tagged(block).FindTags(LayoutTag::kMaterial, tags);
  if (tags.IsEmpty()) return CString();
  const CString& tag = tags[0];
  const int at = tag.Find(LayoutTag::kMaterial);
  return tag.Mid(at + CString(LayoutTag::kMaterial).GetLength());
}

// All four variables are appended even when the reference cannot be read, so the list keeps its
// length and order; the material is then empty.
void Kroja_Desc_FormVars::AppendPieceVariables(const ZcDbObjectId& reference, Kroja_Desc_Vars& list) {
  const PlacedBlock block = BlockOf(reference);
  const Kroja_Form_To_Plot fields = Kroja_Form_To_Plot::FromBlockName(block.name);
  list.Append(std::make_unique<Kroja_Desc_FormModel>(fields.modelPath));
  list.Append(std::make_unique<Kroja_Desc_FormPart>(fields.pieceName));
  list.Append(std::make_unique<Kroja_Desc_FormSize>(fields.sizeName));
  list.Append(std::make_unique<Kroja_Desc_FormMaterial>(block.id.isNull() ? CString() : MaterialOf(block.id)));
}

// The base list is already built when the body runs, so the object can pass itself as the list to
// fill.
Kroja_Desc_FormVars::Kroja_Desc_FormVars(const ZcDbObjectId& reference) : reference(reference) {
  AppendPieceVariables(reference, *this);
}
