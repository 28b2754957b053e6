// Kroja_Desc_Variables.h: the general description variables — the project (the drawing's file name), the
// date, the login, the drawing's sizes, its base size — and the piece at a point.
#pragma once

#include "construction/Kroja_Part.h"
#include "descriptions/Kroja_Desc_Variable.h"

class Kroja_Desc_Var_Project : public Kroja_Desc_Variable {
 public:
  Kroja_Desc_Var_Project() : Kroja_Desc_Variable(NameFromSetting(L"VarProj")) {}
  // The active drawing's file name without folder and extension; empty for an unnamed drawing.
  CString GetValue() const override;
};

class Kroja_Desc_Var_Date : public Kroja_Desc_Variable {
 public:
  Kroja_Desc_Var_Date() : Kroja_Desc_Variable(NameFromSetting(L"VarDate")) {}
  // Now, in the "DateFormat" setting's strftime format; empty when it needs more than 127 characters.
  CString GetValue() const override;
};

class Kroja_Desc_Var_Login : public Kroja_Desc_Variable {
 public:
  Kroja_Desc_Var_Login() : Kroja_Desc_Variable(NameFromSetting(L"VarLogin")) {}
  CString GetValue() const override;
};

class Kroja_Desc_Var_Sizes : public Kroja_Desc_Variable {
 public:
  Kroja_Desc_Var_Sizes() : Kroja_Desc_Variable(NameFromSetting(L"VarSizes")) {}
  // The working drawing's size names in layer order, joined by ",".
  CString GetValue() const override;
};

class Kroja_Desc_Var_BaseSize : public Kroja_Desc_Variable {
 public:
  Kroja_Desc_Var_BaseSize() : Kroja_Desc_Variable(NameFromSetting(L"VarBaseSize")) {}
  // The base size's name, "0" when the drawing has none.
  CString GetValue() const override;
};

class Kroja_Desc_Var_Part : public Kroja_Desc_Variable {
 public:
  // The piece whose extents hold the point (the last one in list order), found once.
  Kroja_Desc_Var_Part(double x, double y);
  CString GetValue() const override { return found_ ? part_.name : CString(); }
  bool Found() const { return found_; }
  const Kroja_Part& Part() const { return part_; }

 private:
  Kroja_Part part_;
  bool found_ = false;
};
