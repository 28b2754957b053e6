// Kroja_Desc_Vars.cpp: the base variable list and substitution.
#include "descriptions/Kroja_Desc_Vars.h"

#include "descriptions/Kroja_Desc_Variables.h"

// The order of the Append calls is the order of substitution, and each variable works on the text
// the previous one left. A project name that holds the date's name is therefore expanded further,
// but not the other way round.
Kroja_Desc_Vars::Kroja_Desc_Vars() {
  Append(std::make_unique<Kroja_Desc_Var_Project>());
  Append(std::make_unique<Kroja_Desc_Var_Date>());
  Append(std::make_unique<Kroja_Desc_Var_Login>());
  Append(std::make_unique<Kroja_Desc_Var_Sizes>());
  Append(std::make_unique<Kroja_Desc_Var_BaseSize>());
}

CString Kroja_Desc_Vars::Substitute(const CString& text) const { return ::Substitute(variables_, text); }

CString Substitute(const std::vector<std::unique_ptr<Kroja_Desc_Variable>>& variables, const CString& text) {
  CString result = text;
  for (const auto& variable : variables) result = Substitute(*variable, result);
  return result;
}

CString Substitute(const Kroja_Desc_Variable& variable, const CString& text) {
  const std::wstring name = variable.GetVarName().str();
  std::wstring result = text.str();
  // Returning here also spares GetValue, which may load the sizes or read settings.
  if (name.empty() || result.find(name) == std::wstring::npos) return text;
  const std::wstring value = variable.GetValue().str();
  // The search resumes behind the inserted value, so a value holding its own name cannot loop:
  // with "ab" valued "xab", "ab" becomes "xab" and stops.
  for (size_t at = result.find(name); at != std::wstring::npos; at = result.find(name, at + value.size())) {
    result.replace(at, name.size(), value);
  }
  return CString(result.c_str());
}
