// Kroja_Desc_Vars.h: an ordered list of description variables (project, date, login, sizes, base size to
// start with) and the substitution of their values into a text, in list order.
#pragma once

#include <memory>
#include <vector>

#include "descriptions/Kroja_Desc_Variable.h"

class Kroja_Desc_Vars {
 public:
  Kroja_Desc_Vars();
  virtual ~Kroja_Desc_Vars() = default;
  Kroja_Desc_Vars(const Kroja_Desc_Vars&) = delete;
  Kroja_Desc_Vars& operator=(const Kroja_Desc_Vars&) = delete;

  void Append(std::unique_ptr<Kroja_Desc_Variable> variable) { variables_.push_back(std::move(variable)); }
  const std::vector<std::unique_ptr<Kroja_Desc_Variable>>& Variables() const { return variables_; }
  // Every variable's name replaced by its value, in list order.
  CString Substitute(const CString& text) const;

 private:
  std::vector<std::unique_ptr<Kroja_Desc_Variable>> variables_;
};

// Every occurrence of the variable's name in the text replaced by its value (exact, case-sensitive; an empty
// value removes the name; an empty name changes nothing).
CString Substitute(const Kroja_Desc_Variable& variable, const CString& text);
// The same for every variable in order, so a value holding a later variable's name is replaced again.
CString Substitute(const std::vector<std::unique_ptr<Kroja_Desc_Variable>>& variables, const CString& text);
