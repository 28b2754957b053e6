// Kroja_Desc_Variables.cpp: where each general variable's value comes from.
#include "descriptions/Kroja_Desc_Variables.h"

#include <ctime>
#include <cwchar>

#include "construction/Kroja_Parts.h"
#include "construction/Kroja_Settings.h"
#include "grading/Kroja_Sizes_ZW.h"
#include "host/ed/ZcEdDocManager.h"
#include "toolkit/UI_Path.h"
#include "toolkit/ZWVariable.h"

// Each GetValue here reads its source again on every call, be it the active document, the clock, a
// system variable or the size list, so the text follows the drawing as it changes. The piece
// variable differs: it searches once in its constructor and then answers from the stored piece.
CString Kroja_Desc_Var_Project::GetValue() const {
  ZcApDocument* doc = zcDocManagerPtr()->curDocument();
  if (!doc || !doc->fileName() || !*doc->fileName()) return CString();
  UI_Path path{CString(doc->fileName())};
  path.Normalize();
  const CString name = path.GetFileName();
  // Cutting at the last dot keeps earlier ones: "coat.v2.dwg" gives "coat.v2".
  const int dot = name.ReverseFind(L'.');
  return dot >= 0 ? name.Left(dot) : name;
}

CString Kroja_Desc_Var_Date::GetValue() const {
  const CString format = Kroja_Settings().GetValue(L"DateFormat");
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  wchar_t text[128] = {};
  // A return of 0 leaves the buffer's contents unspecified, so it is not used then.
  if (format.IsEmpty() || std::wcsftime(text, 128, format, &local) == 0) return CString();
  return CString(text);
}

CString Kroja_Desc_Var_Login::GetValue() const { return GetStringVar(L"LOGINNAME"); }

CString Kroja_Desc_Var_Sizes::GetValue() const {
  Kroja_Sizes_ZW sizes;
  sizes.Load();
  CString joined;
  for (int i = 0; i < sizes.GetCount(); ++i) {
    if (i > 0) joined += L",";
    joined += sizes.GetAt(i).name;
  }
  return joined;
}

CString Kroja_Desc_Var_BaseSize::GetValue() const { return Kroja_Sizes_ZW::BaseSizeName(); }

Kroja_Desc_Var_Part::Kroja_Desc_Var_Part(double x, double y) : Kroja_Desc_Variable(NameFromSetting(L"VarPart")) {
  Kroja_Parts parts;
  // When loading fails, found_ stays false and the value is empty.
  if (parts.Load() == 0) found_ = parts.PieceAtPoint(x, y, part_);
}
