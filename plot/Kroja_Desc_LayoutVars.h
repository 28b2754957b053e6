// Kroja_Desc_LayoutVars.h: the variables of a marker layout — its figures (pieces, efficiency, width, used
// length, use per piece) and the placed piece's model, name, size and material — and their two lists.
#pragma once

#include "descriptions/Kroja_Desc_Vars.h"
#include "host/db/ZcDbObjectId.h"

// A layout variable: its name is the plot setting under the key.
class Kroja_Desc_LayoutVariable : public Kroja_Desc_Variable {
 public:
  explicit Kroja_Desc_LayoutVariable(const wchar_t* key);
};

class Kroja_Desc_Var_PiecesCounter : public Kroja_Desc_LayoutVariable {
 public:
  Kroja_Desc_Var_PiecesCounter() : Kroja_Desc_LayoutVariable(L"VarLayoutPiecesCounter") {}
  CString GetValue() const override;
};

class Kroja_Desc_Var_Efficiency : public Kroja_Desc_LayoutVariable {
 public:
  Kroja_Desc_Var_Efficiency() : Kroja_Desc_LayoutVariable(L"VarLayoutEfficiency") {}
  CString GetValue() const override;
};

class Kroja_Desc_Var_LayoutWidth : public Kroja_Desc_LayoutVariable {
 public:
  Kroja_Desc_Var_LayoutWidth() : Kroja_Desc_LayoutVariable(L"VarLayoutWidth") {}
  CString GetValue() const override;
};

class Kroja_Desc_Var_UsedLength : public Kroja_Desc_LayoutVariable {
 public:
  Kroja_Desc_Var_UsedLength() : Kroja_Desc_LayoutVariable(L"VarLayoutUsedLength") {}
  CString GetValue() const override;
};

class Kroja_Desc_Var_UsedLengthPerPiece : public Kroja_Desc_LayoutVariable {
 public:
  Kroja_Desc_Var_UsedLengthPerPiece() : Kroja_Desc_LayoutVariable(L"VarLayoutUsePerPiece") {}
  CString GetValue() const override;
};

// A placed piece's property, set when its list is built.
class Kroja_Desc_FormVariable : public Kroja_Desc_VariableFixed {
 public:
  Kroja_Desc_FormVariable(const wchar_t* key, const CString& value);
};

class Kroja_Desc_FormModel : public Kroja_Desc_FormVariable {
 public:
  explicit Kroja_Desc_FormModel(const CString& value) : Kroja_Desc_FormVariable(L"VarFormDescmodel", value) {}
};

class Kroja_Desc_FormPart : public Kroja_Desc_FormVariable {
 public:
  explicit Kroja_Desc_FormPart(const CString& value) : Kroja_Desc_FormVariable(L"VarFormDescPart", value) {}
};

class Kroja_Desc_FormSize : public Kroja_Desc_FormVariable {
 public:
  explicit Kroja_Desc_FormSize(const CString& value) : Kroja_Desc_FormVariable(L"VarFormDescSize", value) {}
};

class Kroja_Desc_FormMaterial : public Kroja_Desc_FormVariable {
 public:
  explicit Kroja_Desc_FormMaterial(const CString& value) : Kroja_Desc_FormVariable(L"VarFormDescMaterial", value) {}
};

// The general variables, then the figures of the layout in the current drawing.
class Kroja_Desc_LayoutVars : public Kroja_Desc_Vars {
 public:
  Kroja_Desc_LayoutVars();
};

// The general variables, then the model, piece name, size and material of a placed piece, read from its
// block: the name's fields and the block's material tag (empty when it has none).
class Kroja_Desc_FormVars : public Kroja_Desc_Vars {
 public:
  explicit Kroja_Desc_FormVars(const ZcDbObjectId& reference);

  // The four variables of the placed piece appended to a list.
  static void AppendPieceVariables(const ZcDbObjectId& reference, Kroja_Desc_Vars& list);
  // The material tag's text of a layout piece block; empty without one.
  static CString MaterialOf(const ZcDbObjectId& block);

  ZcDbObjectId reference;
};
