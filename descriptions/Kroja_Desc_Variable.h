// Kroja_Desc_Variable.h: a description variable — a placeholder word, named by a setting, that a
// description's texts may hold and that is replaced by the variable's current value; and the variable
// with a value set by its owner.
#pragma once

#include "host/win/CString.h"

class Kroja_Desc_Variable {
 public:
  Kroja_Desc_Variable() = default;
  explicit Kroja_Desc_Variable(const CString& name) : name_(name) {}
  virtual ~Kroja_Desc_Variable() = default;

  // The value at this moment (nothing is cached).
  virtual CString GetValue() const { return CString(); }
  virtual CString GetVarName() const { return name_; }

 protected:
  // The name the construction settings give under the key (empty when the key is missing).
  static CString NameFromSetting(const wchar_t* key);

 private:
  CString name_;
};

class Kroja_Desc_VariableFixed : public Kroja_Desc_Variable {
 public:
  using Kroja_Desc_Variable::Kroja_Desc_Variable;
  CString GetValue() const override { return value_; }
  virtual void SetValue(const CString& value) { value_ = value; }

 private:
  CString value_;
};
