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

constexpr unsigned kNameInUseText = 44001;
constexpr unsigned kNameEmptyText = 44002;
constexpr unsigned kNameWithSeparatorText = 44003;
constexpr unsigned kGroupsNotMadeText = 44004;

// The keyword answered (the default one for Enter when there is a default), or empty for Escape; the
// status of the question in `status`.
CString AskKeyword(unsigned prompt, unsigned first, unsigned second, int defaultIndex, int& status) {
  KWordSelector selector(LoadText(prompt));
  selector.keywords.Add(LoadText(first));
  selector.keywords.Add(LoadText(second));
  selector.defaultIndex = defaultIndex;
  status = selector.GetKeyword();
  return status == 5100 ? selector.answer : CString();
}

// The refusal of a name, printed with the name.
void Refuse(unsigned text, const CString& name) {
  CString message;
  message.Format(LoadText(text), name);
  PrintText(message, /*newLineFirst=*/true);
}

}  // namespace

void Kroja_Form_Cmd::Execute() {
  CStringArray types;
  for (const wchar_t* type : {L"LINE", L"LWPOLYLINE", L"POLYLINE", L"ARC", L"SPLINE"}) types.Add(type);
  curves.SelectByTypes(types, LoadText(40001));
  if (curves.isEmpty()) return;
  const int es = MakePiece();
  if (es == FormStatus::kGroupNotCreated) {
    PrintText(LoadText(kGroupsNotMadeText), /*newLineFirst=*/true);
  } else if (es != 0 && es != -5002 && es != kNameRefused) {
    PrintStatus(es);
  }
}

int Kroja_Form_Cmd::AskMode() {
  int status = 0;
  const CString first = AskKeyword(40224, 40226, 40227, /*defaultIndex=*/0, status);
  if (status == -5002) return -5002;
  if (first.CompareNoCase(LoadText(40227)) != 0) return Kroja_Part::kSingle;
  const CString kind = AskKeyword(40228, 40223, 40222, /*defaultIndex=*/-1, status);
  if (status == -5002) return -5002;
  if (kind.CompareNoCase(LoadText(40223)) == 0) return Kroja_Part::kTopBottomPair;
  if (kind.CompareNoCase(LoadText(40222)) == 0) return Kroja_Part::kLeftRightPair;
  return Kroja_Part::kSingle;
}

int Kroja_Form_Cmd::MakePiece() {
  CString name;
  const int asked = GetString(LoadText(40225), /*allowSpaces=*/true, name);
  if (asked == -5002) return -5002;
  name.Trim();
  if (name.IsEmpty()) {
    Refuse(kNameEmptyText, name);
    return kNameRefused;
  }
  // A name holding the separator could not be told apart from its groups' names.
  if (name.Find(Kroja_Form::kSeparator) >= 0) {
    Refuse(kNameWithSeparatorText, name);
    return kNameRefused;
  }
  // An existing piece keeps its record and groups.
  if (UI_Group().Find(name + Kroja_Form::kSeparator + Kroja_Form::kBaseSizeName) == 0) {
    Refuse(kNameInUseText, name);
    return kNameRefused;
  }
  const int mode = AskMode();
  if (mode == -5002) return -5002;  // Escape: nothing is written (the piece's form loads the grade point)
  Kroja_Form base(name, Kroja_Form::kBaseSizeName);
  Kroja_Part_Drawer record(name, mode);
  return base.CreateFromCurves(curves.ids);
}
