// Corner_Cmd.cpp: "Kroja:Corner".
#include "construction/Corner_Cmd.h"

#include "construction/Kroja_Corner_Factory.h"
#include "construction/Kroja_Corner_Join_ExtendBothCut.h"
#include "construction/Kroja_Corner_Join_Cmd.h"
#include "module/LoadText.h"
#include "toolkit/ErrorHandler.h"
#include "toolkit/KWordSelector.h"
#include "toolkit/PreparedCommands.h"
#include "toolkit/Printer.h"

namespace {

constexpr int kKindPrompt = 40212;
constexpr int kUnknownKind = -101;
constexpr int kSameCurveTwiceText = 44606;
constexpr int kCurvesDoNotMeetText = 44607;
constexpr int kNoCornerText = 44608;

// 0 means that the module has no line of its own for the status, and ReportCornerFailure then
// prints the status's text.
int CornerFailureText(int rc) {
  switch (rc) {
    case Kroja_Corner::kSameCurves:
    case Kroja_Corner_Join_ExtendBothCut::kSameCutLine: return kSameCurveTwiceText;
    case Kroja_Corner::kCurvesDoNotMeet: return kCurvesDoNotMeetText;
    case Kroja_Corner::kNoCorner: return kNoCornerText;
    default: return 0;
  }
}

}  // namespace

int AskCornerKind(int& kind) {
  KWordSelector kinds(LoadText(kKindPrompt));
  for (const wchar_t* k : {L"1", L"2", L"3", L"4", L"5", L"6"}) kinds.keywords.Add(k);
  const int rc = kinds.GetKeyword();
  // Escape leaves before the check below, so it shows no message.
  if (rc == RTCAN) return RTCAN;
  const CString answer = kinds.answer;
  // The answer "3" gives kind 2; an empty or longer answer gives -1, which the range check
  // refuses.
  kind = answer.GetLength() == 1 ? answer.GetString()[0] - L'1' : -1;
  if (rc != RTNORM || kind < 0 || kind >= CornerKind::kCount) {
    Kroja_ErrorHandler(kUnknownKind, L"").showMessage();
    return RTERROR;
  }
  return 0;
}

void ReportCornerFailure(int rc) {
  if (const int text = CornerFailureText(rc); text != 0) PrintText(LoadText(text), /*newLineFirst=*/true);
  else PrintStatus(rc);
}

void Corner_Cmd::Execute() {
  int kind = 0;
  if (AskCornerKind(kind) != 0) return;
  std::unique_ptr<Kroja_Corner_Join_Cmd> corner = MakeCornerJoinCmd(kind);
  if (corner->Pick() != 0) return;
  // The undo group opens only after the picks succeed, so a cancelled command adds none. It is
  // closed before the result is looked at, so a failed run does not leave it open, and the drawing
  // is regenerated either way.
  UndoBegin();
  UndoMark();
  const int rc = corner->Run();
  UndoEnd();
  if (rc != 0) ReportCornerFailure(rc);
  RegenDrawing();
}
