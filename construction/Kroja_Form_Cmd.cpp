// Kroja_Form_Cmd.cpp: "Kroja:Form" and the steps it shares with "Kroja:FormBoundary".
#include "construction/Kroja_Form_Cmd.h"

#include "construction/Kroja_Form.h"
#include "construction/Kroja_Part.h"
#include "module/LoadText.h"
#include "toolkit/KWordSelector.h"
#include "toolkit/Printer.h"
#include "toolkit/UI_Group.h"
#include "toolkit/ZWUserInput.h"

namespace {

// The keyword answered, or empty for Enter, Escape or anything else.
CString AskKeyword(unsigned prompt, unsigned first, unsigned second) {
  KWordSelector selector(LoadText(prompt));
  selector.keywords.Add(LoadText(first));
  selector.keywords.Add(LoadText(second));
  return selector.GetKeyword() == 5100 ? selector.answer : CString();
}

}  // namespace

void Kroja_Form_Cmd::Execute() {
  CStringArray types;
  for (const wchar_t* type : {L"LINE", L"LWPOLYLINE", L"POLYLINE", L"ARC", L"SPLINE"}) types.Add(type);
  curves.SelectByTypes(types, LoadText(40001));
  if (curves.isEmpty()) return;
  if (const int es = MakePiece(); es != 0 && es != -5002) PrintStatus(es);
}

int Kroja_Form_Cmd::AskMode() {
  if (AskKeyword(40224, 40226, 40227).CompareNoCase(LoadText(40227)) != 0) return Kroja_Part::kSingle;
  const CString kind = AskKeyword(40228, 40223, 40222);
  if (kind.CompareNoCase(LoadText(40223)) == 0) return Kroja_Part::kTopBottomPair;
  if (kind.CompareNoCase(LoadText(40222)) == 0) return Kroja_Part::kLeftRightPair;
  return Kroja_Part::kSingle;
}

int Kroja_Form_Cmd::MakePiece() {
  CString name;
  if (GetString(LoadText(40225), /*allowSpaces=*/true, name) != 5100) return -5002;
  name.Trim();
  // An empty name or one holding the separator cannot be told apart from its groups' names.
  if (name.IsEmpty() || name.Find(Kroja_Form::kSeparator) >= 0) return -5002;
  Kroja_Form base(name, Kroja_Form::kBaseSizeName);
  // An existing piece keeps its record and groups.
  if (UI_Group().Find(base.GroupName()) == 0) return FormStatus::kGroupNotCreated;
  const int mode = AskMode();
  Kroja_Part_Drawer record(name, mode);
  return base.CreateFromCurves(curves.ids);
}
